// What other players write, on its way from the socket to the screen.
#include "app/client.h"
#include "base/text.h"
#include "engine/render/flat/font.h"
#include "engine/render/flat/markup.h"
#include "engine/scene/application.h"
#include "fuzz/clan_founder.h"
#include "fuzz/targets.h"
#include "social/chat/clan_chat.h"
#include "social/irc/connection.h"
#include "support/tcp_helpers.h"

namespace korvane::fuzz {
namespace {

Log silentLog() {
    return Log("fuzz", [](Log::Level, std::string_view) {});
}

/// An input is what a chat server sends.
class ChatLines final {
public:
    ChatLines() {
        const auto check = [](const auto&... texts) { require((isUtf8(texts) && ...), "chat is handed on as UTF-8"); };
        connection.OnJoin = check;
        connection.OnPart = check;
        connection.OnPublic = check;
        connection.OnPrivate = check;
        connection.OnQuit = check;
        connection.OnKick = check;
        connection.OnKill = check;
        connection.OnError = check;
        server.listen();
        connection.connect();
        server.accept();
    }

    void take(std::string_view input) {
        const std::string token = fmt::format("end-of-input-{}\r\n", ++inputs);
        server.write(fmt::format("{}\r\nPING :{}", input, token));
        const std::string answers = server.readUntil(token, [this] { connection.update(); });
        require(answers.ends_with(token), "the client still answers");
        require(answers.find('\0') == std::string::npos, "the client sends no NUL");
    }

private:
    ScriptedPeer server;
    irc::Connection connection{"Ana", "127.0.0.1", server.port, "", false, silentLog()};
    int inputs = 0;
};

/// The same, sent to the clan page of a whole client.
class ChatPanel final {
public:
    ChatPanel() {
        foundClan(player);
        // The connection reports what it refuses, and what the server complains of.
        player.expectError("irc error:");
        Http& http = player.service<Http>();
        ServerAddress address = http.server();
        address.chatPort = static_cast<std::uint16_t>(server.port);
        http.setServer(address);
        server.listen();
    }

    void take(std::string_view input) {
        clanchat& chat = player.get<clanchat>("clanChat");
        chat.closeChat();
        chat.GoChat();
        // It connects once the backend has handed it the player's chat secret.
        server.accept([this] { frame(); });
        server.write(fmt::format("{}\r\nPING :end-of-input\r\n", input));
        // Being thrown off the server ends the connection, and then nothing is answered.
        std::string answers;
        const auto answered = [&] {
            frame();
            answers += server.readUntil("");
            return answers.find("end-of-input") != answers.npos || input.find("KILL") != input.npos;
        };
        require(eventually(answered), "the client still answers");
        frame();
    }

private:
    /// A server's refusal is logged as an error without a text.
    void frame() {
        try {
            harness.frame();
        } catch (const DriveError& error) {
            if (!std::string_view(error.what()).ends_with("logged: ")) throw;
        }
    }

    ScriptedPeer server;
    Harness harness;
    Player& player = signUp(harness, "Ana");
};

class MarkUp final {
public:
    void take(std::string_view text) {
        const TextLayout layout = layOutText(app.service<Font>(), text, {.smallest = 20}, {300, 100});
        require(std::isfinite(layout.extent.x + layout.extent.y), "a text has a size");
        for (const auto& glyph : layout.glyphs) require(glyph.offset < text.size(), "a glyph comes from the text");

        const auto plain = readLetters(text, false);
        const auto quoted = readLetters(literally(text), true);
        const auto same = [](const auto& one, const auto& other) {
            return one.letter == other.letter && !other.bold && !other.italic && !other.hasColor;
        };
        require(std::ranges::equal(plain, quoted, same), "quoted text shows as it was written");
    }

private:
    Application app{openContent(), silentLog(), 1};
};

}  // namespace

Target chatLines() {
    return targetOf<ChatLines>();
}

Target chatPanel() {
    return targetOf<ChatPanel>();
}

Target markUp() {
    return targetOf<MarkUp>();
}

}  // namespace korvane::fuzz
