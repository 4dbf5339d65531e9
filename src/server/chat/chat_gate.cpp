#include "server/chat/chat_gate.h"

#include <array>
#include <map>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

// Handlers pass between threads under Asio's own lock, and ThreadSanitizer cannot compile its extra fences.
#define ASIO_DISABLE_FENCED_BLOCK
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "base/text.h"
#include "platform/wire/chat_notices.h"
#include "rules/names.h"
#include "server/allowance.h"
#include "server/limits.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;
using Tcp = asio::ip::tcp;
using wire::chat::DonationNotice;
using wire::chat::donationStart;
using wire::chat::serverName;
constexpr std::string_view channelPrefixes = "#&+!";
/// A line that never ends is no client's.
constexpr std::size_t longestUnfinishedLine = 8192;
/// The chat server's own limit, without the line's end: it hangs up on a longer one.
constexpr std::size_t longestLine = 510;
/// The server may not yet have seen the player's earlier connection go.
constexpr int nickAttempts = 8;
constexpr auto nickRetryDelay = 250ms;
/// A donor's whispers that no gate has answered yet. A requester's gate answers each at once, so more are a flood.
constexpr std::size_t mostUnansweredDonations = 16;
/// One that has not registered by then never will.
constexpr auto registrationTime = 60s;
constexpr auto logFlushInterval = 5s;
/// Out of descriptors, the gate waits for some to be given back instead of asking again at once.
constexpr auto acceptRetryDelay = 100ms;

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) {
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    }
    return upper;
}

/// The first word of a line and the words after it; a colon starts a last word that may hold blanks.
struct Line {
    explicit Line(std::string_view text) {
        if (text.starts_with(':')) text = text.substr(std::min(text.find(' '), text.size()));
        text = trim(text);
        command = upperCase(text.substr(0, text.find(' ')));
        text = text.substr(std::min(text.find(' '), text.size()));
        while (!(text = trim(text)).empty()) {
            if (text.starts_with(':')) {
                words.emplace_back(text.substr(1));
                break;
            }
            words.emplace_back(text.substr(0, text.find(' ')));
            text = text.substr(std::min(text.find(' '), text.size()));
        }
    }
    std::string word(std::size_t at) const { return at < words.size() ? words[at] : ""; }

    std::string command;
    std::vector<std::string> words;
};

bool isChannel(std::string_view target) {
    return !target.empty() && channelPrefixes.find(target.front()) != std::string_view::npos;
}

void hangUp(Tcp::socket& socket) {
    std::error_code alreadyEnded;
    socket.shutdown(Tcp::socket::shutdown_both, alreadyEnded);
    socket.close(alreadyEnded);
}

}  // namespace

struct ChatGate::State {
    struct Session;

    State(Options chosen, Accounts accounts, Log log)
        : options(std::move(chosen)), accounts(std::move(accounts)), quiet(std::move(log)) {
        if (options.mostConnections == 0) {
            options.mostConnections = limits::chatConnectionsWithin(limits::descriptorLimit());
        }
    }

    void accept();
    /// Now and then, so that the log tells the end of a flood.
    void flushLogNow();
    /// Whether a connection from that address may be let in; the gate says once when it starts refusing one.
    bool mayOpen(const std::string& address);
    void closeOthersOf(const Session& session);
    /// What `ask` of the accounts answers, or nothing if they failed: the gate says so and refuses that one line.
    template <class Ask>
    std::optional<std::invoke_result_t<Ask, Accounts&>> fromAccounts(Ask ask);
    /// Whether the player may send another line now.
    bool paced(std::string_view player);

    Options options;
    Accounts accounts;
    QuietLog quiet;  ///< For what any connection can make it say.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> alive = asio::make_work_guard(io);
    Tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    asio::steady_timer logFlush{io};
    std::map<std::uint64_t, std::shared_ptr<Session>> sessions;
    std::map<std::string, std::size_t> sessionsOfAddress;
    /// By player rather than by connection, so that connecting again starts no new pace.
    AllowanceByAddress lines{limits::chatLinesPerSecondPerPlayer, limits::chatLineSaving};
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::uint64_t lastId = 0;
    std::jthread thread;
};

