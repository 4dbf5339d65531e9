#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Label;
class Request;

/// A list with one row for each record of a backend reply.
class RecordList : public Component {
public:
    static void describe(Description<RecordList>& type);

protected:
    using Record = std::vector<std::string>;

    /// Empties the list, and fills it when `request` is done. An earlier request that is still awaited is forgotten.
    void showReplyTo(Request request, std::size_t fieldCount);
    std::string tempName() const;

    std::string hash;  ///< The request key.

private:
    Routine searchClan(Request request, std::size_t fieldCount);
    virtual void fillRow(Object& row, const Record& record) = 0;

    TemplateRef Template;
    Ref<Object> Content;
    Ref<Label> status;      ///< Says why there are no rows.
    std::string whenEmpty;  ///< A key of the string table.
};

}  // namespace korvane
