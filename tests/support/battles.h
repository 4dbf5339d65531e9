#pragma once

#include <string>
#include <vector>

#include "app/drive/fighter.h"
#include "support/players.h"
#include "support/rounds.h"
#include "units/card_holder.h"
#include "units/tower.h"

namespace korvane {

/// From the menu into the training battle, with the intro behind it.
inline Fighter train(Player& player) {
    player.tap("btn_training");
    const Fighter fighter(player);
    fighter.untilIntroEnds();
    return fighter;
}

struct Duel {
    Fighter red;
    Fighter blue;

    /// From their menus into one arena, with the intro behind them.
    static Duel between(Player& first, Player& second) {
        first.tap("btn_battle");
        first.harness.wait(2);
        second.tap("btn_battle");
        const Duel duel{Fighter(first), Fighter(second)};
        duel.red.untilIntroEnds();
        duel.blue.untilIntroEnds();
        return duel;
    }
};

/// Strikes the tower with the game's largest hit until it has fallen here, as this client's own units would.
inline void fell(towerL& tower) {
    const float largest = GameManager::of(tower.scene()).catalogue().largestHit();
    for (int blow = 0; blow < 100 && !tower.isdestroyed; ++blow) tower.decreaseHealth(largest);
}

/// Blue's left, right and king, then red's.
inline std::vector<float> towerHitPoints(const Fighter& fighter) {
    std::vector<float> hitPoints;
    for (const Side side : {Side::Blue, Side::Red}) {
        const auto [left, right, king] = names::towersOf(side);
        for (const auto name : {left, right, king}) hitPoints.push_back(fighter.tower(name).hitPoints);
    }
    return hitPoints;
}

inline bool affords(const Fighter& fighter, int slot) {
    return static_cast<float>(fighter.card(slot).get<infoHolder>().elixirCost) <= fighter.mana();
}

/// Drags any card to any place, if the mana allows; the arena refuses the places where it may not go.
inline void playAtRandom(const Fighter& fighter, Random& random) {
    const int slot = random.whole(1, Fighter::handSize);
    const Vec2 place{random.between(-27, 27), random.between(-42, 42)};
    if (!fighter.decided() && affords(fighter, slot)) fighter.place(slot, place);
}

/// Eight different cards, each at some level up to `highestLevel`.
inline void dealRandomDeck(const Player& player, Random& random, int highestLevel) {
    GlobalControl& state = stateOf(player);
    state.card.clear();
    while (std::ssize(state.card) < rules::deckSize) {
        const TemplateRef card = player.scene().templateNamed(random.pick(managerOf(player).catalogue().cards()).key);
        if (card && std::ranges::count(state.card, card) == 0) state.card.push_back(card);
    }
    for (int& level : state.cardsLevel) level = random.whole(1, highestLevel);
}

}  // namespace korvane
