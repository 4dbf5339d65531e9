#pragma once

#include <cstdint>
#include <iterator>

namespace korvane {

/// Seeded random numbers (SplitMix64) that repeat on every compiler and library. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {
        std::uint64_t bits = state += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    /// From 0 up to 1.
    float unit() { return static_cast<float>(next() >> 40) * 0x1p-24F; }
    float between(float low, float high) { return low + (high - low) * unit(); }
    /// From 0 to `count` - 1; 0 when there is nothing to choose from.
    int below(int count) { return count > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(count)) : 0; }
    /// Both ends included.
    int whole(int low, int high) { return low + below(high - low + 1); }
    bool chance(float probability) { return unit() < probability; }

    /// One element of a range that is not empty.
    template <class Range>
    auto& pick(Range& range) {
        return range[below(static_cast<int>(std::size(range)))];
    }

private:
    std::uint64_t state;
};

}  // namespace korvane
