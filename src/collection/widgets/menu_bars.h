#pragma once

#include "engine/scene/component.h"

namespace korvane {

class gridsnap;

/// A button of the menu's bottom bar, which stands out while its page is the one in view.
class PageTab final : public Component {
public:
    static void describe(Description<PageTab>& type);

private:
    void onFrame() override;

    Ref<gridsnap> pages;
    int page = 0;
    Ref<Object> highlight;
    Ref<Object> icon;
};

/// Shows `notice` while a save waits to be posted again: the game goes on meanwhile, and loses nothing.
class SavesWaiting final : public Component {
public:
    static void describe(Description<SavesWaiting>& type);

private:
    void onLateFrame() override;

    Ref<Object> notice;
};

/// Fills its slider by how far the player is through the current level.
class ExperienceBar final : public Component {
private:
    void onLateFrame() override;
};

}  // namespace korvane
