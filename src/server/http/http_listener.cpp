#include "server/http/http_listener.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include "platform/wire/device_credential.h"
#include "server/limits.h"

namespace korvane::server {

using Clock = std::chrono::steady_clock;

/// Counts the connections of each address and of all, to say when either reaches its limit: the daemon itself refuses
/// in silence. It also ends a connection whose request is not whole within the deadline, which the daemon, knowing
/// only a limit on silence, leaves open to one that sends a byte now and then.
class HttpConnections {
public:
    HttpConnections(const Log& log, unsigned most, const Router& router)
        : log(log), most(most), router(router), sweeper([this](const std::stop_token& stop) { endOverdue(stop); }) {}

    struct Open {
        std::string address;
        int socket = -1;
        Clock::time_point since = Clock::now();  ///< Its first byte, or the answer to the last request before.
        /// A request that is whole is the handlers' to answer, however long they take.
        std::atomic<bool> whole = false;
        bool ended = false;
    };

    Open& opened(MHD_Connection* connection, const std::string& address, int socket) {
        const std::scoped_lock lock(mutex);
        Open& added = open.try_emplace(connection).first->second;
        added.address = address;
        added.socket = socket;
        if (++ofAddress[address] == limits::httpConnectionsPerAddress) {
            log.warning("http cap " + address, "Refusing further connections from {}: it holds {} at once", address,
                        limits::httpConnectionsPerAddress);
        }
        if (open.size() == most) log.warning("http full", "Refusing further connections: HTTP holds {} at once", most);
        return added;
    }
    void closed(MHD_Connection* connection) {
        const std::scoped_lock lock(mutex);
        const auto found = open.find(connection);
        if (found == open.end()) return;
        if (const auto count = ofAddress.find(found->second.address);
            count != ofAddress.end() && --count->second == 0) {
            ofAddress.erase(count);
        }
        open.erase(found);
    }
    /// The next request on the connection has a deadline of its own.
    void answered(MHD_Connection* connection) {
        const std::scoped_lock lock(mutex);
        if (const auto found = open.find(connection); found != open.end()) {
            found->second.since = Clock::now();
            found->second.whole = false;
        }
    }

private:
    /// Shutting the socket down lets the daemon find it ended and close it. The daemon tells of a closed connection
    /// before it gives its descriptor back, so no descriptor here can belong to another connection by then.
    void endOverdue(const std::stop_token& stop) {
        std::mutex sleeping;
        std::condition_variable_any woken;
        while (true) {
            {
                std::unique_lock lock(sleeping);
                if (woken.wait_for(lock, stop, sweepInterval, [] { return false; }) || stop.stop_requested()) return;
            }
            log.flush();
            router.flushLog();
            const auto now = Clock::now();
            const std::scoped_lock lock(mutex);
            for (auto& [connection, state] : open) {
                if (state.ended || state.whole || now - state.since <= limits::httpRequestDeadline) continue;
                state.ended = true;
                ::shutdown(state.socket, SHUT_RDWR);
                log.warning("http slow " + state.address,
                            "Ended a connection from {}: its request was not whole within {} s", state.address,
                            limits::httpRequestDeadline.count());
            }
        }
    }

    static constexpr auto sweepInterval = std::chrono::milliseconds(500);

    QuietLog log;
    const std::size_t most;
    const Router& router;
    std::mutex mutex;
    std::map<std::string, unsigned> ofAddress;
    std::unordered_map<MHD_Connection*, Open> open;
    std::jthread sweeper;  ///< Last, so that it stops before the rest goes.
};

namespace {

constexpr unsigned threadCount = 4;

/// What is known of a request while it comes in.
struct Incoming {
    Clock::time_point began = Clock::now();
    bool headersRead = false;
    std::string body;
};

sockaddr_in resolve(const std::string& address, std::uint16_t port) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) {
        throw std::runtime_error(fmt::format("cannot listen on '{}': it is no IPv4 address", address));
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    return *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
}

std::string addressOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr || info->client_addr->sa_family != AF_INET) return "";
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto& inet = *reinterpret_cast<const sockaddr_in*>(info->client_addr);
    return inet_ntop(AF_INET, &inet.sin_addr, text.data(), text.size()) != nullptr ? text.data() : "";
}