/// One player's connection, and the gate's own connection to the server on the player's behalf.
struct ChatGate::State::Session : std::enable_shared_from_this<Session> {
    Session(State& gate, std::uint64_t id, Tcp::socket socket, std::string address)
        : gate(gate), id(id), address(std::move(address)), player(std::move(socket)), server(gate.io), retry(gate.io) {}

    void start() {
        retry.expires_after(registrationTime);
        retry.async_wait([self = shared_from_this()](std::error_code cancelled) {
            if (!cancelled && self->name.empty()) self->close();
        });
        readPlayer();
    }

    void close() {
        if (std::exchange(closed, true)) return;
        hangUp(player);
        hangUp(server);
        retry.cancel();
        if (const auto found = gate.sessionsOfAddress.find(address); found != gate.sessionsOfAddress.end()) {
            if (--found->second == 0) gate.sessionsOfAddress.erase(found);
        }
        gate.sessions.erase(id);
    }

    void readPlayer() {
        player.async_read_some(asio::buffer(fromPlayer),
                               [self = shared_from_this()](std::error_code error, auto count) {
                                   if (error) return self->close();
                                   self->playerText.append(self->fromPlayer.data(), count);
                                   std::size_t end = 0;
                                   while (!self->closed && (end = self->playerText.find('\n')) != std::string::npos) {
                                       std::string line = self->playerText.substr(0, end);
                                       self->playerText.erase(0, end + 1);
                                       if (line.ends_with('\r')) line.pop_back();
                                       self->fromPlayerLine(line);
                                   }
                                   if (self->playerText.size() > longestUnfinishedLine) self->close();
                                   if (!self->closed) self->readPlayer();
                               });
    }

    void readServer() {
        server.async_read_some(asio::buffer(fromServer),
                               [self = shared_from_this()](std::error_code error, auto count) {
                                   if (error) return self->close();
                                   self->serverText.append(self->fromServer.data(), count);
                                   std::size_t end = 0;
                                   while (!self->closed && (end = self->serverText.find('\n')) != std::string::npos) {
                                       const std::string line = self->serverText.substr(0, end + 1);
                                       self->serverText.erase(0, end + 1);
                                       self->fromServerLine(line);
                                   }
                                   if (!self->closed) self->readServer();
                               });
    }

    // What the player says.

    void fromPlayerLine(std::string_view text) {
        // The server ends a line at a lone carriage return too, and at a NUL drops the rest: either would let a
        // second command past the gate.
        if (text.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) {
            return reply("417", ":A line holds one command");
        }
        if (text.size() > longestLine) return reply("417", ":Input line was too long");
        const Line line(text);
        if (line.command.empty()) return;
        if (name.empty()) return register_(line);
        // Pings reach only the server and come back only to the sender, and leaving is always allowed.
        static constexpr std::array unpaced{"PING", "PONG", "QUIT"};
        if (std::ranges::find(unpaced, line.command) == unpaced.end() && !gate.paced(name)) {
            return reply("263", line.command + " :Too many lines at once; wait a moment");
        }
        if (!welcomed) return hold(text);
        handle(line, text);
    }

    void handle(const Line& line, std::string_view text) {
        if (line.command == "NICK") return reply("484", ":A player's nick is the player's name");
        if (line.command == "JOIN") return join(line);
        if (line.command == "PRIVMSG" || line.command == "NOTICE") return message(line);
        if (line.command == "MODE") return mode(line, text);
        if (line.command == "TOPIC" && line.words.size() > 1) return reply("482", line.word(0) + " :Topics stay");
        static constexpr std::array relayed{"PING", "PONG",  "QUIT",  "PART",  "AWAY",    "ISON",
                                            "WHO",  "WHOIS", "NAMES", "TOPIC", "USERHOST"};
        if (std::ranges::find(relayed, line.command) != relayed.end()) return toServer(withoutPrefix(text));
        reply("421", line.command + " :Not offered here");
    }

