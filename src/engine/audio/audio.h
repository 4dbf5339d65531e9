#pragma once

#include <memory>
#include <unordered_map>

#include "base/files.h"
#include "base/random.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class SoundDevice;

/// Plays an application's sounds, or only pretends to until it is given a device. An empty asset is silence.
class Audio final : public Service {
public:
    explicit Audio(Application& app);
    ~Audio() override;

    /// Without a device on the machine it says so in the log, and the game goes on silently.
    void openDevice();
    /// From now on writes the mix to `file` as WAV, in place of the device, as fast as the clock runs; an empty path
    /// ends the recording.
    Result<> record(const Path& file);

    /// Never the same twice in a row, as a blow or a shot is not: each play's level differs a little from the last,
    /// and a sound that varies is pitched anew.
    void playOnce(const Asset<Sound>& sound, float volume = 1);
    /// Fainter with distance, where the scene's `Ears` have a range.
    void playAt(const Asset<Sound>& sound, Vec3 place, float volume = 1);

    /// Returns the number by which to stop it.
    int play(const Sound& sound, float volume, bool loop, float speed = 1);
    void stop(int voice);

    /// How hard the mixer's limiter has worked since the start.
    Mixer::Cuts cuts() { return mixer.cuts(); }

private:
    class Recording;
    struct Loop {
        const Sound* sound;
        float volume;
    };
    struct Played {
        double time;
        float speed;
        float level;
    };

    void endFrame() override;
    void quit() override;
    bool heard() const { return device || recording; }
    const Mixer::Samples& samplesOf(const Sound& sound);
    /// A number from `low` to `high` that lies well away from `last`.
    float awayFrom(float last, float low, float high);

    Application& app;
    Mixer mixer;
    std::unique_ptr<SoundDevice> device;
    std::unique_ptr<Recording> recording;
    std::unordered_map<const Sound*, Mixer::Samples> synthesized;
    std::unordered_map<const Sound*, Played> lastPlayed;
    std::unordered_map<int, Loop> loops;  ///< Kept while nothing hears them too, for a recording that starts later.
    int lastVoice = 0;
    Random variety{1};  ///< Seeded, so that a script always gives the same recording.
};

/// Where the player hears from.
class Ears final : public Component {
public:
    static void describe(Description<Ears>& type);

    float range = 0;  ///< Sounds fade to nothing over this distance; at 0 all are heard in full.

private:
    void onEnable() override;
    void onDisable() override;
};

/// Gives an object a voice: its own `clip`, and any other sound once.
class Speaker final : public Component {
public:
    static void describe(Description<Speaker>& type);

    /// Starts `clip` from its beginning.
    void play();
    void stop();
    /// Whether `clip` sounds, by the clock: the answer is the same with and without a device.
    bool playing() const;
    /// Over whatever else is playing. It is heard to its end, even if the object goes.
    void playOnce(const Asset<Sound>& sound, float loudness = 1);

    Asset<Sound> clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;

private:
    void onEnable() override;
    void onDisable() override;

    int loopVoice = 0;
    double endTime = 0;
};

}  // namespace korvane
