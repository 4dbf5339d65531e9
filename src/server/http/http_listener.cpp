#include "server/http/http_listener.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>

#include "platform/wire/device_credential.h"
#include "server/limits.h"

namespace korvane::server {

/// Counts the connections of each address, to say when one reaches its limit: the daemon itself refuses in silence.
class ConnectionsByAddress {
public:
    explicit ConnectionsByAddress(const Log& log) : log(log) {}

    void opened(const std::string& address) {
        const std::scoped_lock lock(mutex);
        if (++open[address] != limits::httpConnectionsPerAddress) return;
        log.warning("http cap " + address, "Refusing further connections from {}: it holds {} at once", address,
                    limits::httpConnectionsPerAddress);
    }
    void closed(const std::string& address) {
        const std::scoped_lock lock(mutex);
        if (const auto found = open.find(address); found != open.end() && --found->second == 0) open.erase(found);
    }

private:
    QuietLog log;
    std::mutex mutex;
    std::map<std::string, unsigned> open;
};

namespace {

constexpr unsigned threadCount = 4;

using Clock = std::chrono::steady_clock;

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
    const std::string address = addressOf(connection);
    return send(connection, static_cast<const Router*>(router)->answer(
                                {method, path, credentialOf(connection), incoming.body, address}));
}

void forget(void*, MHD_Connection*, void** requestState, MHD_RequestTerminationCode) {
    delete static_cast<Incoming*>(std::exchange(*requestState, nullptr));
}

void notice(void* addresses, MHD_Connection* connection, void** connectionState, MHD_ConnectionNotificationCode code) {
    auto& counts = *static_cast<ConnectionsByAddress*>(addresses);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto* address = new std::string(addressOf(connection));
        *connectionState = address;
        counts.opened(*address);
    } else if (const auto* address = static_cast<std::string*>(std::exchange(*connectionState, nullptr))) {
        counts.closed(*address);
        delete address;
    }
}

}  // namespace

HttpListener::HttpListener(const std::string& address, std::uint16_t port, const Router& router, const Log& log)
    : addresses(std::make_unique<ConnectionsByAddress>(log)) {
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
                              MHD_OPTION_NOTIFY_COMPLETED, forget, nullptr,
                              MHD_OPTION_NOTIFY_CONNECTION, notice, addresses.get(),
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
