/*
 * Turns a decoded form into fields that are looked up by name and checked as they are read. The
 * constructor refuses a doubled field and keeps just the hash of the device credential. The typed
 * readers all go through `text`, so a missing field is refused before its shape is looked at.
 */
#include "server/http/request.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/wire/device_credential.h"
#include "rules/words.h"
#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

// In UTF-8 the later bytes of a character are 10xxxxxx. "é" is C3 A9: C3 counts, A9 does not, so
// it is one character.
bool startsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

}  // namespace

Request::Request(wire::Form form, std::string_view deviceCredential, std::string pathNumber, std::string address)
    : number(std::move(pathNumber)), sender(std::move(address)) {
    // A credential that is too short counts as none, and `device` then answers Unauthorized.
    if (deviceCredential.size() >= wire::shortestDeviceCredential) deviceHash = hashOf(deviceCredential);
    fields.reserve(form.size());
    for (auto& field : form) {
        // The field goes unnamed because its name came from the caller, and reasons are logged.
        if (!fields.insert(std::move(field)).second) throw Refusal(Status::BadRequest, "a field comes twice");
    }
}

// The credential itself was not kept, so its hash is copied across.
Request Request::inner(wire::Form form) const {
    Request carried(std::move(form), "", number);
    carried.deviceHash = deviceHash;
    return carried;
}

const std::string& Request::text(std::string_view field) const {
    const auto found = fields.find(field);
    if (found == fields.end()) refuseField(field, "is missing");
    return found->second;
}

const std::string& Request::text(std::string_view field, int longest) const {
    const std::string& value = text(field);
    if (std::ranges::count_if(value, startsCharacter) > longest) refuseField(field, "is too long");
    return value;
}

std::int64_t Request::bigWhole(std::string_view field) const {
    const auto value = parseInt64(text(field));
    if (!value) refuseField(field, "is not a whole number");
    return *value;
}

// The range is checked in 64 bits, so 4294967297 is refused instead of being narrowed to 1.
int Request::whole(std::string_view field, Range range) const {
    const std::int64_t value = bigWhole(field);
    if (value < range.lowest || value > range.highest) refuseField(field, "is out of range");
    return static_cast<int>(value);
}

bool Request::truth(std::string_view field) const {
    const std::string& value = text(field);
    if (value != rules::word::yes && value != rules::word::no) refuseField(field, "is neither True nor False");
    return value == rules::word::yes;
}

// With `most` 2, a third field in sequence is refused. A gap ends the list: after 0, a field 2
// without a 1 is ignored.
std::vector<std::string> Request::numbered(std::string_view prefix, int most) const {
    std::vector<std::string> values;
    while (true) {
        const std::string field = fmt::format("{}{}", prefix, values.size());
        if (!has(field)) return values;
        if (std::ssize(values) == most) refuseField(field, "is one too many");
        values.push_back(text(field));
    }
}

const std::string& Request::device() const {
    if (!hasDevice()) throw Refusal(Status::Unauthorized, "the request carries no device credential");
    return deviceHash;
}

void refuseField(std::string_view field, std::string_view problem) {
    throw Refusal(Status::BadRequest, fmt::format("the field '{}' {}", field, problem));
}

}  // namespace korvane::server
