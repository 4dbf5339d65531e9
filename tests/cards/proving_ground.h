#pragma once

#include <gmock/gmock.h>

#include "app/drive/harness.h"
#include "battle/hud/battle_clock.h"
#include "battle/trainer.h"
#include "control/game_manager.h"
#include "control/global_control.h"
#include "engine/content/content_store.h"
#include "units/card_holder.h"
#include "units/health.h"
#include "units/tower.h"
#include "units/troops/troop.h"

namespace korvane {

/// The rows of the shipped card table.
inline const Data& cardTable() {
    static const Data table = Data::load(contentFolder() / "tables/cards.yaml");
    return table;
}

inline float damageOn(const baseTroop& unit) {
    return unit.maxHitPoints - unit.hitPoints;
}

/// The training arena after its intro, as a proving ground: the clock stands, the trainer plays only what he is told
/// to, and the towers hold their fire.
class ProvingGround {
public:
    explicit ProvingGround(std::uint64_t seed = 1)
        : harness({.seed = seed}), player(harness.player("blue", "_Training")) {
        harness.until([this] { return trainer().enabled(); }, "the end of the intro");
        trainer().setEnabled(false);
        player.get<timer>(names::clock).called = true;
        for (const auto& tower : player.scene().findAllByTag(tags::tower)) tower->get<towerL>()->at = false;
        furniture = looseObjects();
    }

    /// Returns the card's holder.
    Object& play(Side side, std::string_view key, float x, float z) {
        const TemplateRef card = player.scene().templateNamed(key);
        return side == Side::Red ? trainer().play(card, {x, 0, z}) : createCard(player.app(), card, {x, 0, z});
    }
    /// The first unit of a card, alone.
    Object& playOne(Side side, std::string_view key, float x, float z) {
        Object& holder = play(side, key, x, z);
        Object& unit = *holder.child(0);
        for (int i = 1; i < holder.childCount(); ++i) holder.child(i)->remove();
        unit.setPosition({x, unit.position().y, z});
        return unit;
    }
    /// A troop that never wakes and takes a long time to die.
    baseTroop& dummy(Side side, std::string_view key, float x, float z) {
        Object& unit = playOne(side, key, x, z);
        unit.get<TroopBehaviour>()->sleepTime = 1e6F;
        unit.get<baseTroop>()->setFullHealth(1e5F);
        return *unit.get<baseTroop>();
    }

    void setLevel(std::string_view key, int level) {
        GlobalControl::Instance(player.app()).cardsLevel.at(GameManager::of(player.scene()).getCardIndex(key)) = level;
    }
    towerL& tower(std::string_view name) const { return player.get<towerL>(name); }
    void wait(double seconds) { harness.wait(seconds); }
    void until(const std::function<bool()>& condition, std::string_view what, double limit = 40) {
        harness.until(condition, what, limit);
    }

    void killAll() {
        for (const auto& unit : player.scene().findAllByType<baseTroop>()) unit->decreaseHealth(purgeDamage);
    }
    /// The names of all that cards have brought and that is still there.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> left;
        for (const auto& object : looseObjects()) {
            if (std::ranges::count(furniture, object) == 0) left.push_back(object->name());
        }
        return left;
    }

    Harness harness;
    Player& player;

private:
    Trainer& trainer() const { return player.get<Trainer>(names::trainer); }
    std::vector<Ref<Object>> looseObjects() const {
        auto objects = player.scene().roots();
        objects.insert(objects.end(), trainer().object().children().begin(), trainer().object().children().end());
        return objects;
    }

    std::vector<Ref<Object>> furniture;
};

}  // namespace korvane
