/*
 * Checks that cards are worth their mana, partly by arithmetic on the card table and partly by
 * staged fights on a proving ground. A card's group follows from the fields in its row: troop,
 * building, or kind for a spell. Fights compare a card with rivals of similar cost, count the wins
 * and print them, and mostly require at least one win and at least one loss. Many fights share one
 * field, so each has to clear it before the next begins.
 */
#include <iostream>
#include <map>

#include "cards/proving_ground.h"

namespace korvane {
namespace {

int costOf(const std::string& key) {
    return cardTable()[key]["cost"].integer();
}

bool fightsTroops(const Data& row) {
    // Troops that go only for buildings would walk past their opponent, so they take no part in
    // duels between troops.
    return row.find("troop") && row["targets"].text() != "buildings";
}

/// Whether the blue card wipes the red one out, after both were played in one lane.
bool blueWins(ProvingGround& field, const std::string& blue, const std::string& red, Random& random) {
    const Ref<Object> ours = field.play(Side::Blue, blue, random.between(13, 19), random.between(-17, -11));
    // At cost 2 against 4 blue gets a second card; at 3 against 5 it does not. Between troops of
    // like cost this happens only for 1 against 2.
    if (costOf(red) >= 2 * costOf(blue)) field.play(Side::Blue, blue, 16, -19);  // The same mana buys two.
    const Ref<Object> theirs = field.play(Side::Red, red, random.between(13, 19), random.between(11, 17));
    // A reference turns false when its card's last unit is gone. If both sides still stand after
    // 25 seconds blue has not won, and if both are gone it has.
    for (int second = 0; second < 25 && ours && theirs; ++second) field.wait(1);
    const bool won = !theirs;
    field.killAll();
    // Lets the killed units leave the field before the next fight is set up.
    field.wait(0.1);
    return won;
}

// A swarm trades hit points for damage, but not so far that one card does the work of several of like cost for its
// mana.
TEST(Balance, NoCardDealsFarMoreDamageForItsManaThanOthersOfLikeCost) {
    for (const char* kind : {"troop", "building"}) {
        std::map<std::string, double> perMana;
        for (const auto& [key, row] : cardTable().entries()) {
            const Data& stats = row["stats"];
            if (!row.find(kind) || !stats.find("damage") || !stats.find("interval")) continue;
            const double count = row.find("count") ? row["count"].number() : 1;
            // Damage a second for each mana, over all units of the card: three units that deal 50
            // every 1.5 seconds for 4 mana give 3 * 50 / 1.5 / 4 = 25.
            perMana[key] = count * stats["damage"].number() / stats["interval"].number() / costOf(key);
        }
        for (const auto& [key, value] : perMana) {
            std::vector<double> others;
            for (const auto& [rival, rivalValue] : perMana) {
                if (rival != key && std::abs(costOf(rival) - costOf(key)) <= 1) others.push_back(rivalValue);
            }
            // Fewer than three rivals give no useful middle value.
            if (others.size() < 3) continue;
            // Puts the median in its place without a full sort. For an even count it is the upper
            // of the two middle values: 10, 20, 30, 40 give 30, and so a limit of 90.
            std::ranges::nth_element(others, others.begin() + others.size() / 2);
            const double usual = others[others.size() / 2];
            EXPECT_LE(value, 3 * usual) << key << " deals " << value << " a second for each mana, where " << kind
                                        << "s of like cost deal " << usual;
        }
    }
}

class Duels : public testing::TestWithParam<int> {};

TEST_P(Duels, NoTroopBeatsAllOfLikeCostAndEachBeatsSome) {
    ProvingGround field;
    Random random(GetParam());
    // Enough hit points that no tower falls during the many duels fought on this one field.
    for (const auto& tower : field.player.scene().findAllByTag(tags::tower)) tower->get<towerL>()->hitPoints = 1e6F;
    for (const auto& [key, row] : cardTable().entries()) {
        if (!fightsTroops(row) || costOf(key) != GetParam()) continue;
        int duels = 0;
        int wins = 0;
        for (const auto& [rival, rivalRow] : cardTable().entries()) {
            if (!fightsTroops(rivalRow) || rival == key || std::abs(costOf(rival) - costOf(key)) > 1) continue;
            ++duels;
            wins += static_cast<int>(blueWins(field, key, rival, random));
        }
        std::cout << fmt::format("{} ({} mana) wins {} of {}\n", key, costOf(key), wins, duels);
        // A card with no rival of like cost fails here too, since 0 wins are not more than 0.
        EXPECT_GT(wins, 0) << key;
        EXPECT_LT(wins, duels) << key;
    }
}

// The end of the range is left out, so the parameter, a mana cost, runs from 1 to 6. A card that
// costs more would get no duel until this range grows.
INSTANTIATE_TEST_SUITE_P(ByCost, Duels, testing::Range(1, 7), testing::PrintToStringParamName());

TEST(Balance, NoArmedBuildingStopsAllTroopsOfLikeCostAndEachStopsSome) {
    ProvingGround field;
    Random random(1);
    for (const auto& tower : field.player.scene().findAllByType<towerL>()) tower->hitPoints = 1e6F;
    for (const auto& [key, row] : cardTable().entries()) {
        if (!row.find("building") || !row["stats"].find("damage")) continue;
        int duels = 0;
        int wins = 0;
        for (const auto& [rival, rivalRow] : cardTable().entries()) {
            // Unlike the duels between troops, this takes in those that target only buildings, and
            // a wider spread of cost.
            if (!rivalRow.find("troop") || std::abs(costOf(rival) - costOf(key)) > 2) continue;
            ++duels;
            wins += static_cast<int>(blueWins(field, key, rival, random));
        }
        std::cout << fmt::format("{} ({} mana) wins {} of {}\n", key, costOf(key), wins, duels);
        EXPECT_GT(wins, 0) << key;
        EXPECT_LT(wins, duels) << key;
    }
}

TEST(Balance, AHarmfulSpellWipesOutSomeDearerCardButNotAllOfThem) {
    ProvingGround field;
    for (const auto& [key, row] : cardTable().entries()) {
        if (!row.find("kind") || !row["stats"].find("damage")) continue;
        int casts = 0;
        int wins = 0;
        for (const auto& [rival, rivalRow] : cardTable().entries()) {
            // Takes rivals that cost at least as much as the spell, but never asks for more than
            // 5, so a spell for 6 mana also meets cards for 5.
            if (!rivalRow.find("troop") || costOf(rival) < std::min(costOf(key), 5)) continue;
            const Ref<Object> troops = field.play(Side::Red, rival, 0, -14);
            // Keeps the troops asleep where they were played, so the result depends on the spell's
            // damage and not on who walks out of it.
            for (const auto& troop : troops->getAllInChildren<TroopBehaviour>()) troop->sleepTime = 1e6F;
            const Ref<Object> spell = field.play(Side::Blue, key, 0, -16);
            // Counting waits until the spell is gone, so damage that it deals over time is
            // included.
            field.until([&] { return !spell; }, "the spell's end");
            ++casts;
            wins += static_cast<int>(!troops);
            field.killAll();
            field.wait(0.1);
        }
        std::cout << fmt::format("{} ({} mana) wins {} of {}\n", key, costOf(key), wins, casts);
        EXPECT_GT(wins, 0) << key;
        EXPECT_LT(wins, casts) << key;
    }
}

TEST(Balance, WhatASpawnerSendsIsWorthItsCost) {
    for (const auto& [key, row] : cardTable().entries()) {
        if (!row.find("building") || !row["stats"].find("spawns")) continue;
        const Data& stats = row["stats"];
        const Data& troops = cardTable()[stats["spawns"].text()];
        constexpr float decayInADuel = 20;
        // Hit points over decay give the seconds that the building lasts, and only whole spawns
        // count: 1000 / 20 is 50 seconds, and an interval of 12 sends 4.
        const float sent = std::floor(stats["hitPoints"].number() / decayInADuel / stats["interval"].number());
        // A spawned unit is worth its share of its own card. Four units from a card that gives 3
        // for 3 mana are worth 4 mana, which is 1.0 for a building that costs 4.
        const float worth = sent * troops["cost"].number() / troops["count"].number() / row["cost"].number();
        EXPECT_THAT(worth, testing::AllOf(testing::Ge(1), testing::Le(1.6))) << key;
    }
}

TEST(Balance, ACardThatNoOneAnswersMattersToATowerButDoesNotWinAlone) {
    for (const char* key : {"cardOgre", "cardDonkeyKnight", "cardBalloon", "cardGolem", "cardMulMusqueteers"}) {
        ProvingGround field;
        towerL& tower = field.tower("tower_l_r");
        // Both side towers have to be on, because the wait below ends only when they have killed
        // the card.
        tower.at = field.tower("tower_r_r").at = true;
        const float points = tower.hitPoints;
        const Ref<Object> card = field.play(Side::Blue, key, 16, -8);
        field.until([&] { return !card; }, "the towers to win", 90);
        std::cout << fmt::format("{} ({} mana) deals {}\n", key, costOf(key), points - tower.hitPoints);
        // The bar rises with the cost: a card for 5 mana must take more than 500 hit points from
        // this one tower.
        EXPECT_GT(points - tower.hitPoints, 100 * costOf(key)) << key;
        EXPECT_FALSE(field.tower("tower_c_r").fallen()) << key;
    }
}

}  // namespace
}  // namespace korvane
