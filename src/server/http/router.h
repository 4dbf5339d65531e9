#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "base/text.h"
#include "server/http/request.h"

namespace korvane::server {

namespace content_type {
constexpr const char* plainText = "text/plain; charset=utf-8";
constexpr const char* json = "application/json";
constexpr const char* png = "image/png";
}  // namespace content_type

/// A request as it came off the wire.
struct RawRequest {
    std::string_view method;
    std::string_view path;  ///< Without the query.
    std::string_view deviceCredential;
    std::string_view body;
    std::string_view address;  ///< The sender's, as in "127.0.0.1".
};

struct Response {
    Status status = Status::Ok;
    std::string body;
    const char* contentType = content_type::plainText;
};

/// Which handler answers which path. It knows no socket; once filled, any number of threads may ask it.
class Router {
public:
    using Handler = std::function<std::string(const Request&)>;

    static constexpr std::size_t largestBody = 32 * 1024;

    explicit Router(Log log) : log(std::move(log)) {}

    /// A `*` between two slashes stands for any run of digits.
    void get(std::string path, const char* contentType, Handler handler);
    void post(std::string path, const char* contentType, Handler handler);

    /// Whatever goes wrong becomes an error status and a line in the log, which a flood of them cannot fill.
    Response answer(const RawRequest& raw) const;
    /// Tells what the log has held back for a whole period.
    void flushLog() const { log.flush(); }

private:
    struct Route {
        std::string_view method;
        const char* contentType;
        Handler handler;
    };

    QuietLog log;
    TextMap<Route> routes;
};

}  // namespace korvane::server
