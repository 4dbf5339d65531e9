#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace korvane::wire {

/// Field names with their values, in sending order.
using Form = std::vector<std::pair<std::string, std::string>>;

/// The body of a post, as application/x-www-form-urlencoded.
std::string encodeForm(const Form& form);
/// Refuses broken escapes, NUL and text that is not UTF-8.
Result<Form> decodeForm(std::string_view body);

}  // namespace korvane::wire
