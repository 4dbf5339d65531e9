#include "platform/wire/form.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::wire {
namespace {

bool travelsAsItIs(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '_' || byte == '.';
}

void appendEscaped(std::string& body, std::string_view text) {
    for (const char byte : text) {
        if (travelsAsItIs(byte)) {
            body += byte;
        } else {
            body += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
}

std::optional<std::string> unescape(std::string_view escaped) {
    std::string text;
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        if (escaped[at] != '%') {
            text += escaped[at] == '+' ? ' ' : escaped[at];
            continue;
        }
        const std::string_view digits = escaped.substr(at + 1, 2);
        unsigned char byte = 0;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr - digits.data() != 2) return {};
        text += static_cast<char>(byte);
        at += digits.size();
    }
    if (text.find('\0') != std::string::npos || !isUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace

std::string encodeForm(const Form& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        appendEscaped(body, name);
        body += '=';
        appendEscaped(body, value);
    }
    return body;
}

Result<Form> decodeForm(std::string_view body) {
    Form form;
    while (!body.empty()) {
        const std::string_view field = body.substr(0, body.find('&'));
        body.remove_prefix(std::min(field.size() + 1, body.size()));

        const auto equals = field.find('=');
        if (equals == std::string_view::npos) return Failure{"a field has no value"};
        auto name = unescape(field.substr(0, equals));
        auto value = unescape(field.substr(equals + 1));
        if (!name || !value) return Failure{"a field is not escaped UTF-8 text"};
        form.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

}  // namespace korvane::wire
