#include "server/server.h"

#include <fmt/format.h>

#include "rules/names.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/chat/chat_gate.h"
#include "server/chat/chat_server.h"
#include "server/http/http_listener.h"
#include "server/match/match_server.h"
#include "server/relay/relay_server.h"
#include "server/secrets/tokens.h"
#include "server/services/games_service.h"
#include "server/services/social_network.h"

namespace korvane::server {
namespace {

constexpr int chatPasswordLength = 26;
constexpr int chatKeyLength = 52;

}  // namespace

/// They start in the order of the members and stop in reverse, so those that listen come last.
/// One that cannot start throws, with one line that says why.
struct Server::Services {
    Services(const ServerOptions& options, const Log& log)
        : address(options.formerAddress.value_or(ServerAddress::at(options.listenAddress, options.port))),
          clock(options.clockStandsStill),
          database(options.dataFolder, options.databaseUrl),
          matches(database, log),
          backend(database, clock, matches, options.content, options.seed, chatKeyIn(options.dataFolder)),
          games(database, backend.settings()),
          router(allRoutes(log)),
          http(address.host, address.httpPort, router, log),
          relay(address.host, address.roomPort, log, std::bind_front(&MatchLog::matched, &matches)),
          prototype(address.host, address.matchPort, options.dataFolder, log) {
        address.httpPort = http.port();
        address.roomPort = relay.port();
        address.matchPort = prototype.port();
        if (options.withChat) startChat(options.dataFolder, log);
    }
    ~Services() { backend.chat().onLeave({}); }

    /// Players reach the IRC server only through the gate, which alone knows its password.
    void startChat(const Path& folder, const Log& log) {
        const std::string password = randomText(chatPasswordLength);
        chat.emplace(ChatServer::Options{.password = password, .folder = folder}, log);
        ChatAccess& access = backend.chat();
        gate.emplace(ChatGate::Options{address.host, address.chatPort, chat->port(), password},
                     ChatGate::Accounts{std::bind_front(&ChatAccess::admit, &access),
                                        std::bind_front(&ChatAccess::clanOf, &access),
                                        std::bind_front(&ChatAccess::donate, &access)},
                     log);
        access.onLeave(std::bind_front(&ChatGate::expel, &*gate));
        address.chatPort = gate->port();
    }

    /// Kept in the data folder, so that the chat secrets outlast a restart.
    static std::string chatKeyIn(const Path& folder) {
        const Path file = folder / "chat/key";
        if (auto key = readFile(file); key && !key->empty()) return std::move(*key);
        std::string key = randomText(chatKeyLength);
        if (const auto written = writeFileAtomically(file, key); !written) throw std::runtime_error(written.error());
        return key;
    }

    Router allRoutes(const Log& log) {
        Router routes(log);
        backend.addRoutes(routes);
        games.addRoutes(routes);
        addSocialNetworkRoutes(routes, database, clock);
        return routes;
    }

    ServerAddress address;
    Clock clock;
    Database database;
    MatchLog matches;
    Backend backend;
    GamesService games;
    Router router;
    HttpListener http;
    RelayServer relay;
    MatchServer prototype;
    std::optional<ChatServer> chat;
    std::optional<ChatGate> gate;
};

Result<std::unique_ptr<Server>> Server::start(const ServerOptions& options, const Log& log) {
    try {
        return std::unique_ptr<Server>(new Server(std::make_unique<Services>(options, log)));
    } catch (const std::exception& failure) {
        return Failure{failure.what()};
    }
}

Server::Server(std::unique_ptr<Services> services) : services(std::move(services)) {}

Server::~Server() = default;

const ServerAddress& Server::address() const {
    return services->address;
}

Clock& Server::clock() {
    return services->clock;
}

void Server::restartChat() {
    if (services->chat) services->chat->restart();
}

Result<> Server::createAccount(std::string_view name, std::string_view deviceCredential) {
    if (!rules::isPlayerName(name)) return Failure{fmt::format("'{}' breaks the rule for names", name)};
    const Account account = Account::open(std::string(name), services->backend.catalogue());
    return services->database.transact([&](Sql& sql) -> Result<> {
        if (loadAccount(sql, name)) return Failure{fmt::format("the name '{}' is taken", name)};
        storeAccount(sql, account);
        admitDevice(sql, account, hashOf(deviceCredential));
        return {};
    });
}

Result<> Server::changeAccount(std::string_view name, const std::function<void(Account&)>& change) {
    return services->database.transact([&](Sql& sql) -> Result<> {
        auto account = loadAccount(sql, name);
        if (!account) return Failure{fmt::format("no player is named '{}'", name)};
        change(*account);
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
