#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "platform/wire/form.h"

namespace korvane::server {

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    Conflict = 409,
    TooLarge = 413,
    TooEarly = 425,
    TooManyRequests = 429,
    ServerError = 500,
    Unavailable = 503,
};

/// Thrown to answer with an error status. It undoes the transaction that it passes through.
/// The reason is logged, so it never quotes what the caller sent.
class Refusal final : public std::runtime_error {
public:
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    const Status status;
};

/// Both ends included.
struct Range {
    int lowest = 0;
    int highest = 0;
};

/// One request from outside. Asking for something that it lacks, or holds in the wrong shape, throws a `Refusal`.
class Request {
public:
    Request(wire::Form form, std::string_view deviceCredential, std::string pathNumber, std::string address = {});

    bool has(std::string_view field) const { return fields.contains(field); }
    const std::string& text(std::string_view field) const;
    /// `longest` counts characters.
    const std::string& text(std::string_view field, int longest) const;
    int whole(std::string_view field, Range range) const;
    std::int64_t bigWhole(std::string_view field) const;
    /// "True" or "False".
    bool truth(std::string_view field) const;
    /// The fields `prefix`0, `prefix`1 and so on, up to the first that is missing.
    std::vector<std::string> numbered(std::string_view prefix, int most) const;

    /// A form that this one carries, as if the same sender had posted it.
    Request inner(wire::Form form) const;

    bool hasDevice() const { return !deviceHash.empty(); }
    /// The hash of the sender's device credential.
    const std::string& device() const;
    /// The digits that stood for the `*` of the route.
    const std::string& pathNumber() const { return number; }
    /// The sender's IPv4 address, as in "127.0.0.1".
    const std::string& address() const { return sender; }

private:
    TextMap<std::string> fields;
    std::string deviceHash;
    std::string number;
    std::string sender;
};

[[noreturn]] void refuseField(std::string_view field, std::string_view problem);

}  // namespace korvane::server
