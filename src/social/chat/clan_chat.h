#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/template_ref.h"
#include "social/chat/channel_info.h"
#include "social/chat/chat_text_entry.h"
#include "social/irc/connection.h"

namespace korvane {

class Button;
class ScrollView;
class TextField;

/// The chat panel: it owns the IRC connection, routes what the player submits, and lists what is said.
class clanchat final : public Component {
public:
    using Text = irc::Text;

    static void describe(Description<clanchat>& type);

    // The connection (clan_chat.cpp).

    /// Connects under the player's name to the stored channels, in place of any earlier connection.
    void GoChat();
    /// Disconnects and forgets all that was said.
    void closeChat();
    /// Whether it has joined all its channels, so that a line sent now reaches the clan.
    bool online() const;

    void chan_add(Text channel, Text passwrd, Text command, Text identifierOut, Text identifierIn, Color color);
    void chan_remove(Text channel);

    std::string nickname;
    int reconnectSeconds = 15;

    // What the player says (chat_routing.cpp).

    void OnSubmit(Text s);
    /// Begins a whisper to the sender of the entry `t`.
    void OnTextClick(Ref<Object> t);
    void SendPublic(Text chan, Text message);
    void SendPrivate(Text nick, Text message);
    /// What follows `command` and a space, or "".
    static std::string parse_general(Text command, Text msg);
    /// The nick and the text of a whisper, or two empty texts.
    static std::pair<std::string, std::string> parse_pm(Text command, Text pm);

private:
    using Origin = ChatTextEntry::Origin;

    /// A submitted text that one row has sent.
    struct Routed {
        std::string prefix;  ///< Sends the next text the same way.
        std::function<void()> echo;
    };

    void onFrame() override;
    void onRemove() override { connection.reset(); }
    void takeStoredNames();
    Routine openWithPass(const irc::Connection* opening);
    void wireCallbacks();
    void chan_join(const ChannelInfo& ci);
    bool isStoredAs(Text channel, std::string_view key) const;
    bool isWhisperRow(const ChannelInfo& row) const;

    void OnIrcRegistered();
    void OnIrcPublic(Text nick, Text user, Text host, Text chan, Text message);
    void OnIrcPrivate(Text nick, Text user, Text host, Text message);
    void OnIrcNotice(Text nick, Text user, Text host, Text target, Text message);
    void OnIrcError(Text message);
    void OnIrcConnectFailed();
    void OnIrcDisconnected();
    void OnIrcKick(Text nick, Text user, Text host, Text chan, Text kickee, Text reason);
    void OnIrcKill(Text nick, Text user, Text host, Text kickee, Text reason);
    void OnIrcJoin(Text nick, Text user, Text host, Text chan);
    void OnIrcPart(Text nick, Text user, Text host, Text chan, Text reason);
    void OnIrcQuit(Text nick, Text user, Text host, Text reason);

    std::optional<Routed> route(const ChannelInfo& row, Text s);
    std::optional<Routed> routeWhisper(const ChannelInfo& row, Text s);
    void ReselectInput();
    void MoveTextEnd();

    // The list (chat_entries.cpp).

    void add_msg(Text identifier, Text sender, Text msg, Color col);
    void add_msg_info(Text msg);
    /// A card request. One for an unknown card makes no entry.
    void add_msg2(Text identifier, Text sender, Text msg, Origin origin);
    /// A whisper, which may be a donation.
    void add_msg3(Text identifier, Text sender, Text msg, Origin origin);
    void addEntry(const TemplateRef& kind, Text markup, const std::function<void(ChatTextEntry&)>& fill);
    void removeRequestsOf(Text nick);
    void AutoScroll();

    Ref<TextField> input;
    std::vector<Ref<Button>> needConnection;
    Ref<ScrollView> scroll;
    TemplateRef textTemplate, requestTemplate, sendTemplate;
    Ref<Object> textTemplateParent;
    Ref<Object> whileEmpty;

    /// Left out, these two follow the game's own server.
    std::optional<std::string> server;
    std::optional<int> port;
    std::string password;
    bool randomNick = false;
    bool autoreconnect = true;
    bool saveLastCommand = false;
    std::vector<ChannelInfo> channels;
    Color colorINFO{0.5F, 0.5F, 0.5F, 1};

    /// The player's own chat password comes from here, and the connection opens once it has come.
    std::string uChatPass;
    std::string hash;

    std::unique_ptr<irc::Connection> connection;  ///< Present while the chat is started.
    std::set<std::string> joined;                 ///< In lower case.
    std::deque<Ref<Object>> shown;                ///< The entries, oldest first; some may have gone by themselves.
};

}  // namespace korvane
