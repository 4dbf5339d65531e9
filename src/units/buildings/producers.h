#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "units/buildings/building.h"
#include "units/timed_effect.h"

namespace korvane {

class Sound;
class Speaker;
class Sprite;

/// A building that makes something for its owner at a steady pace. Rage and freeze reach only its animation.
class Producer : public Building {
public:
    static void describe(Description<Producer>& type);

protected:
    using Building::Building;

    /// Starts the timer of that name.
    void produceBy(std::string_view method);
    void showWork() { view().callAll("startAnim", view().id()); }

private:
    void startAnim(int viewid);
    void cancelAnim(int viewid);
    void animatorAttack(const std::string& val);
    void gainRageCR(const std::vector<float>& statusEffectArgs);
    void gainFreezeCR(const std::vector<float>& statusEffectArgs);

    float spawnDelay = 1;  ///< Seconds between two products, and before the first.
    TimedEffect enraged;
    TimedEffect frozen;
};

/// A building from which troops come. They have its level, and outlive it.
class baseSpawnBuilding final : public Producer {
public:
    static void describe(Description<baseSpawnBuilding>& type);

private:
    void onCreate() override;
    void spawnTroop();

    TemplateRef troopSpawn;
    Ref<Object> spawnPoint;
};

/// A building that gives mana. It is the same at every level.
class ManaWell final : public Producer {
public:
    static void describe(Description<ManaWell>& type);

    ManaWell() : Producer("dieTimer") {}

private:
    void onCreate() override;
    void giveMana();

    Ref<Picture> number;  ///< Shows `OneElixir` from the first gift on.
    Asset<Sprite> OneElixir;
    Ref<Object> manaEffect;  ///< Shown by the first gift.
    Ref<Speaker> audiosource;
    Asset<Sound> elixirsound;
};

}  // namespace korvane
