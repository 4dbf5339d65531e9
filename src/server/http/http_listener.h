#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/log.h"
#include "server/http/router.h"

struct MHD_Daemon;

namespace korvane::server {

class HttpConnections;

/// Answers HTTP from a `Router`, on threads of its own, for as long as it lives. It holds no more connections than
/// the process's descriptor limit leaves room for, and only so many from one address (server/limits.h), and ends one
/// whose request is not whole within the deadline from its first byte.
class HttpListener {
public:
    /// Port 0 lets the system choose. Throws if the address cannot be listened on.
    HttpListener(const std::string& address, std::uint16_t port, const Router& router, const Log& log);
    /// Waits for the handlers that are running.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    std::uint16_t port() const { return boundPort; }

private:
    std::unique_ptr<HttpConnections> connections;
    MHD_Daemon* daemon = nullptr;
    std::uint16_t boundPort = 0;
};

}  // namespace korvane::server
