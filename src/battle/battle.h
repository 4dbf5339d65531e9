#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class GameManager;
class Label;
class Sound;
class winDialogue;

/// The controller's part in a battle: the names and crowns on show, the card in hand, and the result, which each
/// client decides by itself from its own towers. It lives as long as its controller.
class Battle final {
public:
    explicit Battle(GameManager& controller) : controller(controller) {}

    /// When an arena, or the training arena, has loaded.
    void setUpMatch();
    void setUpTraining();
    /// The opponent's trophies and level, as the opponent's client sends them once.
    void getPlayerInfo(int trophies, int otherplayer);
    void ChangeCard(Object& card);
    /// The tower of that name has fallen.
    void markDead(std::string_view go);
    /// The clock has run out.
    void evalBattle();
    /// Ends the battle with no result.
    void abandon() { evaluatedBattle = true; }
    void purge();

    Ref<Label> sideBlueName, sideRedName, opponentsName;
    Ref<Label> blueCrowns, redCrowns;  ///< How many that side has taken.
    Ref<winDialogue> winMessage;
    Ref<Object> otMessage;
    Asset<Sound> applause;

    Ref<Object> selectedCard;  ///< A hand button, until its card is played.
    TemplateRef spawnAble;     ///< Its card.
    float elixirCost = 0;

    int enTP = 0;  ///< The opponent's trophies.
    int tempCrowns = 0;
    int enemyCrowns = 0;
    bool otgiven = false;
    bool suddenDeath = false;
    bool evaluatedBattle = false;  ///< The result stands, whatever falls afterwards.
    bool opponentKnown = false;    ///< The opponent's own trophies and level have arrived.

private:
    void takeOpponent(int trophies, int level);
    void showNames(const std::string& opponent);
    void setSpace(std::string_view area);
    void showCrowns();
    void iWon();
    void iLost();
    void iDraw();
    void iOvertime();
    void endBattle();
    Routine finalPurge();

    GameManager& controller;
};

}  // namespace korvane
