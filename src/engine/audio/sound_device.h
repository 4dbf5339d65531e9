#pragma once

#include <cstdint>
#include <memory>

#include "base/result.h"

namespace korvane {

class Mixer;

/// The machine's sound output, which plays what `mixer` mixes for it. A process opens at most one.
class SoundDevice {
public:
    static Result<std::unique_ptr<SoundDevice>> open(Mixer& mixer);
    ~SoundDevice();

private:
    explicit SoundDevice(std::uint32_t id) : id(id) {}

    std::uint32_t id;
};

}  // namespace korvane
