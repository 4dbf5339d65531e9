#pragma once

#include "engine/content/asset.h"
#include "platform/rooms/room_view.h"

namespace korvane {

class Animator;
class Picture;
class Sound;
class Speaker;
class Sprite;

/// Shows the faces that the players pull at each other, one at a time, beside the king of whoever sent it.
class emote final : public RoomComponent {
public:
    static void describe(Description<emote>& type);

private:
    struct Mood {
        Asset<Sprite> picture;
        Asset<Sound> sound;
    };

    void emoteHappy1() { send("emoteHappy2"); }
    void emoteMad1() { send("emoteMad2"); }
    void emoteCry1() { send("emoteCry2"); }
    void emoteNoCare1() { send("emoteNoCare2"); }
    void emoteHappy2(int /*viewid*/) { show(happy); }
    void emoteMad2(int /*viewid*/) { show(mad); }
    void emoteCry2(int /*viewid*/) { show(crying); }
    void emoteNoCare2(int /*viewid*/) { show(indifferent); }
    /// Called by the animation's end.
    void disableEmote1();

    void send(std::string_view call);
    void show(const Mood& mood);
    void setPlaying(bool on);

    Mood happy, mad, crying, indifferent;
    Ref<Picture> emoteSprite;
    Ref<Speaker> audiosource;
    Ref<Animator> animcontroller;
    Ref<Object> ownPlace;
    Ref<Object> opponentsPlace;

    bool playing = false;
};

}  // namespace korvane
