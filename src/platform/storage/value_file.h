#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "base/files.h"
#include "base/log.h"

namespace korvane {

/// Texts and whole numbers by key, kept in one file that only the user can read.
class ValueFile {
public:
    /// A file that cannot be understood is set aside as NAME.damaged, and this starts empty.
    ValueFile(Path file, Log log);
    ValueFile(const ValueFile&) = delete;
    ValueFile& operator=(const ValueFile&) = delete;
    ~ValueFile() { save(); }

    bool has(std::string_view key) const { return values.contains(key); }
    /// A key that is missing, or holds the other kind of value, reads as "" or 0.
    std::string text(std::string_view key) const;
    int integer(std::string_view key) const;

    void setText(std::string_view key, std::string value) { set(key, std::move(value)); }
    void setInteger(std::string_view key, int value) { set(key, value); }
    void remove(std::string_view key);

    /// Writes the file now, if anything has changed.
    void save();

private:
    using Stored = std::variant<int, std::string>;

    void set(std::string_view key, Stored value);
    bool read(const std::string& bytes);
    void setAside();

    Path file;
    Log log;
    std::map<std::string, Stored, std::less<>> values;
    bool changed = false;
};

}  // namespace korvane
