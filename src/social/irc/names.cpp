#include "social/irc/names.h"

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::irc {
namespace {

using namespace UtilsModule;

constexpr std::string_view chan_prefixes = "#!+&";
constexpr int longestChannel = 50;

/// The closing bracket comes first, so that it can open a set.
constexpr std::string_view re_special = "][`_^{}|";
/// A word character is written as all that it is not, which takes in the letters beyond ASCII.
constexpr auto re_channel = "[#!+&](_|[^[:punct:][:space:][:cntrl:]])+";

bool isOneWord(Text text) {
    return !str_empty(text) && text.find(' ') == std::string::npos;
}

}  // namespace

bool irc_validnick(Text nick) {
    const auto re_nick = fmt::format("[{0}A-Za-z][{0}[:alnum:]-]{{0,8}}", re_special);
    return isOneWord(nick) && re_matches(nick, re_nick);
}

bool irc_validchan(Text channel) {
    return isOneWord(channel) && chan_prefixes.find(channel.front()) != std::string_view::npos &&
           str_length(channel) <= longestChannel;
}

bool irc_validchans(const Texts& channels) {
    return !channels.empty() && all(mapfn(irc_validchan, channels));
}

bool isChannelTarget(Text target) {
    return re_matches(target, re_channel);
}

Texts irc_parse_userinfo(Text text) {
    if (str_empty(text)) return {};
    Texts pieces = split(replaceAll(text, "@", "!"), '!');
    return pieces.size() > 1 ? pieces : Texts{text, "", ""};
}

}  // namespace korvane::irc
