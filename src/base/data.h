#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files.h"

namespace korvane {

/// A mistake in authored content. The message starts with the file and line.
class ContentError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An immutable piece of a YAML document that knows where it was written. Cheap to copy.
/// Asking for something that it does not hold throws a `ContentError`.
class Data {
public:
    using Entry = std::pair<std::string, Data>;

    Data() = default;
    static Data load(const Path& file);
    static Data parse(std::string_view yaml, std::string fileName);

    /// New values that count as written where this one is.
    Data withText(std::string text) const;
    Data withItems(std::vector<Data> items) const;
    Data withEntries(std::vector<Entry> entries) const;

    bool isNull() const;
    bool isScalar() const;
    bool isList() const;
    bool isMap() const;

    const std::string& text() const;
    int integer() const;
    float number() const;
    bool truth() const;
    /// Null reads as an empty list or map. Entries keep the order of the file.
    std::span<const Data> items() const;
    std::span<const Entry> entries() const;
    /// The items of a list, or any other value as a list of one.
    std::span<const Data> oneOrMany() const;

    const Data* find(std::string_view key) const;
    const Data& operator[](std::string_view key) const;
    float numberOr(std::string_view key, float fallback) const;
    int integerOr(std::string_view key, int fallback) const;
    bool truthOr(std::string_view key, bool fallback) const;
    std::string textOr(std::string_view key, std::string_view fallback) const;
    /// Fails on the first key of this map that is not listed.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    /// "file:line".
    std::string place() const;
    [[noreturn]] void fail(std::string_view problem) const;

private:
    struct Node;
    class Reader;

    explicit Data(Node node);
    template <class T>
    const T* held() const;
    template <class T>
    Data derive(T value) const;

    std::shared_ptr<const Node> node;
};

}  // namespace korvane
