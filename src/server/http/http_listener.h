#pragma once

#include <cstdint>
#include <string>

#include "server/http/router.h"

struct MHD_Daemon;

namespace korvane::server {

/// Answers HTTP from a `Router`, on threads of its own, for as long as it lives.
class HttpListener {
public:
    /// Port 0 lets the system choose. Throws if the address cannot be listened on.
    HttpListener(const std::string& address, std::uint16_t port, const Router& router);
    /// Waits for the handlers that are running.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    std::uint16_t port() const { return boundPort; }

private:
    MHD_Daemon* daemon = nullptr;
    std::uint16_t boundPort = 0;
};

}  // namespace korvane::server
