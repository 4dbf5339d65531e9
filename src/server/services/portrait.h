#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace korvane::server {

/// A square PNG of a cartoon face. The same seed always gives the same face.
std::string drawPortrait(std::uint64_t seed, int size);

/// Each face drawn once, of the latest so many, and only so many drawn at once. Any thread may ask.
class PortraitGallery {
public:
    using Draw = std::function<std::string(std::uint64_t seed, int size)>;

    PortraitGallery(int size, std::size_t mostKept, int mostDrawing, Draw draw = drawPortrait)
        : size(size), mostKept(mostKept), draw(std::move(draw)), freeDrawers(mostDrawing) {}

    /// Nothing if the face is still to be drawn and as many are being drawn as may be: the asker does not wait.
    std::shared_ptr<const std::string> portrait(std::uint64_t seed);

private:
    const int size;
    const std::size_t mostKept;
    const Draw draw;
    std::mutex mutex;
    std::map<std::uint64_t, std::shared_ptr<const std::string>> kept;
    std::deque<std::uint64_t> oldestFirst;
    int freeDrawers;
};

}  // namespace korvane::server
