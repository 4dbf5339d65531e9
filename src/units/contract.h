#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "rules/words.h"

// What the arena scenes and everything that fights in them agree on.
namespace korvane {

class Application;
class Object;
class RoomView;
class Scene;

/// Blue stands at negative z. The master client plays red; in training the player is blue and the trainer red.
enum class Side { Blue, Red };

constexpr std::array<std::string_view, 2> enumNames(Side) {
    return {"blue", "red"};
}

constexpr Side opposite(Side side) {
    return side == Side::Blue ? Side::Red : Side::Blue;
}

/// The side of this client's player.
Side localSide(Application& app);
/// The side of a unit, building or spell: its owner's. The trainer adopts its cards only after their creation, so
/// those are blue in `onCreate` and red from `onStart` on.
Side sideOf(const RoomView& view);
/// The level of the card that the view's tree was created with, within the levels that a card can have: another
/// client names it.
int cardLevelOf(const RoomView& view);
bool placedByTrainer(Object& object);
/// Paints the team colour on every model of the tree.
void wearColours(Object& object, Side side);

// Layers. "Units" are troops, buildings and spells alike.

constexpr int blueTowerLayer = 9;
constexpr int blueUnitLayer = 10;
constexpr int redTowerLayer = 11;
constexpr int redUnitLayer = 12;
/// Stops the placement of troops and buildings, and meets nothing. The holder of a building card lies on it, with a
/// collider that covers the building's ground.
constexpr int placementBlockerLayer = 14;

struct SideLayers {
    int mylayer = 0;
    int enemyLayer = 0;
    int mytowerlayer = 0;
    int enemytowerLayer = 0;

    constexpr LayerMask enemies() const { return LayerMask::of(enemyLayer) | LayerMask::of(enemytowerLayer); }
    constexpr bool isEnemy(int layer) const { return layer == enemyLayer || layer == enemytowerLayer; }
    constexpr LayerMask friends() const { return LayerMask::of(mylayer) | LayerMask::of(mytowerlayer); }
};

constexpr SideLayers layersOf(Side side) {
    return side == Side::Red ? SideLayers{redUnitLayer, blueUnitLayer, redTowerLayer, blueTowerLayer}
                             : SideLayers{blueUnitLayer, redUnitLayer, blueTowerLayer, redTowerLayer};
}

namespace tags {
constexpr std::string_view troop = "troop";
constexpr std::string_view troopAir = "troopAir";
constexpr std::string_view building = "building";
constexpr std::string_view tower = "tower";
constexpr std::string_view areaRed = "areaRed";
constexpr std::string_view areaBlue = "areaBlue";
constexpr std::string_view ghost = "ghost";
constexpr std::string_view healer = "healer";  ///< A heal spell.
constexpr std::string_view manaBar = "ManaCollector";
constexpr std::string_view hitPointsText = "hitpointsText";
constexpr std::string_view mainCamera = "MainCamera";

/// All that carries a `baseTroop`.
inline constexpr std::array units = {troop, troopAir, building};

constexpr bool isTroop(std::string_view tag) {
    return tag == troop || tag == troopAir;
}
constexpr bool isUnit(std::string_view tag) {
    return isTroop(tag) || tag == building;
}
constexpr bool isArea(std::string_view tag) {
    return tag == areaRed || tag == areaBlue;
}
constexpr std::string_view areaOf(Side side) {
    return side == Side::Red ? areaRed : areaBlue;
}
}  // namespace tags

/// Objects of every arena.
namespace names {
constexpr std::string_view trainer = "TrainerAI";
constexpr std::string_view manaBar = "Slider";
constexpr std::string_view clock = "timeLeft";
constexpr std::string_view hand = "Deck";
constexpr std::string_view queue = "hold";
/// Shown, with its picture switched off, for as long as no spell darkens the field.
constexpr std::string_view screenBlock = "screenBlock";

constexpr rules::TowerNames towersOf(Side side) {
    return side == Side::Red ? rules::redTowers : rules::blueTowers;
}

constexpr std::string_view mainAreaOf(Side side) {
    return side == Side::Red ? "playerArea2" : "playerArea1";
}

/// Numbers 1 to 4 lie in the right lane and 5 to 8 in the left, in the order in which `walkers` pass them.
inline std::string waypoint(Side walkers, int number) {
    return "WP_" + std::to_string(number) + (walkers == Side::Blue ? "E" : "");
}
}  // namespace names

/// More than any unit has.
constexpr float purgeDamage = 999999.875F;

/// An index into a receiver's `colors`.
enum class TintColor { Normal, Rage, Heal, Hit, Freeze };

/// The argument of the messages "gainRageCR", "gainFreezeCR" and "cColors", which travels as a list of numbers.
struct StatusEffect {
    float seconds = 0;
    TintColor color = TintColor::Normal;
    float factor = 1;

    /// Nothing unless all three numbers are there.
    static std::optional<StatusEffect> from(const std::vector<float>& statusEffectArgs);
    std::vector<float> args() const { return {seconds, static_cast<float>(color), factor}; }
};

constexpr StatusEffect hitFlash{0.3F, TintColor::Hit};
constexpr StatusEffect healFlash{0.3F, TintColor::Heal};
/// A freeze makes the time between two attacks this much longer.
constexpr float frozenDelayFactor = 1.35F;
/// The rage spell's factor on the time between two attacks of a troop.
constexpr float ragedDelayFactor = 0.74F;

/// Shakes the camera that the player looks through.
void shakeCamera(Scene& scene);

}  // namespace korvane
