#pragma once

#include <span>
#include <vector>

#include "engine/math.h"

namespace korvane {

/// Values are rounded to keep a battle's traffic small: a position to 1/64 unit, a rotation to a quarter degree.
class StreamWriter {
public:
    void write(int whole) { written.push_back(whole); }
    void write(Vec3 position);
    void write(Quat rotation);

    const std::vector<int>& values() const { return written; }

private:
    std::vector<int> written;
};

/// Gives back what a writer was given, in the same order. Whatever the values, the results are sound.
class StreamReader {
public:
    explicit StreamReader(std::span<const int> values) : rest(values) {}

    int readWhole() { return next(); }
    Vec3 readPosition();
    Quat readRotation();

private:
    int next();

    std::span<const int> rest;
};

/// A component beside a `RoomView` keeps its copies on other clients up to date by deriving from this too.
class Streamed {
public:
    /// Asked ten times a second, and sent while the values change. It must always write the same kinds of value.
    virtual void writeStream(StreamWriter& stream) const = 0;
    /// On the clients that do not own the view. Any one update may be lost.
    virtual void readStream(StreamReader& stream) = 0;

protected:
    ~Streamed() = default;
};

}  // namespace korvane
