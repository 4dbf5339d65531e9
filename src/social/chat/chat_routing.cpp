// Where the chat panel sends a submitted text.
#include "base/text.h"
#include "engine/ui/text_field.h"
#include "platform/awaited_answer.h"
#include "platform/wire/chat_notices.h"
#include "social/chat/clan_chat.h"

namespace korvane {
namespace {

using irc::UtilsModule::str_empty;

// Both delays go to `after` together with a method's name, so the focus and the caret are set
// later than the text.
constexpr double reselectDelay = 1;
constexpr double caretDelay = 0.1;

}  // namespace

// Offers the text to every row, and each row that accepts it sends it. With saveLastCommand set,
// "/w Ann hi" sent by a row whose command is "/w" leaves "/w Ann " in the field; otherwise the
// field is emptied, also when no row accepted the text.
void clanchat::OnSubmit(Text s) {
    std::string prefix;
    if (!str_empty(s)) {
        bool echoed = false;
        for (const ChannelInfo& row : channels) {
            const auto routed = route(row, s);
            if (!routed) continue;
            prefix = routed->prefix;
            // Several rows may send one text, but only the first of them lists it.
            if (!std::exchange(echoed, true)) routed->echo();
        }
        after("ReselectInput", reselectDelay);
    }
    input->setText(saveLastCommand ? prefix : "");
    input->moveCaretToEnd();
}

std::optional<clanchat::Routed> clanchat::route(const ChannelInfo& row, Text s) {
    // An empty command is a prefix of every text, so a talk row passes this test each time and
    // needs the '/' test below to leave commands to other rows.
    if (!s.starts_with(row.command)) return std::nullopt;
    if (isWhisperRow(row)) return routeWhisper(row, s);

    const bool isTalk = row.command.empty();
    if (isTalk && s.starts_with('/')) return std::nullopt;
    // Cut here, so that the echo shows what was sent.
    const std::string text = irc::Connection::fit_msg(row.channel, isTalk ? s : parse_general(row.command, s));
    log().info("sending:{}/{}/{}", row.channel, row.command, text);
    SendPublic(row.channel, text);
    // The capture copies the row as well as the text, so the echo does not depend on `channels`
    // staying unchanged.
    if (isTalk) return Routed{"", [=, this] { add_msg(row.identifierOut, nickname, text, row.color); }};
    return Routed{row.command + " ", [=, this] { add_msg2(row.identifierOut, nickname, text, Origin::Own); }};
}

std::optional<clanchat::Routed> clanchat::routeWhisper(const ChannelInfo& row, Text s) {
    auto whisper = parse_pm(row.command, s);
    // Fitted before the checks, so that the test for empty text, the sending and the echo all work
    // on the same words.
    whisper.second = irc::Connection::fit_msg(whisper.first, whisper.second);
    const auto& [nick, text] = whisper;
    if (str_empty(nick) || str_empty(text)) {
        log().info("invalid whisper format");
        return std::nullopt;
    }
    // The server takes nicks that differ only in case for the same.
    if (lowerCase(nick) == lowerCase(nickname)) {
        log().info("cant whisper to self");
        return std::nullopt;
    }
    log().info("sending:{}/{}/{}/{}", row.channel, row.command, nick, text);
    SendPrivate(nick, text);
    // A donation shows once the chat says that it has arrived.
    const bool awaitsAnswer = text.starts_with(wire::chat::donationStart);
    return Routed{fmt::format("{} {} ", row.command, nick), [=, this] {
                      if (!awaitsAnswer) add_msg3(row.identifierOut, whisper.first, whisper.second, Origin::Own);
                  }};
}

void clanchat::SendPublic(Text chan, Text message) {
    log().info("send public:{}", message);
    if (connection) connection->send_publicmsg(chan, message);
    service<AwaitedAnswer>().allowForDelivery();
}

void clanchat::SendPrivate(Text nick, Text message) {
    log().info("send private:{}", message);
    if (connection) connection->send_privatemsg(nick, message);
    service<AwaitedAnswer>().allowForDelivery();
}

std::string clanchat::parse_general(Text command, Text msg) {
    // The space is part of the match: with "/w", "/w Ann hi" gives "Ann hi", while "/wAnn hi"
    // gives "".
    return msg.starts_with(command + " ") ? msg.substr(command.size() + 1) : "";
}

std::pair<std::string, std::string> clanchat::parse_pm(Text command, Text pm) {
    const std::string rest = parse_general(command, pm);
    const auto space = rest.find(' ');
    if (space == std::string::npos) return {};
    // Only the first space divides: "Ann see you" becomes "Ann" and "see you". A nick with no
    // space after it gives two empty texts, which routeWhisper refuses.
    return {rest.substr(0, space), rest.substr(space + 1)};
}

void clanchat::OnTextClick(Ref<Object> t) {
    Text sender = t->get<ChatTextEntry>()->sender;
    const auto row = std::ranges::find_if(channels, std::bind_front(&clanchat::isWhisperRow, this));
    // News of the connection has no sender, and without a whisper row there is no command to
    // write, so the field then keeps its text.
    if (sender.empty() || row == channels.end()) return;
    input->setText(fmt::format("{} {} ", row->command, sender));
    input->focus();
    after("MoveTextEnd", caretDelay);
}

void clanchat::ReselectInput() {
    input->focus();
}

void clanchat::MoveTextEnd() {
    input->moveCaretToEnd();
}

}  // namespace korvane
