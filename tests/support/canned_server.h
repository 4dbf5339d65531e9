#pragma once

#include <string>

#include <fmt/format.h>

#include "platform/http/http.h"
#include "platform/tcp/tcp.h"

namespace korvane {

/// Takes the backend's place for as long as it lives, and answers everything with one text that no real one would send.
class CannedServer {
public:
    CannedServer(Http& http, const std::string& reply) : http(http), real(http.server()) {
        const std::string answer = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", reply.size(), reply);
        server.start({.received =
                          [this, answer](TcpServer::PeerId peer, std::string_view block) {
                              if (block.starts_with("POST ") || block.starts_with("GET ")) server.send(peer, answer);
                          },
                      .left = [](TcpServer::PeerId) {}});
        http.setServer({.host = "127.0.0.1", .httpPort = server.port()});
    }
    ~CannedServer() { http.setServer(real); }

private:
    Http& http;
    ServerAddress real;
    TcpServer server{"127.0.0.1", 0};
};

}  // namespace korvane