    void register_(const Line& line) {
        if (line.command == "QUIT") return close();
        if (line.command == "PASS") password = line.word(0);
        if (line.command == "NICK") nick = line.word(0);
        if (line.command == "USER" && line.words.size() >= 4) {
            user = fmt::format("USER {} {} {} :{}", line.words[0], line.words[1], line.words[2], line.words[3]);
        }
        if (nick.empty() || user.empty()) return;

        const auto asked = gate.fromAccounts([&](Accounts& accounts) { return accounts.admit(nick, password); });
        secret = std::exchange(password, {});
        if (!asked) {
            toPlayer("ERROR :Closing link: the chat is busy, try again soon\r\n");
            return close();
        }
        const auto& admitted = *asked;
        if (!admitted) {
            gate.quiet.warning("chat secret",
                               "The chat turned away a connection without the secret of the player "
                               "that it named");
            toPlayer(fmt::format(":{} 464 {} :Password incorrect\r\nERROR :Closing link: no such player\r\n",
                                 serverName, nick));
            return close();
        }
        name = *admitted;
        retry.cancel();
        gate.closeOthersOf(*this);
        connectToServer();
    }

    /// Lines that come before the server has welcomed the player go to it after the welcome, as they came.
    void hold(std::string_view text) {
        if (held.size() == limits::chatLinesHeldBeforeWelcome) {
            return reply("263", Line(text).command + " :Too many lines before the welcome");
        }
        held.emplace_back(text);
    }

    void join(const Line& line) {
        if (line.word(0) == "0") return toServer("JOIN 0");
        if (!askClan()) return reply("437", line.word(0) + " :The chat is busy, try again soon");
        const rules::ClanChannels channels = rules::clanChannels(*clan);
        std::vector<std::string> admitted;
        for (const std::string& channel : split(line.word(0), ',')) {
            if (channels.has(channel)) {
                admitted.push_back(channel);
            } else {
                reply("474", channel + " :Only the clan's members may join");
            }
        }
        if (!admitted.empty()) toServer(fmt::format("JOIN {}", fmt::join(admitted, ",")));
    }

    /// False if the accounts could not say.
    bool askClan() {
        const auto asked = gate.fromAccounts([&](Accounts& accounts) { return accounts.clanOf(name); });
        if (asked) clan = *asked;
        return asked.has_value();
    }

    void message(const Line& line) {
        const std::string text = line.word(1);
        if (!clan && !askClan()) return reply("404", line.word(0) + " :Not sent: the chat is busy, try again soon");
        // What a gate says of a donation goes from gate to gate over the network, so no player may say it.
        const bool forged = line.command == "NOTICE" && wire::chat::parseDonationNotice(text).has_value();
        const rules::ClanChannels channels = rules::clanChannels(*clan);
        for (const std::string& target : split(line.word(0), ',')) {
            const bool sent = isChannel(target)                ? channels.has(target) && whisper(line, target)
                              : forged                         ? false
                              : isDonation(line.command, text) ? donate(target, text.substr(donationStart.size()))
                                                               : whisper(line, target);
            if (!sent) reply("404", target + " :Not sent");
        }
    }

    bool whisper(const Line& line, std::string_view target) {
        toServer(fmt::format("{} {} :{}", line.command, target, line.word(1)));
        return true;
    }

    static bool isDonation(std::string_view command, std::string_view text) {
        return command == "PRIVMSG" && text.starts_with(donationStart);
    }

