#include "platform/storage/value_file.h"

#include <nlohmann/json.hpp>

namespace korvane {

ValueFile::ValueFile(Path path, Log log) : file(std::move(path)), log(std::move(log)) {
    if (const auto bytes = readFile(file); bytes && !read(*bytes)) setAside();
}

std::string ValueFile::text(std::string_view key) const {
    const auto found = values.find(key);
    const auto* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : "";
}

int ValueFile::integer(std::string_view key) const {
    const auto found = values.find(key);
    const int* number = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return number ? *number : 0;
}

void ValueFile::set(std::string_view key, Stored value) {
    if (const auto found = values.find(key); found != values.end() && found->second == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed = true;
}

void ValueFile::remove(std::string_view key) {
    if (values.erase(std::string(key)) > 0) changed = true;
}

void ValueFile::save() {
    if (!std::exchange(changed, false)) return;

    auto document = nlohmann::json::object();
    for (const auto& entry : values) std::visit([&](const auto& held) { document[entry.first] = held; }, entry.second);
    const std::string bytes = document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto written = writeFileAtomically(file, bytes); !written) log.error("{}", written.error());
}

bool ValueFile::read(const std::string& bytes) {
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (!document.is_object()) return false;

    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            values[key] = value.get<int>();
        } else {
            return false;
        }
    }
    return true;
}

void ValueFile::setAside() {
    values.clear();
    const Path aside = file.string() + ".damaged";
    std::error_code ignored;  // The next save then replaces it.
    std::filesystem::rename(file, aside, ignored);
    log.warning("{} is damaged; it is set aside as {}", file.string(), aside.filename().string());
}

}  // namespace korvane
