#include "account/save_queue.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/application.h"
#include "platform/http/http.h"
#include "platform/storage/seal.h"
#include "rules/words.h"

namespace korvane {
namespace {

/// How the backend says that another device has logged in since this one.
constexpr long conflictStatus = 409;
/// Refusals of the request's time rather than of the step: the backend is busy, or a step before this one has not
/// arrived yet. Any other refusal is for good, since a repeat carries the same step; the server's own failures pass.
constexpr long passingStatuses[] = {408, 425, 429};

enum class Answer { kept, elsewhere, refused, failed };

Answer answerTo(const Request& reply) {
    if (!reply.failed()) return Answer::kept;
    const long status = reply.status();
    if (status == conflictStatus) return Answer::elsewhere;
    const bool isRefusal = status >= 400 && status < 500 && std::ranges::count(passingStatuses, status) == 0;
    return isRefusal ? Answer::refused : Answer::failed;
}

std::optional<std::string> fieldOf(const wire::Form& form, std::string_view name) {
    const auto found = std::ranges::find(form, name, &wire::Form::value_type::first);
    return found == form.end() ? std::nullopt : std::optional(found->second);
}

/// The addresses of the saves that a step carries.
std::vector<std::string> partsOf(const wire::Form& step) {
    std::vector<std::string> addresses;
    for (int part = 0; const auto address = fieldOf(step, "to" + std::to_string(part)); ++part)
        addresses.push_back(*address);
    return addresses;
}

constexpr double firstPause = 1;  ///< Seconds before the first repeat; each further one waits twice as long.
constexpr double longestPause = 30;

/// The backend knows a repeat among this many of the latest steps that it has taken.
constexpr std::size_t stepsRemembered = 8;

/// The first two fields of every form are the request key and the player's name.
constexpr std::size_t headerFields = 2;

}  // namespace

SaveQueue::SaveQueue(Application& app) : app(app), journal(app.service<Journal>()) {}

void SaveQueue::add(const std::string& address, const std::string& partAddress, const wire::Form& form) {
    stepAddress = address;
    std::erase_if(parts, [&](const auto& part) { return part.first == partAddress; });
    parts.emplace_back(partAddress, form);
}

bool SaveQueue::settled() const {
    return parts.empty() && journal.empty();
}

void SaveQueue::keepStep() {
    if (parts.empty()) return;

    const wire::Form& first = parts.front().second;
    wire::Form step(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(std::min(headerFields, first.size())));
    step.emplace_back(rules::word::step, makeSecret());
    for (std::size_t part = 0; part < parts.size(); ++part) {
        step.emplace_back("to" + std::to_string(part), parts[part].first);
        step.emplace_back("form" + std::to_string(part), wire::encodeForm(parts[part].second));
    }
    if (wonChest) step.emplace_back(rules::word::won, rules::word::yes);

    journal.push({stepAddress, std::move(step)});
    parts.clear();
    wonChest = false;
}

void SaveQueue::endFrame() {
    keepStep();
    postWhenDue();
}

void SaveQueue::quit() {
    // No answer is read any more, so the steps go without waiting for each other: those that arrive are repeated at the
    // next start, and answered as done.
    keepStep();
    const auto& kept = journal.all();
    if (!posting && !kept.empty()) app.service<Http>().post(kept.front().address, kept.front().form);
    for (std::size_t step = 1; step < std::min(kept.size(), stepsRemembered); ++step)
        postAfter(kept[step], kept[step - 1]);
}

void SaveQueue::postAfter(const Journal::Entry& step, const Journal::Entry& before) const {
    // The backend applies it only once it has the one before, so that a step which fails is not overtaken by a later
    // one, whose absolute values it would then undo.
    wire::Form form = step.form;
    form.emplace_back("after", fieldOf(before.form, rules::word::step).value_or(""));
    app.service<Http>().post(step.address, form);
}

void SaveQueue::postWhenDue() {
    if (!posting && !journal.empty() && app.clock().realTime() >= retryAt) postFront();
}

void SaveQueue::postFront() {
    posting = true;
    const Journal::Entry& front = journal.front();
    app.service<Http>().post(front.address, front.form).then([this](const Request& reply) { answered(reply); });
}

void SaveQueue::answered(const Request& reply) {
    posting = false;
    switch (answerTo(reply)) {
        case Answer::kept:
            failed = 0;
            journal.pop();
            break;
        case Answer::elsewhere:
            drop("another device has logged in since");
            if (onElsewhere) onElsewhere();
            break;
        case Answer::refused:
            std::ranges::copy(partsOf(journal.front().form), std::back_inserter(refused));
            drop(reply.error());
            if (onRefused) onRefused();
            break;
        case Answer::failed:
            ++failed;
            ++everFailed;
            retryAt = app.clock().realTime() + std::min(firstPause * (1 << std::min(failed - 1, 5)), longestPause);
            app.log().info("a save failed ({}); it is posted again", reply.error());
            return;
    }
    if (!journal.empty()) postFront();
}

void SaveQueue::drop(const std::string& why) {
    app.log().warning("the backend refuses a save, which is dropped: {}", why);
    failed = 0;
    journal.pop();
}

}  // namespace korvane
