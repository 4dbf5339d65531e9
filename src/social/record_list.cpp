/*
 * Shows a backend's reply as rows. showReplyTo clears the list and starts a routine that awaits
 * the request, parses its text and hands each record to the subclass's fillRow with a fresh row
 * under Content.
 */
#include "social/record_list.h"

#include "account/language.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "social/records.h"

namespace korvane {

void RecordList::describe(Description<RecordList>& type) {
    type.field("hash", &RecordList::hash).required();
    type.field("Template", &RecordList::Template).required();
    type.field("Content", &RecordList::Content).required();
    type.field("status", &RecordList::status).required();
    type.field("whenEmpty", &RecordList::whenEmpty).required();
}

std::string RecordList::tempName() const {
    return service<Preferences>().text(preference::playerName);
}

void RecordList::showReplyTo(Request request, std::size_t fieldCount) {
    for (const auto& row : Content->children()) row->remove();
    status->setText(tableText(app(), "listLoading"));
    // Comes before the new start, or an earlier reply could still add its rows to the new list.
    stopRoutines();
    start(searchClan(std::move(request), fieldCount));
}

Routine RecordList::searchClan(Request request, std::size_t fieldCount) {
    co_await request;
    const auto entries = parseRecords(request.text(), fieldCount);
    // A failure gets its own text only when no record could be read; with at least one, the status
    // is cleared.
    status->setText(entries.empty() ? tableText(app(), request.failed() ? "listFailed" : whenEmpty) : "");
    for (const Record& record : entries) fillRow(scene().create(Template, {.parent = Content}), record);
}

}  // namespace korvane
