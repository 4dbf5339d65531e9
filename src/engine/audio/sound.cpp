/*
 * Builds a `Sound` from its recipe, which is one layer, a list of them, or a map with `loop` or
 * `layers` and settings for the whole. Each layer is first read into one tone, on top of the
 * instrument it is like. Without `notes` that tone joins the sound as it is; with them it is the
 * pattern that is copied for each note. The last beat sets the duration, and unless the sound
 * loops, a tone that ends later extends it.
 */
#include "engine/audio/sound.h"

#include <algorithm>
#include <cmath>

#include "engine/content/codec.h"

namespace korvane {
namespace {

/// "A4", "F#3", "Bb5".
float pitchOf(std::string_view note, const Data& written) {
    // A letter's index is its distance from C in semitones, with dots for the black keys: D is 2,
    // A is 9.
    constexpr std::string_view semitones = "C.D.EF.G.A.B";
    constexpr int concertA = 4 * 12 + 9;
    const auto letter = note.size() >= 2 ? semitones.find(note[0]) : std::string_view::npos;
    const auto octave = parseInt(note.substr(note.empty() ? 0 : note.size() - 1));
    if (letter == std::string_view::npos || !octave) written.fail(fmt::format("'{}' is not a note", note));
    // Without an accidental `note[1]` is the octave's digit, which matches neither sign.
    const int accidental = static_cast<int>(note[1] == '#') - static_cast<int>(note[1] == 'b');
    // C5 is 5 * 12 + 0 - 57 = 3 semitones above A4, so 440 * 2^(3/12), about 523 Hz.
    return 440 * std::exp2(static_cast<float>(*octave * 12 + static_cast<int>(letter) + accidental - concertA) / 12);
}

void readTone(Tone& tone, const Data& layer, ContentStore& content) {
    // The choice is cast straight to `Tone::Wave`, so the order here has to match that enum.
    constexpr std::string_view waves[] = {"sine", "triangle", "square", "saw", "noise", "bell"};
    layer.allowOnly({"like", "wave", "at", "length", "pitch", "lowPass", "vibrato", "volume", "attack", "fade", "notes",
                     "beat", "repeat"});
    // The instrument, which may be like another in turn, is read first, so that the layer's own
    // keys replace what it brings.
    if (const Data* like = layer.find("like")) {
        const Data* instrument = content.table("instruments").find(like->text());
        if (!instrument) failMissingAsset(*like, "instrument");
        readTone(tone, *instrument, content);
    }
    if (const Data* wave = layer.find("wave")) tone.wave = static_cast<Tone::Wave>(readChoice(*wave, waves));
    if (const Data* pitch = layer.find("pitch")) tone.pitch = readVec2(*pitch);
    if (const Data* lowPass = layer.find("lowPass")) tone.lowPass = readVec2(*lowPass);
    if (const Data* vibrato = layer.find("vibrato")) tone.vibrato = readVec2(*vibrato);
    tone.start = layer.numberOr("at", tone.start);
    tone.length = layer.numberOr("length", tone.length);
    tone.volume = layer.numberOr("volume", tone.volume);
    tone.attack = layer.numberOr("attack", tone.attack);
    tone.fade = layer.numberOr("fade", tone.fade);
}

/// Plays `instrument` through the layer's notes, and returns when the last beat ends.
float addNotes(std::vector<Tone>& tones, Tone instrument, const Data& layer) {
    const Data& notes = layer["notes"];
    const float beat = layer["beat"].number();
    // Index of the first tone struck by the latest word. Starting at the end keeps a leading `-`
    // from lengthening another layer's tones.
    std::size_t sounding = tones.size();
    for (int round = 0; round < layer.integerOr("repeat", 1); ++round) {
        for (const std::string& word : split(trim(notes.text()), ' ')) {
            if (word.empty() || word == "|") continue;
            if (word == "-") {
                for (Tone& held : std::span(tones).subspan(sounding)) held.length += beat;
            } else {
                // A rest moves this to the end too, so a `-` after it holds nothing.
                sounding = tones.size();
                for (const std::string& note : word == "." ? std::vector<std::string>() : split(word, '+')) {
                    Tone& tone = tones.emplace_back(instrument);
                    if (note != "x") tone.pitch = Vec2(pitchOf(note, notes));
                }
            }
            instrument.start += beat;
        }
    }
    // With `at` 0 and a beat of .5, `C4+E4 - | G4 .` returns 2: the chord, hold, note and rest
    // take a beat each, the bar line none.
    return instrument.start;
}

}  // namespace

bool Sound::exists(ContentStore& content, std::string_view name) {
    return content.definitions("sounds").contains(name);
}

std::shared_ptr<const Sound> Sound::load(ContentStore& content, const std::string& name) {
    const Data& recipe = content.definitions("sounds").at(name);
    // A loop ends on its last beat, and what still rings then is heard at its start.
    const Data* loop = recipe.isMap() ? recipe.find("loop") : nullptr;
    const Data* layers = recipe.isMap() ? recipe.find("layers") : nullptr;
    auto sound = std::make_shared<Sound>();
    if (loop || layers) {
        recipe.allowOnly({"loop", "layers", "vary", "peak"});
        sound->vary = recipe.numberOr("vary", sound->vary);
        sound->peak = recipe.numberOr("peak", sound->peak);
        if (sound->vary < 0 || sound->vary > 0.5F) recipe["vary"].fail("a sound varies by a part from 0 to .5");
        if (sound->peak <= 0 || sound->peak > 1) recipe["peak"].fail("a peak is a part of full scale, up to 1");
    }
    for (const Data& layer : (loop ? *loop : layers ? *layers : recipe).oneOrMany()) {
        Tone tone;
        readTone(tone, layer, content);
        if (layer.find("notes")) {
            sound->duration = std::max(sound->duration, addNotes(sound->tones, tone, layer));
        } else {
            sound->tones.push_back(tone);
        }
    }
    for (const Tone& tone : sound->tones) {
        if (!loop) sound->duration = std::max(sound->duration, tone.start + tone.length);
    }
    if (sound->duration <= 0) recipe.fail("the sound has no length");
    return sound;
}

}  // namespace korvane
