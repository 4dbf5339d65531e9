#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "engine/audio/sound.h"

struct Mix_Chunk;

namespace korvane {

/// The machine's sound output. A process opens at most one.
class SoundDevice {
public:
    static Result<std::unique_ptr<SoundDevice>> open();
    ~SoundDevice();

    /// Plays `sound` under the number `voice`, or drops it when too many are playing.
    void play(int voice, const Sound& sound, float volume, bool loop);
    void stop(int voice);

private:
    struct Prepared {
        std::vector<std::int16_t> samples;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, nullptr};
    };

    SoundDevice() = default;

    std::unordered_map<const Sound*, Prepared> prepared;
};

}  // namespace korvane
