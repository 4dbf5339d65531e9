#include "engine/audio/sound_device.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <SDL.h>
#include <SDL_mixer.h>

namespace korvane {
namespace {

/// Sounds are mixed this quietly, so that many fit into 16 bits at once.
constexpr float headroom = 0.25F;
constexpr float finalGain = 2.6F;

/// Brings the mix back to its loudness, and rounds off the peaks that would crackle.
void amplifySoftly(void*, Uint8* bytes, int count) {
    constexpr float fullScale = 32000;
    for (Sint16& sample :
         std::span(reinterpret_cast<Sint16*>(bytes), static_cast<std::size_t>(count) / sizeof(Sint16))) {
        sample = static_cast<Sint16>(fullScale * std::tanh(finalGain * sample / fullScale));
    }
}

}  // namespace

Result<std::unique_ptr<SoundDevice>> SoundDevice::open() {
    constexpr int bufferSamples = 768;
    constexpr int channels = 32;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{SDL_GetError()};
    if (Mix_OpenAudioDevice(Sound::sampleRate, AUDIO_S16SYS, 1, bufferSamples, nullptr, 0) != 0) {
        Failure failure{Mix_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    Mix_AllocateChannels(channels);
    Mix_SetPostMix(amplifySoftly, nullptr);
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

SoundDevice::~SoundDevice() {
    prepared.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::play(int voice, const Sound& sound, float volume, bool loop) {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;

    auto& [samples, chunk] = prepared[&sound];
    if (!chunk) {
        samples = sound.synthesize();
        const auto bytes = static_cast<Uint32>(samples.size() * sizeof(samples[0]));
        chunk = {Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), bytes), Mix_FreeChunk};
    }
    Mix_GroupChannel(channel, voice);
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.F, 1.F) * headroom * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0);
}

void SoundDevice::stop(int voice) {
    Mix_HaltGroup(voice);
}

}  // namespace korvane
