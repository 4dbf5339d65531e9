#pragma once

#include "engine/scene/component.h"

namespace korvane {

class GameManager;
class Label;
class Picture;
class arenaProfiles;

/// The controller's battle page: the player's arena, name and trophies, and the level-up. It lives as long as its
/// controller.
class BattlePage final {
public:
    explicit BattlePage(GameManager& controller) : controller(controller) {}

    /// A step of the login.
    void showArena();
    void showLevelUp();

    Ref<Picture> arenaButton, arena_placeHolder;
    Ref<Label> arena_level, nameTxt, trophyTxt;
    Ref<arenaProfiles> arenaTable;
    Ref<Object> canvasLevelUp;

private:
    GameManager& controller;
};

}  // namespace korvane
