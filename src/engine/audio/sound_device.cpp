/*
 * Opens the default sound output through SDL, as mono 16-bit samples, and leaves SDL to pull the
 * sound: on a thread of its own it calls `fill`, which has the mixer write straight into SDL's
 * buffer. The device keeps nothing but SDL's number for it, and SDL a bare pointer to the mixer,
 * so the mixer must outlive the device. The audio subsystem starts before the device opens and
 * ends after it closes, or at once if it cannot open.
 */
#include "engine/audio/sound_device.h"

#include <span>

#include <SDL.h>
#include <dlfcn.h>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"

namespace korvane {
namespace {

void fill(void* mixer, Uint8* bytes, int count) {
    static_cast<Mixer*>(mixer)->mix(
        std::span(reinterpret_cast<Sint16*>(bytes), static_cast<std::size_t>(count) / sizeof(Sint16)));
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card, the ALSA library prints eight lines of its own before SDL reports the failure in one. The
/// library stays loaded, with its handler, for SDL to find.
void quietenAlsa() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (library == nullptr) return;
    if (void* setHandler = dlsym(library, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(decltype(&ignoreAlsaError))>(setHandler)(ignoreAlsaError);
    }
    dlclose(library);
}

}  // namespace

Result<std::unique_ptr<SoundDevice>> SoundDevice::open(Mixer& mixer) {
    // At 32000 samples a second, 768 of them last 24 ms, and `fill` is handed 1536 bytes.
    constexpr int bufferSamples = 768;
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{SDL_GetError()};
    const SDL_AudioSpec wanted{.freq = Sound::sampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = 1,
                               .samples = bufferSamples,
                               .callback = fill,
                               .userdata = &mixer};
    // No changes are allowed, so SDL converts for the hardware and `fill` can count on this
    // format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (id == 0) {
        Failure failure{SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    // SDL opens a device paused; until this call it plays silence.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SoundDevice>(new SoundDevice(id));
}

SoundDevice::~SoundDevice() {
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace korvane
