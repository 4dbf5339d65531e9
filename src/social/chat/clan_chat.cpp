/*
 * Runs the connection side of the chat panel, from opening it to turning what the server sends
 * into list entries. GoChat resets the panel, reads the stored names, builds the connection and
 * wires its callbacks; connecting comes last, at once or after openWithPass has fetched a
 * password. Registration then joins the channels, and the join callbacks fill `joined`, from which
 * online() tells each frame whether the player may type. The wait announced with expect is
 * reported over by arrived, on the join that completes the set or on a failure to connect.
 */
#include "social/chat/clan_chat.h"

#include "account/backend_form.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "platform/awaited_answer.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "platform/wire/chat_notices.h"
#include "social/donations.h"

namespace korvane {
namespace {

// The bound for the random number that randomNick appends in decimal: "Ann" with 42 becomes
// "Ann42".
constexpr int nickSuffixes = 99999;

}  // namespace

void ChannelInfo::describe(Description<ChannelInfo>& type) {
    type.field("channel", &ChannelInfo::channel);
    type.field("password", &ChannelInfo::password);
    type.field("command", &ChannelInfo::command);
    type.field("identifierOut", &ChannelInfo::identifierOut);
    type.field("identifierIn", &ChannelInfo::identifierIn);
    type.field("color", &ChannelInfo::color);
    type.field("storedAs", &ChannelInfo::storedAs);
}

void clanchat::describe(Description<clanchat>& type) {
    type.field("input", &clanchat::input).required();
    type.field("needConnection", &clanchat::needConnection);
    type.field("scroll", &clanchat::scroll).required();
    type.field("textTemplate", &clanchat::textTemplate).required();
    type.field("requestTemplate", &clanchat::requestTemplate).required();
    type.field("sendTemplate", &clanchat::sendTemplate).required();
    type.field("textTemplateParent", &clanchat::textTemplateParent).required();
    type.field("whileEmpty", &clanchat::whileEmpty).required();
    type.field("server", &clanchat::server);
    type.field("port", &clanchat::port);
    type.field("password", &clanchat::password);
    type.field("uChatPass", &clanchat::uChatPass);
    type.field("hash", &clanchat::hash);
    type.field("randomNick", &clanchat::randomNick);
    type.field("autoreconnect", &clanchat::autoreconnect);
    type.field("saveLastCommand", &clanchat::saveLastCommand);
    type.field("channels", &clanchat::channels);
    type.field("colorINFO", &clanchat::colorINFO);
    type.state("nickname", &clanchat::nickname);
    type.state("started", [](const clanchat& chat) { return chat.connection != nullptr; });
    type.state("online", &clanchat::online);
    type.method("GoChat", &clanchat::GoChat);
    type.method("closeChat", &clanchat::closeChat);
    // `after` in chat_routing.cpp refers to this method and the next by these strings, so a new
    // name has to be changed in both places.
    type.method("ReselectInput", &clanchat::ReselectInput);
    type.method("MoveTextEnd", &clanchat::MoveTextEnd);
    type.method("AutoScroll", &clanchat::AutoScroll);
}

void clanchat::GoChat() {
    // Clears the old connection, its joined channels and its entries first, so a second call
    // starts from the same state as the first.
    closeChat();
    takeStoredNames();
    // takeStoredNames has just overwritten the nickname, so suffixes do not pile up over repeated
    // calls. It must also be final here, since the connection is built with it and the callbacks
    // compare against it.
    if (randomNick) nickname += std::to_string(rng().below(nickSuffixes));

    const ServerAddress& home = service<Http>().server();
    // Host and port fall back separately: a panel that sets only `port` still uses the home
    // server's host.
    connection = std::make_unique<irc::Connection>(nickname, server.value_or(home.host), port.value_or(home.chatPort),
                                                   password, autoreconnect, log());
    connection->autoreconnect_interval = reconnectSeconds;
    // Wired before either path below connects, so that no event of the new connection goes
    // unheard.
    wireCallbacks();
    log().info("starting connection");
    service<AwaitedAnswer>().expect();
    if (uChatPass.empty()) return connection->connect();
    start(openWithPass(connection.get()));
}

// Fetches the player's chat password, then opens the connection that GoChat has prepared.
// `opening` serves only for comparison and is not dereferenced, because that connection may be
// gone by the time the reply comes.
Routine clanchat::openWithPass(const irc::Connection* opening) {
    const Request request = BackendForm(app(), hash, nickname).post(uChatPass);
    co_await request;
    // closeChat or another GoChat may have run during the wait. The reply then belongs to a
    // connection that is no longer the panel's, and is dropped.
    if (connection.get() != opening) co_return;
    if (request.failed()) {
        service<AwaitedAnswer>().arrived();
        co_return add_msg_info(inLanguage(app(), "Not connected to the chat", "Sin conexión al chat"));
    }
    // Replaces the password from the panel's field that the constructor was given, and so has to
    // come before connect.
    connection->password = trim(request.text());
    connection->connect();
}

void clanchat::closeChat() {
    // The callbacks hold a bare pointer to this panel and are owned by the connection, so they go
    // with it; onRemove resets it for the same reason.
    connection.reset();
    joined.clear();
    forgetPromises(app());
    for (const auto& entry : textTemplateParent->children()) entry->remove();
    shown.clear();
}

// Needs a registered connection and every '#' row in `joined`. A row without '#' counts as joined,
// because chan_join sends nothing for it and no join would ever be recorded. With no '#' rows at
// all, registration alone is enough.
bool clanchat::online() const {
    const auto isJoined = [this](const ChannelInfo& row) {
        return !row.channel.starts_with('#') || joined.contains(lowerCase(row.channel));
    };
    return connection && connection->registered && std::ranges::all_of(channels, isJoined);
}

void clanchat::onFrame() {
    // Comes first, so that the widgets below show the state after this update. They are set anew
    // each frame, which is why the callbacks change only `joined` and leave the widgets alone.
    if (connection) connection->update();
    // Until then a line would reach nobody.
    input->interactable = online();
    for (const auto& button : needConnection) button->interactable = online();
    whileEmpty->setShown(textTemplateParent->childCount() == 0);
}

void clanchat::takeStoredNames() {
    const auto& preferences = service<Preferences>();
    nickname = preferences.text(preference::playerName);
    for (ChannelInfo& row : channels) {
        // A row without a storedAs key keeps the channel it was set up with.
        if (!row.storedAs.empty()) row.channel = preferences.text(row.storedAs);
    }
}

void clanchat::wireCallbacks() {
    connection->OnRegistered = std::bind_front(&clanchat::OnIrcRegistered, this);
    connection->OnPublic = std::bind_front(&clanchat::OnIrcPublic, this);
    connection->OnPrivate = std::bind_front(&clanchat::OnIrcPrivate, this);
    connection->OnNotice = std::bind_front(&clanchat::OnIrcNotice, this);
    connection->OnError = std::bind_front(&clanchat::OnIrcError, this);
    connection->OnKick = std::bind_front(&clanchat::OnIrcKick, this);
    connection->OnKill = std::bind_front(&clanchat::OnIrcKill, this);
    connection->OnJoin = std::bind_front(&clanchat::OnIrcJoin, this);
    connection->OnPart = std::bind_front(&clanchat::OnIrcPart, this);
    connection->OnQuit = std::bind_front(&clanchat::OnIrcQuit, this);
    connection->OnConnectFailed = std::bind_front(&clanchat::OnIrcConnectFailed, this);
    connection->OnDisconnected = std::bind_front(&clanchat::OnIrcDisconnected, this);
}

void clanchat::chan_join(const ChannelInfo& ci) {
    // Only names with '#' are joined; online() makes the same distinction, and the two must stay
    // in step.
    if (!ci.channel.starts_with('#')) return;
    if (ci.password.empty()) return connection->send_join(ci.channel);
    connection->send_join(ci.channel, ci.password);
}

void clanchat::chan_add(Text channel, Text passwrd, Text command, Text identifierOut, Text identifierIn, Color color) {
    log().info("adding channel:{}", channel);
    channels.push_back({channel, passwrd, command, identifierOut, identifierIn, color});
    // Before registration the row just waits in the list, since OnIrcRegistered joins all rows.
    // Added later, it is joined here, and a '#' channel keeps online() false until its join is
    // confirmed.
    if (connection && connection->registered) chan_join(channels.back());
}

void clanchat::chan_remove(Text channel) {
    log().info("removing channel:{}", channel);
    if (connection && connection->registered) connection->send_part(channel);
    // online() walks the rows and not `joined`, so a removed channel stops counting at once,
    // without waiting for the server to confirm the part.
    std::erase_if(channels, [channel](const ChannelInfo& row) { return row.channel == channel; });
}

bool clanchat::isStoredAs(Text channel, std::string_view key) const {
    // The server spells a channel as whoever entered it first did.
    return lowerCase(channel) == lowerCase(service<Preferences>().text(key));
}

bool clanchat::isWhisperRow(const ChannelInfo& row) const {
    return isStoredAs(row.channel, preference::whisperChannel);
}

void clanchat::OnIrcRegistered() {
    log().info("registered. joining chat...");
    // Runs at each registration, so a reconnect joins the channels again after OnIrcDisconnected
    // has cleared `joined`.
    for (const ChannelInfo& row : channels) chan_join(row);
    log().info("connection established");
}

void clanchat::OnIrcPublic(Text nick, Text, Text, Text chan, Text message) {
    log().info("channel {} message {}", chan, message);
    if (channels.empty()) return;
    // The first row lends its identifier and colour whatever the channel; the stored names below
    // decide only which kind of entry is made. They are tried in order, so the main channel wins
    // if two are the same.
    const ChannelInfo& row = channels.front();
    if (isStoredAs(chan, preference::mainChannel)) return add_msg(row.identifierIn, nick, message, row.color);
    if (isStoredAs(chan, preference::requestChannel)) return add_msg2(row.identifierIn, nick, message, Origin::Channel);
    if (isStoredAs(chan, preference::whisperChannel)) return add_msg3(row.identifierIn, nick, message, Origin::Channel);
}

void clanchat::OnIrcPrivate(Text nick, Text, Text, Text message) {
    log().info("received private:{}", message);
    for (const ChannelInfo& row : channels) {
        if (isWhisperRow(row)) add_msg3(row.identifierIn, nick, message, Origin::Private);
    }
}

void clanchat::OnIrcNotice(Text nick, Text user, Text host, Text, Text message) {
    // A player's lines name a user and a host, so only the chat port itself can say what became of a donation.
    const auto answer = wire::chat::parseDonationNotice(message);
    if (nick != wire::chat::serverName || !user.empty() || !host.empty() || !answer) return;
    using enum wire::chat::DonationNotice::Outcome;
    // routeWhisper held back the echo of a donation, so it is made here. Putting donationStart
    // before the card rebuilds the start of the whisper, for add_msg3 to take it as a donation.
    // Without a whisper row the entry is still made, with an empty identifier.
    if (answer->outcome == given) {
        const auto row = std::ranges::find_if(channels, std::bind_front(&clanchat::isWhisperRow, this));
        const std::string identifier = row == channels.end() ? "" : row->identifierOut;
        return add_msg3(identifier, answer->requester, std::string(wire::chat::donationStart) + answer->card,
                        Origin::Own);
    }
    // Reached for every outcome but `given`, ahead of the switch, so that each refusal settles the
    // card whichever line is shown.
    keepPromise(app(), answer->card);
    const std::string& who = answer->requester;
    switch (answer->outcome) {
        case away:
            return add_msg_info(inLanguage(app(), who + " is not in the chat: your cards stay yours",
                                           who + " no está en el chat: tus cartas siguen siendo tuyas"));
        case closed:
            return add_msg_info(
                inLanguage(app(), who + "'s request takes no more: your cards stay yours",
                           "La petición de " + who + " ya no admite cartas: tus cartas siguen siendo tuyas"));
        case unheld:
            return add_msg_info(inLanguage(app(), "Your saved cards do not hold two copies to give",
                                           "Tus cartas guardadas no tienen dos copias para dar"));
        case busy:
        // `given` has returned above; it stands here so that the switch names it too.
        case given:
            return add_msg_info(inLanguage(app(), "The chat cannot count a donation just now: your cards stay yours",
                                           "El chat no puede contar donaciones ahora: tus cartas siguen siendo tuyas"));
    }
}

void clanchat::OnIrcError(Text message) {
    add_msg_info("Error:" + message);
}

void clanchat::OnIrcConnectFailed() {
    // Reported even when a retry follows, so the wait does not last through the attempts.
    service<AwaitedAnswer>().arrived();
    if (!connection->autoreconnect) return add_msg_info(inLanguage(app(), "connect failed.", "no se pudo conectar."));
    const auto retrying =
        inLanguage(app(), "connect failed, attempting reconnect in", "no se pudo conectar, nuevo intento en");
    // With reconnectSeconds at its default of 15, the English line reads "connect failed,
    // attempting reconnect in 15s...".
    add_msg_info(fmt::format("{} {}s...", retrying, connection->autoreconnect_interval.load()));
}

void clanchat::OnIrcDisconnected() {
    log().info("disconnected");
    // Makes online() false until every channel has been joined again. The connection object itself
    // stays, as it may reconnect.
    joined.clear();
    // Their answers would have come on this connection.
    forgetPromises(app());
    add_msg_info(inLanguage(app(), "Disconnected", "Desconectado"));
}

void clanchat::OnIrcKick(Text nick, Text, Text, Text chan, Text kickee, Text reason) {
    log().info("{} was kicked from channel {} by {}({})", kickee, chan, nick, reason);
    if (kickee != nickname) return;
    // The connection stays up, but online() is now false if a row names this channel, so onFrame
    // locks the input.
    joined.erase(lowerCase(chan));
    add_msg_info(inLanguage(app(), fmt::format("kicked from channel {} by {}({})", chan, nick, reason),
                            fmt::format("expulsado del canal {} por {}({})", chan, nick, reason)));
}

void clanchat::OnIrcKill(Text nick, Text, Text, Text kickee, Text reason) {
    log().info("{} was kicked from server by {}({})", kickee, nick, reason);
    if (kickee != nickname) return;
    // Switched off before disconnecting, so that the disconnect does not lead to a retry. This
    // touches only the current connection: the next GoChat builds one from the panel's own
    // autoreconnect field.
    connection->autoreconnect = false;
    connection->disconnect();
    const auto kicked = inLanguage(app(), "Kicked from server by", "Expulsado del servidor por");
    add_msg_info(fmt::format("{} {}({})", kicked, nick, reason));
}

void clanchat::OnIrcJoin(Text nick, Text, Text, Text chan) {
    log().info("{} joined {}", nick, chan);
    if (nick != nickname) return;
    joined.insert(lowerCase(chan));
    // Tested after the insert, so that the last missing channel counts: with "#a" and "#b" to
    // join, the first join leaves online() false and the second ends the wait.
    if (online()) service<AwaitedAnswer>().arrived();
}

void clanchat::OnIrcPart(Text nick, Text, Text, Text chan, Text reason) {
    log().info("{} left {}({})", nick, chan, reason);
    // Other players' departures are only logged, since `joined` is about this player alone.
    if (nick == nickname) joined.erase(lowerCase(chan));
}

void clanchat::OnIrcQuit(Text nick, Text, Text, Text) {
    // Cards whispered to somebody who has gone would reach nobody.
    removeRequestsOf(nick);
}

}  // namespace korvane
