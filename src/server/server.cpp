/*
 * Assembles one running server and translates its start into a `Result`. The members of `Services`
 * are built in declaration order, later ones taking references to earlier ones, and the
 * constructor body then writes back the ports really bound, starts chat if asked and announces the
 * finished address. HTTP requests pass through one router to the backend, the games service and
 * the social network, which work on the same database. Notices connect changes with the parts that
 * must react: the lobby topic wakes the relay, the chat topic makes the gate look at a player
 * again. The methods of `Server` reach into these parts directly.
 */
#include "server/server.h"

#include <array>
#include <climits>

#include <fmt/format.h>
#include <unistd.h>

#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/chat/chat_gate.h"
#include "server/chat/chat_server.h"
#include "server/http/http_listener.h"
#include "server/match/match_server.h"
#include "server/relay/relay_server.h"
#include "server/secrets/tokens.h"
#include "server/services/chat_network.h"
#include "server/services/games_service.h"
#include "server/services/match_account_store.h"
#include "server/services/shared_lobby.h"
#include "server/services/social_network.h"
#include "server/store/folder_lock.h"
#include "server/store/notices.h"
#include "server/store/shared_secret.h"

namespace korvane::server {
namespace {

// At five bits a character from the default alphabet, 26 characters carry 130 bits and the 52 of a
// key carry 260.
constexpr int chatPasswordLength = 26;
constexpr int chatKeyLength = 52;
/// After the ports of `ServerAddress::at`: where the chat server meets those of other servers.
constexpr std::uint16_t chatLinkPortOffset = 3;
constexpr std::string_view chatTopic = "chat";
constexpr std::string_view lobbyTopic = "lobby";

}  // namespace

/// They start in the order of the members and stop in reverse, so those that listen come last.
/// One that cannot start throws, with one line that says why.
struct Server::Services {
    Services(const ServerOptions& options, const Log& log)
        : held(options.dataFolder),
          address(options.formerAddress.value_or(ServerAddress::at(options.listenAddress, options.port))),
          clock(options.clockStandsStill),
          database(options.dataFolder, options.databaseUrl),
          notices(database, log),
          matches(database, log),
          backend(database, clock, matches, options.content, options.seed, chatKeyOf(database, options.dataFolder)),
          games(database, backend.settings()),
          router(allRoutes(log)),
          http(address.host, address.httpPort, router, log),
          lobby(lobbyOf(database, log, notices)),
          relay(address.host, address.roomPort, log, std::bind_front(&MatchLog::matched, &matches),
                lobby ? &*lobby : nullptr),
          prototype(address.host, address.matchPort, matchAccountsIn(database, options.dataFolder / "match-accounts"),
                    log) {
        // The ports passed to the constructors may be 0, which lets the system choose, so the real
        // ones are read back before anything below tells them to others.
        address.httpPort = http.port();
        address.roomPort = relay.port();
        address.matchPort = prototype.port();
        // The lobby is built before the relay, which takes a pointer to it, so it can learn the
        // room port only here.
        if (lobby) {
            lobby->settle(fmt::format("{}:{}", publicHostOf(options), address.roomPort));
            // The note carries no content: it only wakes the relay, so its text is ignored.
            notices.listen(std::string(lobbyTopic), [this](std::string_view) { relay.wakeUp(); });
        }
        if (options.withChat) startChat(options, log);
        // Comes last because `startChat` still changes `address.chatPort`.
        held.announce(address);
    }
    ~Services() {
        // The members are destroyed after this body, the gate first and the notices much later. A
        // note that came in between would call a gate or a relay that is already gone.
        notices.silence();
        // Empty functions replace the callbacks that `startChat` registered, which capture this
        // object.
        backend.chat().onLeave({});
        backend.chat().onLogin({});
    }

    /// Players reach the IRC server only through the gate, which alone knows its password. On a database that other
    /// servers may share, the IRC server links with theirs into one network.
    void startChat(const ServerOptions& options, const Log& log) {
        // Drawn anew at each start and stored nowhere here: the chat server and the gate below get
        // the same value.
        const std::string password = randomText(chatPasswordLength);
        ChatServer::Options server{.password = password, .folder = options.dataFolder};
        if (!database.sharedUrl().empty()) {
            network.emplace(database, publicHostOf(options), log);
            server.listen = address.host;
            // Port 9000 gives 9003, while 0 has to stay 0, or the offset would turn the system's
            // choice into the fixed port 3.
            server.port = options.port == 0 ? 0 : static_cast<std::uint16_t>(options.port + chatLinkPortOffset);
            server.name = network->name();
            server.peers = network->peers();
            // The random text is only a candidate. What the transaction returns is used, since
            // servers can link only if they have the same password.
            server.linkPassword = database.transact(
                [](Sql& sql) { return sharedSecret(sql, "chat link password", randomText(chatKeyLength)); });
        }
        chat.emplace(std::move(server), log);
        // Possible only now that the chat server has its port. Until then the place holds port 0,
        // which servers that join meanwhile take as not yet ready to be linked to.
        if (network) network->announce(chat->port());

        ChatAccess& access = backend.chat();
        // Goes through the notices instead of calling this gate, because the player may be
        // connected to the gate of another server on the database.
        const auto recheckEverywhere = [this](std::string_view player) { notices.publish(chatTopic, player); };
        gate.emplace(ChatGate::Options{address.host, address.chatPort, chat->port(), password},
                     ChatGate::Accounts{std::bind_front(&ChatAccess::admit, &access),
                                        std::bind_front(&ChatAccess::clanOf, &access),
                                        std::bind_front(&ChatAccess::donate, &access), recheckEverywhere},
                     log);
        // The bound pointer leads into the optional `gate`, so the gate must exist first and must
        // not be emplaced again while the notices can still call it.
        notices.listen(std::string(chatTopic), std::bind_front(&ChatGate::recheck, &*gate));
        access.onLeave([recheckEverywhere](std::string_view player, std::string_view) { recheckEverywhere(player); });
        access.onLogin(recheckEverywhere);
        address.chatPort = gate->port();
    }