    /// Sends the donation on uncounted: the gate of the requester, on whichever server, counts it when it arrives and
    /// tells the donor, who pays only for one that the requester has. If it reaches nobody, the server says so and
    /// the donor hears that the requester is away. False for a malformed one.
    bool donate(const std::string& requester, std::string_view card) {
        if (card.empty() || card.find_first_of(", ") != std::string_view::npos) return false;
        if (unanswered.size() >= mostUnansweredDonations) return false;
        unanswered.push_back({lowerCase(requester), std::string(card)});
        toServer(fmt::format("PRIVMSG {} :{}{}", requester, donationStart, card));
        return true;
    }

    /// A donation that has arrived from `donor`. This session counts it only if it is still the requester's latest,
    /// since a stale one's player could never save the copy.
    void received(std::string_view donor, const std::string& card, std::string_view text) {
        using enum DonationNotice::Outcome;
        if (donor.empty()) return;
        const auto current = isCurrent();
        const auto outcome =
            current != true ? current.has_value() ? away : busy
                            : gate.fromAccounts([&](Accounts& accounts) { return accounts.donate(donor, name, card); })
                                  .value_or(busy);
        if (outcome == given) toPlayer(text);
        toServer(fmt::format("NOTICE {} :{}", donor, wire::chat::noticeText({card, name, outcome})));
        if (current == false) endAsStale();
    }

    /// Whether the secret that admitted this session is still the player's; nothing if the accounts cannot say.
    std::optional<bool> isCurrent() {
        return gate.fromAccounts([&](Accounts& accounts) { return accounts.admit(name, secret).has_value(); });
    }

    /// The gate's answer to one of this player's donations, from whichever gate the requester is at.
    void answered(const DonationNotice& outcome) {
        const auto found = std::ranges::find(unanswered, std::pair{lowerCase(outcome.requester), outcome.card});
        if (found == unanswered.end()) return;
        unanswered.erase(found);
        notice(outcome);
    }

    /// The server's "no such nick" for the requester of an unanswered donation.
    bool reachedNobody(std::string_view requester) {
        const auto found =
            std::ranges::find(unanswered, lowerCase(requester), &std::pair<std::string, std::string>::first);
        if (found == unanswered.end()) return false;
        notice({found->second, std::string(requester), DonationNotice::Outcome::away});
        unanswered.erase(found);
        return true;
    }

    /// A session that the accounts cannot vouch for now ends as well: its client comes back once they can.
    void recheck() {
        if (name.empty() || closed) return;
        if (isCurrent() != true) return endAsStale();
        if (!clan || clan->empty()) return;
        const auto now = gate.fromAccounts([&](Accounts& accounts) { return accounts.clanOf(name); });
        if (now && lowerCase(*now) == lowerCase(*clan)) return;
        toServer(fmt::format("PART {} :Left the clan", fmt::join(rules::clanChannels(*clan).all(), ",")));
        clan.reset();
    }

    void endAsStale() {
        toPlayer("ERROR :Closing link: logged in elsewhere\r\n");
        toServer("QUIT :Logged in elsewhere");
        close();
    }

    void notice(const DonationNotice& outcome) {
        toPlayer(fmt::format(":{} NOTICE {} :{}\r\n", serverName, name, wire::chat::noticeText(outcome)));
    }

    /// A player may ask about modes and set the own user modes, but no channel's.
    void mode(const Line& line, std::string_view text) {
        if (lowerCase(line.word(0)) == lowerCase(name) || line.words.size() == 1) return toServer(withoutPrefix(text));
        reply("482", line.word(0) + " :The clan's channels keep their modes");
    }

    void reply(std::string_view code, std::string_view rest) {
        toPlayer(fmt::format(":{} {} {} {}\r\n", serverName, code, name.empty() ? "*" : name, rest));
    }

    static std::string withoutPrefix(std::string_view text) {
        if (text.starts_with(':')) text = trim(text.substr(std::min(text.find(' '), text.size())));
        return std::string(text);
    }

    // What the server says.

