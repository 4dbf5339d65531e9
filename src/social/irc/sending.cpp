// The lines that a `Connection` sends.
#include <fmt/ranges.h>

#include "social/irc/connection.h"
#include "social/irc/names.h"

namespace korvane::irc {
namespace {

using namespace UtilsModule;

constexpr int longestKey = Connection::MAX_COMMAND_SIZE - 8;
constexpr int longestPartReason = Connection::MAX_COMMAND_SIZE - 9;
constexpr int longestQuitReason = Connection::MAX_COMMAND_SIZE - 8;  ///< "QUIT :" and the CR LF.

/// "PRIVMSG ", " :" and the CR LF.
constexpr int messageFrame = 12;

// The target takes its share: one of 10 bytes leaves `MAX_COMMAND_SIZE` - 22 for the message. For
// a very long target the result is negative.
int longestMessageTo(Text target) {
    return Connection::MAX_COMMAND_SIZE - str_length(target) - messageFrame;
}

// An exact fit passes. With a negative limit no message fits, not even an empty one.
bool fitsOneLine(Text target, Text message) {
    return str_length(message) <= longestMessageTo(target);
}

}  // namespace

// The colon lets the last parameter hold spaces; without it the message would end at its first
// one.
std::string Connection::build_msg(Text type, Text target, Text message) {
    return type + " " + target + " :" + message;
}

// Cuts the message to what `fitsOneLine` accepts for this target. Where the target leaves no room
// the result is empty, which the senders refuse.
std::string Connection::fit_msg(Text target, Text message) {
    return str_truncate(message, longestMessageTo(target));
}

void Connection::send_pass(Text password) {
    send("PASS " + password);
}

void Connection::send_nick(Text nickName) {
    if (!irc_validnick(nickName)) return log.error("Nick: invalid({})", nickName);
    send("NICK " + nickName);
}

void Connection::send_user(Text userName, Text modeMask, Text realName) {
    send(fmt::format("USER {} {} * {}", userName, modeMask, realName));
}

void Connection::send_join(Text channel) {
    if (!irc_validchan(channel)) return log.error("Join: invalid channel name({})", channel);
    send("JOIN " + channel);
}

// A blank password sends nothing at all; it does not fall back to a plain JOIN.
void Connection::send_join(Text channel, Text password) {
    if (str_empty(password) || !irc_validchan(channel)) return;
    send("JOIN " + channel + " " + str_truncate(password, longestKey));
}

void Connection::send_part(Text channel) {
    if (!irc_validchan(channel)) return log.error("Part: invalid channel({})", channel);
    send("PART " + channel);
}

// One invalid channel, or an empty list, stops the whole command. For "#a" and "#b" the line is
// "PART #a,#b :" and the reason.
void Connection::send_part(Text reason, const Texts& channels) {
    const auto list = fmt::to_string(fmt::join(channels, ","));
    if (str_empty(reason) || !irc_validchans(channels)) {
        return log.error("Part: reason empty or invalid channels({})", list);
    }
    send(build_msg("PART", list, str_truncate(reason, longestPartReason)));
}

void Connection::send_publicmsg(Text channel, Text message) {
    if (str_empty(message) || !irc_validchan(channel)) {
        return log.error("PublicMessage: empty message or invalid channel({})", channel);
    }
    // A message that is too long is refused, not cut, so a caller that wants it shortened runs
    // `fit_msg` first. The length is in bytes: "é" counts as two.
    if (!fitsOneLine(channel, message)) return log.error("PublicMessage: message too long({})", str_length(message));
    send(build_msg("PRIVMSG", channel, message));
}

void Connection::send_privatemsg(Text nick, Text message) {
    if (str_empty(message) || !irc_validnick(nick)) {
        return log.error("PrivateMessage: empty message or invalid nick({})", nick);
    }
    if (!fitsOneLine(nick, message)) return log.error("PrivateMessage: message too long({})", str_length(message));
    send(build_msg("PRIVMSG", nick, message));
}

void Connection::send_pong(Text message) {
    send("PONG " + message);
}

// Unlike a message, a long reason is cut to fit, so its length never keeps the QUIT from being
// sent.
void Connection::send_quit(Text reason) {
    if (str_empty(reason)) return log.error("Quit: reason cant be empty.");
    send("QUIT :" + str_truncate(reason, longestQuitReason));
}

}  // namespace korvane::irc
