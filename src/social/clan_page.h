#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace korvane {

class Button;
class Label;
class Picture;
class Sprite;

/// The page of the player's own clan, shown from joining to leaving.
class ClanHome final : public Component {
public:
    static void describe(Description<ClanHome>& type);

private:
    void onEnable() override;
    void onFrame() override;

    Ref<Label> title;
    Event onEntered;
    Event onFirstSeen;  ///< When the player first turns to it.
    bool seen = false;
};

/// Steps through a ring of options, and shows the current one.
class Chooser final : public Component {
public:
    static void describe(Description<Chooser>& type);

private:
    void onCreate() override { step(0); }
    void step(int by);

    /// Keys of the string table; or, with `pictures`, words that stand for those.
    std::vector<std::string> options;
    std::vector<Asset<Sprite>> pictures;
    Ref<Label> label;
    Ref<Picture> picture;
    int current = 0;
};

/// Makes the button that founds a clan usable once the player can pay.
class btnEnable final : public Component {
public:
    static void describe(Description<btnEnable>& type);

private:
    void onLateFrame() override;

    Ref<Button> button;
};

}  // namespace korvane
