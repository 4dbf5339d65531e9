/*
 * Maps a path to a handler and turns the outcome into a response. `answer` reduces the path to a
 * pattern, finds its route, checks the method, and only then decodes the form and calls the
 * handler. What the form or the handler throws is caught there and becomes a status.
 */
#include "server/http/router.h"

#include <fmt/format.h>

#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

struct PathPattern {
    std::string pattern;
    std::string number;
};

PathPattern patternOf(std::string_view path) {
    std::vector<std::string> steps = split(path, '/');
    std::string number;
    for (std::string& step : steps) {
        // The search finds nothing wrong with an empty step either, so emptiness needs its own
        // test.
        const bool isNumber = !step.empty() && step.find_first_not_of(decimalDigits) == std::string::npos;
        if (isNumber) number = std::exchange(step, std::string("*"));
    }
    return {fmt::format("{}", fmt::join(steps, "/")), std::move(number)};
}

wire::Form formOf(std::string_view body) {
    // Checked before decoding: 32768 bytes pass, 32769 are refused.
    if (body.size() > Router::largestBody) throw Refusal(Status::TooLarge, "the form is too large");
    auto form = wire::decodeForm(body);
    if (!form) throw Refusal(Status::BadRequest, form.error());
    return std::move(*form);
}

}  // namespace

void Router::get(std::string path, const char* contentType, Handler handler) {
    // A path holds one route, so registering it again replaces the earlier one, even one for the
    // other method.
    routes[std::move(path)] = {"GET", contentType, std::move(handler)};
}

void Router::post(std::string path, const char* contentType, Handler handler) {
    routes[std::move(path)] = {"POST", contentType, std::move(handler)};
}

Response Router::answer(const RawRequest& raw) const {
    auto [pattern, number] = patternOf(raw.path);
    const auto found = routes.find(pattern);
    if (found == routes.end()) return {Status::NotFound, "nothing answers at this address"};
    const Route& route = found->second;
    if (raw.method != route.method) return {Status::MethodNotAllowed, fmt::format("expected {}", route.method)};

    try {
        const Request request(formOf(raw.body), raw.deviceCredential, std::move(number), std::string(raw.address));
        return {Status::Ok, route.handler(request), route.contentType};
    } catch (const Refusal& refusal) {
        // The line names the pattern, not the path, so requests that differ only in their number
        // share one log key.
        const std::string line = fmt::format("refused {}: {}", pattern, refusal.what());
        log.warning(line, "{}", line);
        return {refusal.status, refusal.what()};
    } catch (const std::exception& failure) {
        // The cause goes to the log alone; the caller gets a fixed text.
        const std::string line = fmt::format("{} failed: {}", pattern, failure.what());
        log.error(line, "{}", line);
        return {Status::ServerError, "the server failed"};
    }
}

}  // namespace korvane::server
