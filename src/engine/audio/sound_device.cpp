#include "engine/audio/sound_device.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

namespace korvane {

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
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

SoundDevice::~SoundDevice() {
    prepared.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::play(int voice, const Sound& sound, float volume, bool loop) {
    constexpr float headroom = 0.6F;  // Leaves room for many sounds at once.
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
