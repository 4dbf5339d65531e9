// What a `Connection` makes of the lines that it receives.
#include <fmt/ranges.h>

#include "base/text.h"
#include "social/irc/connection.h"
#include "social/irc/names.h"
#include "social/irc/reply_code.h"

namespace korvane::irc {
namespace {

using namespace UtilsModule;

constexpr auto re_reply = "^:[^[:space:]]* [0-9]{3} [^[:space:]]* .*";
constexpr auto actionMarker = "\001ACTION";

bool isIgnored(Text command) {
    return command == "NICK" || command == "TOPIC" || command == "INVITE" || command == "MODE";
}

}  // namespace

/// A line split at every space. Asking for a token that it lacks throws.
class Connection::Tokens final {
public:
    explicit Tokens(Text line) : tokens(split(line, ' ')) {}

    void require(std::size_t index) const {
        if (index >= tokens.size()) throw std::out_of_range("the line ends too soon");
    }
    Text operator[](std::size_t index) const {
        require(index);
        return tokens[index];
    }
    /// A token without its leading colon.
    std::string bare(std::size_t index) const { return str_remove_prefix((*this)[index], ":"); }
    /// All from a token on, without the leading colon.
    std::string rest(std::size_t index) const {
        require(index);
        return str_remove_prefix(fmt::to_string(fmt::join(std::span(tokens).subspan(index), " ")), ":");
    }
    std::string restIfAny(std::size_t index) const { return index < tokens.size() ? rest(index) : ""; }

    /// The sender's nick, user and host, followed by `details`.
    Texts senderAnd(std::initializer_list<std::string> details) const {
        constexpr std::size_t senderPieces = 3;
        Texts arguments = irc_parse_userinfo(bare(0));
        if (arguments.size() < senderPieces) throw std::out_of_range("the line names no whole sender");
        arguments.resize(senderPieces);
        arguments.insert(arguments.end(), details);
        return arguments;
    }

private:
    Texts tokens;
};

void Connection::parse(Text message) {
    const Tokens tokens(message);
    if (tokens[0] == "PING") return send_pong(tokens.rest(1));
    if (tokens[0] == "NOTICE") return;
    if (tokens[0] == "ERROR") return error("parse:" + tokens.rest(1) + "[IrcServerError]");
    if (re_matches(message, re_reply, PatternOptions::SingleLine)) return parse_reply(tokens);
    parse_command(tokens);
}

void Connection::parse_reply(const Tokens& tokens) {
    using enum ReplyCode;
    const auto code = static_cast<ReplyCode>(parseInt(tokens[1]).value_or(0));
    if (code == RPL_WELCOME || code == RPL_YOURESERVICE) {
        // Under the lock, so that a welcome cannot outlive a disconnect on the other thread.
        const std::scoped_lock lock(sendMutex);
        registered = connected.load();
        return callback_add(OnRegistered);
    }
    if (code == ERR_NICKNAMEINUSE || code == ERR_NICKCOLLISION) tokens.require(4);
    // Without these the connection never registers, and its owner should know why.
    if (code == ERR_NICKNAMEINUSE || code == ERR_NICKCOLLISION || code == ERR_PASSWDMISMATCH) {
        return error(fmt::format("parse_reply:{}[{}]", tokens.rest(3), tokens[1]));
    }
    if (code == RPL_NOTOPIC || (code >= ERR_NOSUCHNICK && code <= ERR_USERSDONTMATCH)) log.error("");
}

void Connection::parse_command(const Tokens& tokens) {
    Text command = tokens[1];
    if (isIgnored(command)) return;
    if (command == "JOIN") return callback_add(OnJoin, tokens.senderAnd({tokens.bare(2)}));
    if (command == "PART") return callback_add(OnPart, tokens.senderAnd({tokens[2], tokens.restIfAny(3)}));
    if (command == "QUIT") return callback_add(OnQuit, tokens.senderAnd({tokens.rest(2)}));
    if (command == "KICK") return callback_add(OnKick, tokens.senderAnd({tokens[2], tokens[3], tokens.rest(4)}));
    if (command == "KILL") return callback_add(OnKill, tokens.senderAnd({tokens[2], tokens.restIfAny(3)}));
    if (command == "NOTICE") return callback_add(OnNotice, tokens.senderAnd({tokens[2], tokens.rest(3)}));
    if (command != "PRIVMSG") return error("parse_command:" + tokens.rest(0) + "[UnparseableMessage]");

    if (tokens.bare(3) == actionMarker) return;
    if (isChannelTarget(tokens[2])) return callback_add(OnPublic, tokens.senderAnd({tokens[2], tokens.rest(3)}));
    callback_add(OnPrivate, tokens.senderAnd({tokens.rest(3)}));
}

}  // namespace korvane::irc