std::string_view credentialOf(MHD_Connection* connection) {
    const std::string header(wire::deviceCredentialHeader);
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, header.c_str());
    return value != nullptr ? value : "";
}

MHD_Result send(MHD_Connection* connection, Response response) {
    MHD_Response* sent =
        MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    if (sent == nullptr) return MHD_NO;
    MHD_add_response_header(sent, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType);
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), sent);
    MHD_destroy_response(sent);
    return queued;
}

/// Called as soon as the first line of a request has come.
void* begin(void*, const char*, MHD_Connection*) {
    return new Incoming;
}

/// Called once with the headers, once for each piece of the body, and once more when the request is complete.
MHD_Result receive(void* router, MHD_Connection* connection, const char* path, const char* method, const char*,
                   const char* piece, std::size_t* pieceSize, void** requestState) {
    if (*requestState == nullptr) *requestState = new Incoming;
    Incoming& incoming = *static_cast<Incoming*>(*requestState);
    // Ends the connection: whoever sends so slowly is not waiting for an answer.
    if (Clock::now() - incoming.began > limits::httpRequestDeadline) return MHD_NO;
    if (!std::exchange(incoming.headersRead, true)) return MHD_YES;
    if (*pieceSize > 0) {
        // What comes after the limit is read but not kept, so that the sender is still there to hear the refusal.
        if (incoming.body.size() <= Router::largestBody) incoming.body.append(piece, *pieceSize);
        *pieceSize = 0;
        return MHD_YES;
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info != nullptr && info->socket_context != nullptr)
        static_cast<HttpConnections::Open*>(info->socket_context)->whole = true;
    const std::string address = addressOf(connection);
    return send(connection, static_cast<const Router*>(router)->answer(
                                {method, path, credentialOf(connection), incoming.body, address}));
}

void forget(void* connections, MHD_Connection* connection, void** requestState, MHD_RequestTerminationCode) {
    delete static_cast<Incoming*>(std::exchange(*requestState, nullptr));
    static_cast<HttpConnections*>(connections)->answered(connection);
}

void notice(void* connections, MHD_Connection* connection, void** connectionState,
            MHD_ConnectionNotificationCode code) {
    auto& all = *static_cast<HttpConnections*>(connections);
    if (code != MHD_CONNECTION_NOTIFY_STARTED) {
        *connectionState = nullptr;
        return all.closed(connection);
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    *connectionState = &all.opened(connection, addressOf(connection), info != nullptr ? info->connect_fd : -1);
}

}  // namespace

HttpListener::HttpListener(const std::string& address, std::uint16_t port, const Router& router, const Log& log)
    : connections(
          std::make_unique<HttpConnections>(log, limits::httpConnectionsWithin(limits::descriptorLimit()), router)) {
    const sockaddr_in where = resolve(address, port);
    const unsigned mostConnections = limits::httpConnectionsWithin(limits::descriptorLimit());
    // clang-format off
    daemon = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC, port, nullptr, nullptr,
                              receive, const_cast<Router*>(&router),
                              MHD_OPTION_SOCK_ADDR, &where,
                              MHD_OPTION_THREAD_POOL_SIZE, threadCount,
                              MHD_OPTION_CONNECTION_LIMIT, mostConnections,
                              MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits::httpConnectionsPerAddress,
                              MHD_OPTION_CONNECTION_TIMEOUT, limits::httpSilenceSeconds,
                              MHD_OPTION_URI_LOG_CALLBACK, begin, nullptr,
                              MHD_OPTION_NOTIFY_COMPLETED, forget, connections.get(),
                              MHD_OPTION_NOTIFY_CONNECTION, notice, connections.get(),
                              MHD_OPTION_END);
    // clang-format on
    if (daemon == nullptr) {
        const int reason = errno;
        throw std::system_error(reason, std::generic_category(), fmt::format("cannot listen on {}:{}", address, port));
    }
    boundPort = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    log.info("HTTP holds at most {} connections, {} from one address", mostConnections,
             limits::httpConnectionsPerAddress);
}

HttpListener::~HttpListener() {
    MHD_stop_daemon(daemon);
}

}  // namespace korvane::server
