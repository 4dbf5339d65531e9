#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::irc {

using Text = const std::string&;
using Texts = std::vector<std::string>;

/// Lengths are counted in bytes of UTF-8 throughout the library, as servers count them.
namespace UtilsModule {

enum class PatternOptions { None, SingleLine /**< A dot also matches a line break. */ };

int str_length(std::string_view text);
/// Whether `text` is empty or only white space.
bool str_empty(std::string_view text);
/// Never cuts a character in two.
std::string str_truncate(std::string_view text, int maxlen);
std::string str_remove_prefix(std::string_view text, std::string_view prefix);
/// Whether a POSIX extended regular expression matches anywhere in `text`.
bool re_matches(Text text, Text pattern, PatternOptions options = PatternOptions::None);

template <class Function, class Range>
auto mapfn(Function fn, const Range& coll) {
    std::vector<decltype(fn(*coll.begin()))> results;
    for (const auto& element : coll) results.push_back(fn(element));
    return results;
}

inline bool all(const std::vector<bool>& coll) {
    return std::ranges::all_of(coll, std::identity{});
}

/// Calls `fn` with the elements of `args` as its arguments.
template <class... Parameters>
void apply(const std::function<void(Parameters...)>& fn, const Texts& args) {
    constexpr std::size_t mostArguments = 10;
    if (args.size() > mostArguments) throw std::invalid_argument("too many args for apply function");
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        fn(args.at(Index)...);
    }
    (std::index_sequence_for<Parameters...>{});
}

}  // namespace UtilsModule
}  // namespace korvane::irc
