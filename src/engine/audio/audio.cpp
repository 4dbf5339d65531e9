#include "engine/audio/audio.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/sound_device.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

/// A mono WAV file of 16-bit samples, whose header counts what has been written so far.
class Audio::Recording {
public:
    explicit Recording(const Path& file) : out(file, std::ios::binary) { writeHeader(); }
    ~Recording() {
        out.seekp(0);
        writeHeader();
    }

    bool good() const { return out.good(); }

    void add(std::span<const std::int16_t> samples) {
        for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
        written += samples.size();
    }

    /// Samples that the clock owes the file.
    double due = 0;

private:
    void put(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
    }
    void writeHeader() {
        const auto dataBytes = static_cast<std::uint32_t>(written * 2);
        out.write("RIFF", 4);
        put(36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        put(16, 4);
        put(1, 2);  // Whole numbers, one channel.
        put(1, 2);
        put(Sound::sampleRate, 4);
        put(Sound::sampleRate * 2, 4);
        put(2, 2);
        put(16, 2);
        out.write("data", 4);
        put(dataBytes, 4);
        out.seekp(0, std::ios::end);
    }

    std::ofstream out;
    std::size_t written = 0;
};

Audio::Audio(Application& app) : app(app) {}

Audio::~Audio() = default;

void Audio::openDevice() {
    auto opened = SoundDevice::open(mixer);
    if (opened) {
        device = std::move(*opened);
    } else {
        app.log().info("playing without sound: {}", opened.error());
    }
}

Result<> Audio::record(const Path& file) {
    if (file.empty()) {
        recording.reset();
        // What was left playing is heard by nobody now; a later recording starts with the loops afresh.
        if (!device) mixer.clear();
        return {};
    }
    auto started = std::make_unique<Recording>(file);
    if (!started->good()) return Failure{fmt::format("cannot write {}", file.string())};
    const bool goesOn = heard();
    device.reset();
    recording = std::move(started);
    if (!goesOn) {
        for (const auto& [voice, loop] : loops) mixer.play(voice, samplesOf(*loop.sound), loop.volume, true);
    }
    return {};
}

void Audio::endFrame() {
    if (!recording) return;
    recording->due += app.clock().realDelta() * Sound::sampleRate;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(recording->due));
    recording->due -= static_cast<double>(samples.size());
    mixer.mix(samples);
    recording->add(samples);
}

void Audio::quit() {
    // Whatever sounds dies away as it does at a scene change, in the file as from the speaker.
    mixer.stopAll();
    if (recording) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(2 * Mixer::fadeSeconds * Sound::sampleRate));
        mixer.mix(samples);
        recording->add(samples);
    }
    recording.reset();
    if (device) {
        // The device asks for the mix a buffer at a time, from a thread of its own; it is closed once silent.
        using namespace std::chrono_literals;
        const auto giveUp = std::chrono::steady_clock::now() + 200ms;
        while (mixer.sounding() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(50ms);
    }
}

void Audio::playOnce(const Asset<Sound>& sound, float volume) {
    // A horde that strikes in one frame would otherwise be one deafening blow.
    constexpr double shortestGap = 0.06;
    // Of full scale, by how much each play is softer than the recipe, at most: about 1 dB.
    constexpr float levelWander = 0.12F;
    if (!heard() || !sound || volume <= 0) return;
    Played& last = lastPlayed.try_emplace(&*sound, Played{-shortestGap, 1, 1}).first->second;
    if (app.clock().realTime() - last.time < shortestGap) return;
    last.time = app.clock().realTime();
    // Every play is a little softer or louder than the one before, and one that varies is pitched anew as well; a
    // tune keeps its key.
    last.level = awayFrom(last.level, 1 - levelWander, 1);
    if (sound->vary > 0) last.speed = awayFrom(last.speed, 1 - sound->vary, 1 + sound->vary);
    play(*sound, volume * last.level, false, sound->vary > 0 ? last.speed : 1);
}

float Audio::awayFrom(float last, float low, float high) {
    // Within a third of the range, the ear takes it for the same.
    float next = last;
    while (std::abs(next - last) < (high - low) / 3) next = variety.between(low, high);
    return next;
}

void Audio::playAt(const Asset<Sound>& sound, Vec3 place, float volume) {
    for (const Ears* ears : app.service<Roster<Ears>>().members()) {
        if (ears->range <= 0) continue;
        volume *= 1 - glm::smoothstep(0.F, ears->range, glm::distance(place, ears->object().position()));
    }
    playOnce(sound, volume);
}

int Audio::play(const Sound& sound, float volume, bool loop, float speed) {
    ++lastVoice;
    if (loop) loops[lastVoice] = {&sound, volume};
    if (heard()) mixer.play(lastVoice, samplesOf(sound), volume, loop, speed);
    return lastVoice;
}

void Audio::stop(int voice) {
    loops.erase(voice);
    mixer.stop(voice);
}

const Mixer::Samples& Audio::samplesOf(const Sound& sound) {
    Mixer::Samples& samples = synthesized[&sound];
    if (!samples) samples = std::make_shared<const std::vector<std::int16_t>>(sound.synthesize());
    return samples;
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
