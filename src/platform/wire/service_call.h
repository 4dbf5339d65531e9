#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/wire/form.h"

namespace korvane::wire {

/// The reply of a call that has nothing to tell.
struct Done {};

/// The JSON of a reply of the games service or the social network.
template <class Reply>
std::string formatReply(const Reply& reply);
template <class Reply>
Result<Reply> parseReply(std::string_view json);

/// One request to the games service or the social network. A refusal is an HTTP error status.
template <class Reply>
struct ServiceCall {
    std::string path;
    std::optional<Form> form;  ///< Posted; a call without one is a GET.

    static Result<Reply> parse(std::string_view json) { return parseReply<Reply>(json); }
};

}  // namespace korvane::wire
