#pragma once

#include <string_view>
#include <vector>

#include "app/drive/player.h"
#include "units/contract.h"

namespace korvane {

class towerL;

/// A player in an arena. Places on the field are given by x and z.
class Fighter {
public:
    static constexpr int handSize = 4;

    explicit Fighter(Player& player) : player(player) {}

    /// A new client in the training arena with the intro behind it. Its trainer plays no cards.
    static Fighter inTraining(Harness& harness, std::string_view id = "pupil");

    Side side() const { return localSide(player.app()); }
    void untilIntroEnds() const;
    bool decided() const;

    float mana() const;
    /// Slots count from 1, from the left.
    Object& handButton(int slot) const;
    const TemplateRef& card(int slot) const;
    Vec2 onScreen(Vec2 place) const;
    /// Drags a card there with a real finger. Returns whether it was played.
    bool place(int slot, Vec2 place) const;

    /// These two create a card anywhere, free of mana, and return its holder.
    Object& spawn(std::string_view key, Vec2 place) const;
    Object& spawnForTrainer(std::string_view key, Vec2 place) const;

    towerL& tower(std::string_view name) const;
    /// The troops and buildings of both sides.
    std::vector<Ref<Object>> units() const;

    Player& player;

private:
    TemplateRef cardNamed(std::string_view key) const;
};

}  // namespace korvane