    void connectToServer() {
        const Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), gate.options.serverPort);
        server.async_connect(endpoint, [self = shared_from_this()](std::error_code error) {
            if (self->closed) return;
            std::error_code ignored;
            if (!error) self->server.set_option(Tcp::no_delay(true), ignored);
            if (error) {
                self->toPlayer("ERROR :Closing link: the chat is away\r\n");
                return self->close();
            }
            self->toServer(fmt::format("PASS {}", self->gate.options.serverPassword));
            self->toServer("NICK " + self->name);
            self->toServer(self->user);
            self->readServer();
        });
    }

    void fromServerLine(std::string_view text) {
        const Line line(text);
        if (line.command == "001" && !welcomed) {
            welcomed = true;
            toPlayer(text);
            for (const std::string& early : std::exchange(held, {})) {
                if (!closed) handle(Line(early), early);
            }
            return;
        }
        if (line.command == "433" && !welcomed && nickAttempt == 0 && gate.accounts.heldElsewhere) {
            gate.fromAccounts([&](Accounts& accounts) {
                accounts.heldElsewhere(name);
                return true;
            });
        }
        if (line.command == "433" && !welcomed && ++nickAttempt < nickAttempts) {
            retry.expires_after(nickRetryDelay);
            retry.async_wait([self = shared_from_this()](std::error_code cancelled) {
                if (!cancelled && !self->closed) self->toServer("NICK " + self->name);
            });
            return;
        }
        const bool toMe = lowerCase(line.word(0)) == lowerCase(name);
        // Only gates say what became of a donation: the gate refuses a player's line that would.
        if (line.command == "NOTICE") {
            if (const auto outcome = wire::chat::parseDonationNotice(line.word(1))) {
                if (toMe) answered(*outcome);
                return;
            }
        }
        if (line.command == "401" && toMe && reachedNobody(line.word(1))) return;
        if (line.command == "PRIVMSG" && toMe && line.word(1).starts_with(donationStart)) {
            return received(senderOf(text), line.word(1).substr(donationStart.size()), text);
        }
        toPlayer(text);
    }

    static std::string_view senderOf(std::string_view text) {
        if (!text.starts_with(':')) return {};
        return text.substr(1, text.find_first_of("! ") - 1);
    }

    // Writing. A peer so far behind that the system takes no more has lost the connection.

    void toPlayer(std::string_view bytes) { write(player, bytes); }
    void toServer(std::string_view line) { write(server, std::string(line) + "\r\n"); }
    void write(Tcp::socket& socket, std::string_view bytes) {
        if (closed) return;
        std::error_code error;
        socket.non_blocking(true, error);
        if (!error) asio::write(socket, asio::buffer(bytes.data(), bytes.size()), error);
        if (error) close();
    }

    State& gate;
    const std::uint64_t id;
    const std::string address;  ///< The player's.
    Tcp::socket player;
    Tcp::socket server;
    asio::steady_timer retry;  ///< Of the registration, and then of the nick.
    std::array<char, 4096> fromPlayer{};
    std::array<char, 4096> fromServer{};
    std::string playerText, serverText;  ///< What has come of a line not yet ended.
    std::string password, nick, user;    ///< Until the player is admitted.
    std::vector<std::string> held;       ///< Until the server has welcomed the player.
    std::string name;                    ///< The admitted player's.
    std::string secret;                  ///< That admitted it, which a later login makes stale.
    /// The requester and card of each donation sent and not yet answered, oldest first.
    std::vector<std::pair<std::string, std::string>> unanswered;
    /// The player's clan as of the last join: the backend says when the player leaves it.
    std::optional<std::string> clan;
    bool welcomed = false;
    int nickAttempt = 0;
    bool closed = false;
};

void ChatGate::State::flushLogNow() {
    quiet.flush();
    logFlush.expires_after(logFlushInterval);
    logFlush.async_wait([this](std::error_code cancelled) {
        if (!cancelled) flushLogNow();
    });
}

