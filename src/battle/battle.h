#pragma once

#include <string>
#include <string_view>

#include "account/account.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Label;
class Sound;
class winDialogue;

/// The controller's part in a battle: the names and crowns on show, the card in hand, and the result, which each
/// client decides by itself from its own towers. It lives as long as its controller.
class Battle final {
public:
    static void describe(Description<Battle>& type);
    static Battle& of(const Scene& scene) { return Account::of(scene).topic<Battle>(); }

    explicit Battle(Account& controller) : controller(controller) { controller.hold(*this); }

    /// When an arena, or the training arena, has loaded.
    void setUpMatch();
    void setUpTraining();
    /// The opponent's trophies and level, as the opponent's client sends them once.
    void getPlayerInfo(int viewid, int trophies, int otherplayer);
    void ChangeCard(Object& card);
    /// The tower of that name has fallen.
    void markDead(std::string_view go);
    /// The clock has run out.
    void evalBattle();
    /// Whether a blow that this client deals to a tower still counts: not once its battle is closing or decided.
    bool blowsCount() const { return !closing && !evaluatedBattle; }
    /// The opponent has dealt the last blow of this round, and counts no more of this client's.
    void lastBlow();
    void opponentLeft();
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
    /// This client deals no more blows to towers until the battle is settled. Each client closes when its clock runs
    /// out, when a tower falls that decides the battle or when the opponent has closed, tells the opponent, and
    /// settles once the opponent has closed too: then both have counted the same blows, whatever the line's delay.
    bool closing = false;

private:
    void takeOpponent(int trophies, int level);
    void showNames(const std::string& opponent);
    void setSpace(std::string_view area);
    void showCrowns();
    void close();
    void settle();
    Routine awaitLastBlow(int round);
    void iWon();
    void iLost();
    void iDraw();
    void iOvertime();
    void endBattle();
    Routine finalPurge();

    Account& controller;
    bool clockRanOut = false;  ///< In this round of closing.
    bool opponentClosed = false;
    int rounds = 0;  ///< Of closing.
};

}  // namespace korvane
