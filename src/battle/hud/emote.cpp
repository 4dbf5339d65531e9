/*
 * Sends a face to both clients and plays it there. A method ending in 1 goes through send, which
 * calls its counterpart ending in 2 on both; that one passes its mood to show, and the animation's
 * end brings disableEmote1 to clear the picture. The flag playing spans the whole run and holds
 * back new sends.
 */
#include "battle/hud/emote.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"

namespace korvane {

void emote::describe(Description<emote>& type) {
    type.field("emoteHappy", &emote::happy, &Mood::picture).required();
    type.field("emoteMad", &emote::mad, &Mood::picture).required();
    type.field("emoteCry", &emote::crying, &Mood::picture).required();
    type.field("emoteNoCare", &emote::indifferent, &Mood::picture).required();
    type.field("soundHappy", &emote::happy, &Mood::sound);
    type.field("soundMad", &emote::mad, &Mood::sound);
    type.field("soundCry", &emote::crying, &Mood::sound);
    type.field("soundNoCare", &emote::indifferent, &Mood::sound);
    type.field("emoteSprite", &emote::emoteSprite).required();
    type.field("audiosource", &emote::audiosource).required();
    type.field("animcontroller", &emote::animcontroller).required();
    type.field("ownPlace", &emote::ownPlace).required();
    type.field("opponentsPlace", &emote::opponentsPlace).required();
    type.state("playing", &emote::playing);
    type.method("emoteHappy1", &emote::emoteHappy1);
    type.method("emoteMad1", &emote::emoteMad1);
    type.method("emoteCry1", &emote::emoteCry1);
    type.method("emoteNoCare1", &emote::emoteNoCare1);
    // The strings in emoteHappy1 and its siblings must match these four names, since send passes
    // them on as the calls to make.
    type.method("emoteHappy2", &emote::emoteHappy2).remote();
    type.method("emoteMad2", &emote::emoteMad2).remote();
    type.method("emoteCry2", &emote::emoteCry2).remote();
    type.method("emoteNoCare2", &emote::emoteNoCare2).remote();
    type.method("disableEmote1", &emote::disableEmote1);
}

void emote::send(std::string_view call) {
    // Set by show for a received face too, so a player can't answer until the opponent's face has
    // ended.
    if (playing) return;
    view().callAll(call, view().id());
    // The call has just run here as if it were the opponent's.
    object().setParent(ownPlace, Keep::LocalPose);
}

void emote::show(const Mood& mood) {
    object().setParent(opponentsPlace, Keep::LocalPose);
    // Switches the speaker and the animator on before they get the sound and the trigger;
    // disableEmote1 leaves them disabled.
    setPlaying(true);
    emoteSprite->color = Color();
    emoteSprite->setSprite(mood.picture);
    audiosource->playOnce(mood.sound);
    animcontroller->setFlag("trig", true);
}

void emote::disableEmote1() {
    emoteSprite->setSprite(Asset<Sprite>());
    setPlaying(false);
}

void emote::setPlaying(bool on) {
    playing = on;
    emoteSprite->setEnabled(on);
    audiosource->setEnabled(on);
    animcontroller->setEnabled(on);
}

}  // namespace korvane
