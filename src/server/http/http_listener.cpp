#include "server/http/http_listener.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>

#include "platform/wire/device_credential.h"

namespace korvane::server {
namespace {

constexpr unsigned threadCount = 4;
constexpr unsigned mostConnections = 16384;
constexpr unsigned idleSeconds = 120;

sockaddr_in resolve(const std::string& address, std::uint16_t port) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) {
        throw std::runtime_error(fmt::format("cannot listen on '{}': it is no IPv4 address", address));
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    return *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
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

/// Called once with the headers, once for each piece of the body, and once more when the request is complete.
MHD_Result receive(void* router, MHD_Connection* connection, const char* path, const char* method, const char*,
                   const char* piece, std::size_t* pieceSize, void** requestState) {
    if (*requestState == nullptr) {
        *requestState = new std::string;
        return MHD_YES;
    }
    std::string& body = *static_cast<std::string*>(*requestState);
    if (*pieceSize > 0) {
        // What comes after the limit is read but not kept, so that the sender is still there to hear the refusal.
        if (body.size() <= Router::largestBody) body.append(piece, *pieceSize);
        *pieceSize = 0;
        return MHD_YES;
    }
    return send(connection, static_cast<const Router*>(router)->answer({method, path, credentialOf(connection), body}));
}

void forget(void*, MHD_Connection*, void** requestState, MHD_RequestTerminationCode) {
    delete static_cast<std::string*>(std::exchange(*requestState, nullptr));
}

}  // namespace

HttpListener::HttpListener(const std::string& address, std::uint16_t port, const Router& router) {
    const sockaddr_in where = resolve(address, port);
    // clang-format off
    daemon = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC, port, nullptr, nullptr,
                              receive, const_cast<Router*>(&router),
                              MHD_OPTION_SOCK_ADDR, &where,
                              MHD_OPTION_THREAD_POOL_SIZE, threadCount,
                              MHD_OPTION_CONNECTION_LIMIT, mostConnections,
                              MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds,
                              MHD_OPTION_NOTIFY_COMPLETED, forget, nullptr,
                              MHD_OPTION_END);
    // clang-format on
    if (daemon == nullptr) {
        const int reason = errno;
        throw std::system_error(reason, std::generic_category(), fmt::format("cannot listen on {}:{}", address, port));
    }
    boundPort = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
}

HttpListener::~HttpListener() {
    MHD_stop_daemon(daemon);
}

}  // namespace korvane::server
