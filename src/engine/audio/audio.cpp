#include "engine/audio/audio.h"

#include "engine/audio/sound_device.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

Audio::Audio(Application& app) : app(app) {}

Audio::~Audio() = default;

void Audio::openDevice() {
    auto opened = SoundDevice::open();
    if (opened) {
        device = std::move(*opened);
    } else {
        app.log().info("playing without sound: {}", opened.error());
    }
}

void Audio::playOnce(const Asset<Sound>& sound, float volume) {
    // A horde that strikes in one frame would otherwise be one deafening blow.
    constexpr double shortestGap = 0.06;
    if (!device || !sound || volume <= 0) return;
    double& last = lastPlayed.try_emplace(&*sound, -shortestGap).first->second;
    if (app.clock().realTime() - last < shortestGap) return;
    last = app.clock().realTime();
    play(*sound, volume, false);
}

void Audio::playAt(const Asset<Sound>& sound, Vec3 place, float volume) {
    for (const Ears* ears : app.service<Roster<Ears>>().members()) {
        if (ears->range <= 0) continue;
        volume *= 1 - glm::smoothstep(0.F, ears->range, glm::distance(place, ears->object().position()));
    }
    playOnce(sound, volume);
}

int Audio::play(const Sound& sound, float volume, bool loop) {
    ++lastVoice;
    if (device) device->play(lastVoice, sound, volume, loop);
    return lastVoice;
}

void Audio::stop(int voice) {
    if (device) device->stop(voice);
}

void Ears::describe(Description<Ears>& type) {
    type.field("range", &Ears::range);
}

void Ears::onEnable() {
    service<Roster<Ears>>().join(*this);
}

void Ears::onDisable() {
    service<Roster<Ears>>().leave(*this);
}

void Speaker::describe(Description<Speaker>& type) {
    type.field("clip", &Speaker::clip);
    type.field("volume", &Speaker::volume);
    type.field("loop", &Speaker::loop);
    type.field("playOnEnable", &Speaker::playOnEnable);
    type.state("playing", &Speaker::playing);
    type.method("play", &Speaker::play);
    type.method("stop", &Speaker::stop);
}

void Speaker::play() {
    stop();
    if (!clip || !enabled()) return;
    if (loop) {
        loopVoice = service<Audio>().play(*clip, volume, true);
    } else {
        playOnce(clip);
        endTime = clock().realTime() + clip->duration;
    }
}

void Speaker::stop() {
    if (loopVoice != 0) service<Audio>().stop(std::exchange(loopVoice, 0));
    endTime = 0;
}

bool Speaker::playing() const {
    return loopVoice != 0 || clock().realTime() < endTime;
}

void Speaker::playOnce(const Asset<Sound>& sound, float loudness) {
    if (enabled()) service<Audio>().playAt(sound, object().position(), volume * loudness);
}

void Speaker::onEnable() {
    if (playOnEnable && !playing()) play();
}

void Speaker::onDisable() {
    stop();
}

}  // namespace korvane
