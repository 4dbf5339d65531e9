#pragma once

// For this folder's own sources: MessagePack, read and written from one description of each message.
//
// A message type `T` has a function `fields(io, T&)` that hands `io` each field with the range that it may take.
// A message is an array of its fields; an alternative of a variant is the same with its index in front.

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <msgpack.hpp>

#include "base/result.h"
#include "base/text.h"

namespace korvane::wire {

template <class T>
struct Between {
    T low;
    T high;
};
template <class T>
Between(T, T) -> Between<T>;
/// UTF-8 of at most so many bytes.
struct Text {
    std::size_t longest;
};
struct Bytes {
    std::size_t longest;
};
/// A truth value, or a message, whose own description says what it may hold.
struct Whole {};
template <class Item = Whole>
struct ListOf {
    std::size_t longest;
    Item item{};
};
/// A whole number, a finite number or a text, told apart by the way that it is packed.
struct Scalar {
    Text text;
};
using ScalarValue = std::variant<int, float, std::string>;

/// Writes trusted values: ranges are checked by whoever reads them.
class Packer {
public:
    template <class T, class Range = Whole>
    void operator()(const T& value, Range range = {}) {
        put(value, range);
    }

    std::string take() { return std::move(bytes); }
    void write(const char* data, std::size_t size) { bytes.append(data, size); }

private:
    struct FieldCounter {
        void operator()(const auto&...) { ++count; }
        std::uint32_t count = 0;
    };

    template <std::integral T>
    void put(T value, Between<T>) {
        out.pack(value);
    }
    /// By hand, because the library packs 2.0 as the whole number 2.
    void put(float value, Between<float>) {
        constexpr char float32 = '\xca';
        const auto bits = std::bit_cast<std::uint32_t>(value);
        bytes += float32;
        for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(bits >> shift);
    }
    void put(bool value, Whole) { out.pack(value); }
    void put(const std::string& text, Text) { out.pack(text); }
    void put(const std::string& data, Bytes) { out.pack(msgpack::type::raw_ref(data.data(), data.size())); }
    void put(const ScalarValue& value, Scalar range) {
        if (const auto* whole = std::get_if<int>(&value)) out.pack(*whole);
        if (const auto* number = std::get_if<float>(&value)) put(*number, Between<float>{});
        if (const auto* text = std::get_if<std::string>(&value)) put(*text, range.text);
    }
    template <class List, class Item>
    void put(const List& list, ListOf<Item> range) {
        out.pack_array(list.size());
        for (const auto& item : list) put(item, range.item);
    }
    template <class... Kinds>
    void put(const std::variant<Kinds...>& message, Whole) {
        std::visit([&](const auto& kind) { putFields(kind, message.index()); }, message);
    }
    template <class Message>
    void put(const Message& message, Whole) {
        putFields(message);
    }

    template <class Message>
    void putFields(const Message& message, auto... kind) {
        // One description serves reading too, so it takes a mutable message; nothing is changed here.
        auto& described = const_cast<Message&>(message);
        FieldCounter counter;
        fields(counter, described);
        out.pack_array(counter.count + sizeof...(kind));
        (out.pack(kind), ...);
        fields(*this, described);
    }

    std::string bytes;
    msgpack::packer<Packer> out{*this};
};

/// Reads the items of one array in turn, and throws at the first that is not what the description says.
class Unpacker {
public:
    explicit Unpacker(std::span<const msgpack::object> items) : rest(items) {}

    template <class T, class Range = Whole>
    void operator()(T& value, Range range = {}) {
        require(!rest.empty(), "a field is missing");
        get(rest.front(), value, range);
        rest = rest.subspan(1);
    }

private:
    using Packed = msgpack::object;

    static void require(bool holds, const char* problem) {
        if (!holds) throw std::runtime_error(problem);
    }
    static std::span<const Packed> itemsOf(const Packed& packed) {
        require(packed.type == msgpack::type::ARRAY, "an array is expected");
        return {packed.via.array.ptr, packed.via.array.size};
    }

    template <std::integral T>
    static void get(const Packed& packed, T& value, Between<T> range) {
        value = packed.as<T>();
        require(value >= range.low && value <= range.high, "a whole number is out of range");
    }
    static void get(const Packed& packed, float& value, Between<float> range) {
        require(packed.type == msgpack::type::FLOAT32, "a number is expected");
        value = packed.as<float>();
        require(value >= range.low && value <= range.high, "a number is out of range");
    }
    static void get(const Packed& packed, bool& value, Whole) { value = packed.as<bool>(); }
    static void get(const Packed& packed, std::string& text, Text range) {
        require(packed.type == msgpack::type::STR, "a text is expected");
        text = packed.as<std::string>();
        require(text.size() <= range.longest && isUtf8(text), "a text is too long or not UTF-8");
    }
    static void get(const Packed& packed, std::string& data, Bytes range) {
        require(packed.type == msgpack::type::BIN, "bytes are expected");
        data = packed.as<std::string>();
        require(data.size() <= range.longest, "there are too many bytes");
    }
    static void get(const Packed& packed, ScalarValue& value, Scalar range) {
        constexpr float largest = std::numeric_limits<float>::max();
        switch (packed.type) {
            case msgpack::type::STR: return get(packed, value.emplace<std::string>(), range.text);
            case msgpack::type::FLOAT32: return get(packed, value.emplace<float>(), Between{-largest, largest});
            default: value = packed.as<int>();
        }
    }
    template <class T, class Item>
    static void get(const Packed& packed, std::vector<T>& list, ListOf<Item> range) {
        const auto items = itemsOf(packed);
        require(items.size() <= range.longest, "a list is too long");
        for (const Packed& item : items) get(item, list.emplace_back(), range.item);
    }
    template <class... Kinds>
    static void get(const Packed& packed, std::variant<Kinds...>& message, Whole) {
        Unpacker reader(itemsOf(packed));
        std::size_t kind = 0;
        reader(kind, Between<std::size_t>{0, sizeof...(Kinds) - 1});
        std::size_t index = 0;
        ((index++ == kind ? reader.readFields(message.template emplace<Kinds>()) : void()), ...);
    }
    template <class Message>
    static void get(const Packed& packed, Message& message, Whole) {
        Unpacker(itemsOf(packed)).readFields(message);
    }

    template <class Message>
    void readFields(Message& message) {
        fields(*this, message);
        require(rest.empty(), "there are too many fields");
    }

    std::span<const Packed> rest;
};

template <class T, class Range = Whole>
std::string pack(const T& value, Range range = {}) {
    Packer packer;
    packer(value, range);
    return packer.take();
}

/// Reads all of `bytes` as one `T`, or refuses them.
template <class T, class Range = Whole>
Result<T> unpack(std::string_view bytes, Range range = {}) {
    // Memory is set aside for the length that an array or a text claims, and neither can be longer than the input.
    constexpr std::size_t deepest = 6;
    const msgpack::unpack_limit limit(bytes.size(), 0, bytes.size(), bytes.size(), 0, deepest);
    try {
        std::size_t used = 0;
        msgpack::zone memory;
        const msgpack::object packed =
            msgpack::unpack(memory, bytes.data(), bytes.size(), used, nullptr, nullptr, limit);
        if (used != bytes.size()) return Failure{"bytes follow the message"};
        T value;
        Unpacker({&packed, 1})(value, range);
        return value;
    } catch (const msgpack::type_error&) {
        return Failure{"a field has the wrong type"};
    } catch (const std::runtime_error& problem) {
        return Failure{problem.what()};
    }
}

}  // namespace korvane::wire
