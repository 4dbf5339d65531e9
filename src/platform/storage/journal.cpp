/*
 * Keeps a queue of posts in memory and rewrites the whole sealed file after each change. At the
 * start the file is opened, parsed and checked; what passes becomes the queue, and anything else
 * is set aside.
 */
#include "platform/storage/journal.h"

#include <nlohmann/json.hpp>

namespace korvane {
namespace {

/// Each entry is [address, [[name, value], ...]].
std::optional<std::deque<Journal::Entry>> parseEntries(const std::string& bytes) {
    // With exceptions off, broken JSON gives a discarded value, which is not an array and so fails
    // the next test.
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (!document.is_array()) return std::nullopt;

    std::deque<Journal::Entry> entries;
    for (const auto& stored : document) {
        if (!stored.is_array() || stored.size() != 2 || !stored[0].is_string() || !stored[1].is_array()) {
            // One malformed entry refuses the whole file, so a queue with gaps is never taken up.
            return std::nullopt;
        }
        Journal::Entry& entry = entries.emplace_back(Journal::Entry{stored[0].get<std::string>(), {}});
        for (const auto& field : stored[1]) {
            if (!field.is_array() || field.size() != 2 || !field[0].is_string() || !field[1].is_string()) {
                return std::nullopt;
            }
            entry.form.emplace_back(field[0].get<std::string>(), field[1].get<std::string>());
        }
    }
    return entries;
}

}  // namespace

Journal::Journal(Path path, Log log, Seal seal) : file(std::move(path)), log(std::move(log)), seal(std::move(seal)) {
    const auto bytes = readFile(file);
    // A file that cannot be read, as on a first run, does not count as a loss.
    if (!bytes) return;
    // `this->` matters: the plain name is the parameter, which has been moved from.
    if (auto read = parseEntries(this->seal.open(*bytes))) {
        entries = std::move(*read);
        return;
    }
    lost = true;
    const Path aside = file.string() + ".damaged";
    std::error_code ignored;  // The next write then replaces it.
    std::filesystem::rename(file, aside, ignored);
    this->log.warning("{} is damaged; it is set aside as {}", file.string(), aside.filename().string());
}

void Journal::push(Entry entry) {
    entries.push_back(std::move(entry));
    write();
}

// The queue must not be empty.
void Journal::pop() {
    entries.pop_front();
    write();
}

void Journal::write() const {
    auto document = nlohmann::json::array();
    for (const auto& [address, form] : entries) {
        auto fields = nlohmann::json::array();
        for (const auto& [name, value] : form) fields.push_back({name, value});
        document.push_back({address, std::move(fields)});
    }
    // Text that is not valid UTF-8 gets replacement characters; by default `dump` would throw.
    const std::string bytes = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto written = writeFileAtomically(file, seal.close(bytes)); !written) log.error("{}", written.error());
}

}  // namespace korvane