void ChatGate::State::accept() {
    acceptor.async_accept([this](std::error_code error, Tcp::socket socket) {
        std::error_code ignored;
        const auto peer = error ? Tcp::endpoint() : socket.remote_endpoint(ignored);
        if (!error && mayOpen(peer.address().to_string())) {
            socket.set_option(Tcp::no_delay(true), ignored);
            auto session = std::make_shared<Session>(*this, ++lastId, std::move(socket), peer.address().to_string());
            sessions.emplace(lastId, session);
            ++sessionsOfAddress[session->address];
            session->start();
        } else if (!error) {
            hangUp(socket);
        }
        if (error == asio::error::operation_aborted) return;
        if (!error) return accept();
        acceptRetry.expires_after(acceptRetryDelay);
        acceptRetry.async_wait([this](std::error_code cancelled) {
            if (!cancelled) accept();
        });
    });
}

bool ChatGate::State::mayOpen(const std::string& address) {
    if (sessions.size() >= options.mostConnections) {
        quiet.warning("chat full", "Refusing further chat connections: the chat holds {} at once", sessions.size());
        return false;
    }
    const auto found = sessionsOfAddress.find(address);
    const std::size_t open = found == sessionsOfAddress.end() ? 0 : found->second;
    if (open < limits::chatConnectionsPerAddress) return true;
    quiet.warning("chat cap " + address, "Refusing further chat connections from {}: it holds {} at once", address,
                  open);
    return false;
}

template <class Ask>
std::optional<std::invoke_result_t<Ask, ChatGate::Accounts&>> ChatGate::State::fromAccounts(Ask ask) {
    try {
        return ask(accounts);
    } catch (const std::exception& failure) {
        quiet.warning("chat accounts", "The chat refused a line, since the accounts failed: {}", failure.what());
        return std::nullopt;
    }
}

bool ChatGate::State::paced(std::string_view player) {
    const std::chrono::duration<double> now = std::chrono::steady_clock::now() - started;
    if (lines.spend(lowerCase(player), 1, now)) return true;
    quiet.warning("chat pace " + lowerCase(player), "Refusing lines from {}: more than {} a second", player,
                  limits::chatLinesPerSecondPerPlayer);
    return false;
}

void ChatGate::State::closeOthersOf(const Session& session) {
    std::vector<std::shared_ptr<Session>> others;
    for (const auto& [id, other] : sessions) {
        if (id != session.id && other->name == session.name) others.push_back(other);
    }
    for (const auto& other : others) {
        other->toServer("QUIT :Connected again");
        other->close();
    }
}

ChatGate::ChatGate(Options options, Accounts accounts, Log log)
    : state(std::make_unique<State>(std::move(options), std::move(accounts), std::move(log))) {
    try {
        const auto found = Tcp::resolver(state->io).resolve(
            Tcp::v4(), state->options.listen, std::to_string(state->options.port), Tcp::resolver::passive);
        state->acceptor = Tcp::acceptor(state->io, found.begin()->endpoint());
        state->options.port = state->acceptor.local_endpoint().port();
    } catch (const std::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", state->options.listen, state->options.port,
                                             error.code().message()));
    }
    state->accept();
    state->flushLogNow();
    state->thread = std::jthread([&io = state->io] { io.run(); });
}

ChatGate::~ChatGate() {
    asio::post(state->io, [state = state.get()] {
        std::error_code ignored;
        state->acceptor.close(ignored);
        state->acceptRetry.cancel();
        state->logFlush.cancel();
        auto sessions = state->sessions;
        for (const auto& [id, session] : sessions) session->close();
        state->alive.reset();
    });
    state->thread.join();
}

std::uint16_t ChatGate::port() const {
    return state->options.port;
}

void ChatGate::recheck(std::string_view player) {
    asio::post(state->io, [state = state.get(), player = lowerCase(player)] {
        const auto sessions = state->sessions;
        for (const auto& [id, session] : sessions) {
            if (lowerCase(session->name) == player) session->recheck();
        }
    });
}

}  // namespace korvane::server
