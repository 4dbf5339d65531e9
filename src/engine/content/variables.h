#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"

namespace korvane {

class ContentStore;

/// One scope of the `$name` variables of content. The outermost holds the settings and the tables.
class Variables {
public:
    explicit Variables(ContentStore& content) : content(content) {}
    explicit Variables(const Variables* outer) : content(outer->content), outer(outer) {}

    /// `value` may use the other variables of this scope. Its own name in it means the outer scope's.
    void define(std::string name, Data value);
    /// `user` is blamed if there is no such variable.
    Data valueOf(std::string_view name, const Data& user) const;

    /// `data` with every variable replaced, and every `{each: ..., value: ...}` made a list.
    Data fillIn(const Data& data) const;
    /// Calls `round` for each row that the `each`, `when` and `unless` of the map `data` select; without them, once.
    void repeat(const Data& data, const std::function<void(const Variables&)>& round) const;

private:
    struct Definition {
        std::string name;
        Data value;
        enum class State { Written, BeingFilledIn, Ready } state;
    };

    std::optional<Data> find(std::string_view name) const;
    Data evaluate(std::string_view expression, const Data& user) const;
    Data fillInText(const Data& scalar) const;
    bool selects(const Data& data) const;

    ContentStore& content;
    const Variables* outer = nullptr;
    mutable std::vector<Definition> definitions;  ///< Each is filled in on first use.
};

}  // namespace korvane
