#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

/// Each target hands bytes to the code that reads one kind of outside input, and throws if that code misbehaves.
/// tools/fuzz searches for such bytes; the test replays those kept in inputs/NAME.
namespace korvane::fuzz {

using Target = std::function<void(std::string_view input)>;

// These set up what a target needs, once for all of its inputs.
Target replies();
Target menu();
Target chatLines();
Target chatPanel();
Target markUp();
Target arena();
Target relay();
Target matchPackets();
Target forms();

struct NamedTarget {
    std::string_view name;
    Target (*make)();
};

constexpr NamedTarget allTargets[] = {
    {"replies", replies}, {"menu", menu},   {"chat", chatLines},     {"panel", chatPanel}, {"markup", markUp},
    {"arena", arena},     {"relay", relay}, {"match", matchPackets}, {"forms", forms},
};

inline void require(bool holds, std::string_view promise) {
    if (!holds) throw std::logic_error("broken: " + std::string(promise));
}

/// A target that calls `take` on one `World`.
template <class World>
Target targetOf() {
    return [world = std::make_shared<World>()](std::string_view input) { world->take(input); };
}

/// Reads an input as a series of choices. Past its end all are 0.
class Choices final {
public:
    explicit Choices(std::string_view input) : rest(input) {}

    bool ended() const { return rest.empty(); }
    std::uint8_t byte() { return ended() ? 0 : bytes(1).front(); }
    const auto& among(const auto& list) { return list[byte() % std::size(list)]; }
    /// A length, and then that many bytes.
    std::string block() { return std::string(bytes(byte())); }

private:
    std::string_view bytes(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest;
};

}  // namespace korvane::fuzz
