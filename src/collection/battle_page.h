#pragma once

#include <vector>

#include "account/account.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class Sprite;
class arenaProfiles;

/// The controller's battle page: the player's arena, name and trophies, and the level-up. It lives as long as its
/// controller.
class BattlePage final {
public:
    static void describe(Description<BattlePage>& type);
    static BattlePage& of(const Scene& scene) { return Account::of(scene).topic<BattlePage>(); }

    explicit BattlePage(Account& controller) : controller(controller) { controller.hold(*this); }

    /// A step of the login.
    void showArena();
    void showLevelUp();

    Ref<Picture> arenaButton, arena_placeHolder;
    Ref<Label> arena_level, nameTxt, trophyTxt;
    Ref<arenaProfiles> arenaTable;
    Ref<Object> canvasLevelUp;
    std::vector<Asset<Sprite>> arenas;  ///< Arena 1 first.

private:
    Account& controller;
};

}  // namespace korvane
