#include "engine/audio/sound_device.h"

#include <span>

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"

namespace korvane {
namespace {

void fill(void* mixer, Uint8* bytes, int count) {
    static_cast<Mixer*>(mixer)->mix(
        std::span(reinterpret_cast<Sint16*>(bytes), static_cast<std::size_t>(count) / sizeof(Sint16)));
}

}  // namespace

Result<std::unique_ptr<SoundDevice>> SoundDevice::open(Mixer& mixer) {
    constexpr int bufferSamples = 768;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{SDL_GetError()};
    const SDL_AudioSpec wanted{.freq = Sound::sampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = 1,
                               .samples = bufferSamples,
                               .callback = fill,
                               .userdata = &mixer};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (id == 0) {
        Failure failure{SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SoundDevice>(new SoundDevice(id));
}

SoundDevice::~SoundDevice() {
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace korvane