    /// One for every server of the database, so that a player's secret holds at any of them. The key that a server
    /// kept in its data folder before stays the key.
    static std::string chatKeyOf(Database& database, const Path& folder) {
        // A missing file and an empty one count alike: both lead to a new random candidate. The
        // caller must use the returned key, not the candidate, as the database may hold one
        // already.
        const auto kept = readFile(folder / "chat/key");
        const std::string candidate = kept && !kept->empty() ? *kept : randomText(chatKeyLength);
        return database.transact([&](Sql& sql) { return sharedSecret(sql, "chat key", candidate); });
    }

    /// Only on a database that other servers may share: with one server, its relay alone is the lobby.
    static std::optional<SharedLobby> lobbyOf(Database& database, const Log& log, Notices& notices) {
        if (database.sharedUrl().empty()) return std::nullopt;
        // Built in place inside the optional, so the lobby need not be movable. The callback
        // refers to `notices`, which is declared earlier and therefore outlives the lobby.
        return std::optional<SharedLobby>(std::in_place, database, log,
                                          [&notices] { notices.publish(lobbyTopic, ""); });
    }

    // Runs in the initializer of `router`, so it may use only members declared before that one:
    // `database`, `clock`, `backend` and `games` are ready by then.
    Router allRoutes(const Log& log) {
        Router routes(log);
        backend.addRoutes(routes);
        games.addRoutes(routes);
        addSocialNetworkRoutes(routes, database, clock);
        return routes;
    }

    FolderLock held;  ///< Before anything opens a file in the folder.
    // Starts as the address asked for and ends as the one really bound.
    ServerAddress address;
    Clock clock;
    Database database;
    Notices notices;  ///< Silenced first, so that no note comes in while the others end.
    MatchLog matches;
    Backend backend;
    GamesService games;
    Router router;
    HttpListener http;
    // Has to stay above `relay`, which holds a plain pointer to its content.
    std::optional<SharedLobby> lobby;
    RelayServer relay;
    MatchServer prototype;
    // Above `chat`, so that the place in the network is given up only after the chat server that
    // bears its name has ended.
    std::optional<ChatNetwork> network;
    std::optional<ChatServer> chat;
    std::optional<ChatGate> gate;
};

std::string publicHostOf(const ServerOptions& options) {
    if (!options.publicHost.empty()) return options.publicHost;
    if (options.listenAddress != "0.0.0.0") return options.listenAddress;
    // Zeroed and one longer than the longest name, so the text is terminated even at full length.
    std::array<char, HOST_NAME_MAX + 1> name{};
    return ::gethostname(name.data(), name.size()) == 0 ? std::string(name.data()) : options.listenAddress;
}

Result<std::unique_ptr<Server>> Server::start(const ServerOptions& options, const Log& log) {
    try {
        // `std::make_unique` cannot reach the private constructor of `Server`. If a part throws,
        // those already built are destroyed before the handler below runs.
        return std::unique_ptr<Server>(new Server(std::make_unique<Services>(options, log)));
    } catch (const std::exception& failure) {
        return Failure{failure.what()};
    }
}

Server::Server(std::unique_ptr<Services> services) : services(std::move(services)) {}

// Defined here because the `unique_ptr` needs the complete `Services` to delete it, and the header
// only declares that type.
Server::~Server() = default;

const ServerAddress& Server::address() const {
    return services->address;
}

Clock& Server::clock() {
    return services->clock;
}

void Server::restartChat() {
    // Without `withChat` there is no chat server, and the call does nothing.
    if (services->chat) services->chat->restart();
}

Result<> Server::changeAccount(std::string_view name, const std::function<void(Account&)>& change) {
    // Load, change and store share one transaction, so `change` runs inside it and should be
    // short. An unknown name returns before anything is written.
    return services->database.transact([&](Sql& sql) -> Result<> {
        auto account = loadAccount(sql, name);
        if (!account) return Failure{fmt::format("no player is named '{}'", name)};
        change(*account);
        // `change` may have assigned the field directly, so the value goes through its setter once
        // more before the account is stored.
        account->setTrophies(account->trophies);
        storeAccount(sql, *account);
        return {};
    });
}

std::optional<Account> Server::account(std::string_view name) {
    return services->database.transact([&](Sql& sql) { return loadAccount(sql, name); });
}

void Server::recordMatch(std::string_view deviceCredential, std::string_view otherDeviceCredential) {
    services->matches.matched(deviceCredential, otherDeviceCredential);
}

Result<> Server::setNextQuest(std::string_view code) {
    return services->database.transact([&](Sql& sql) -> Result<> {
        if (!services->backend.quests().turnTo(sql, code))
            return Failure{fmt::format("no quest has the code '{}'", code)};
        return {};
    });
}

}  // namespace korvane::server
