/*
 * Pins the game's rules: the card catalogue, field names, level and trophy tables, chest prices,
 * names and the player record. Records hold cards by index and values by position, so many
 * expected numbers are a contract with stored data: if one changes, old records are read
 * differently. The catalogue and field name tests load the real tables, while the others call
 * plain functions, often with values on both sides of a limit.
 */
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "rules/chests.h"
#include "rules/field_names.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "rules/progression.h"
#include "rules/trophies.h"

namespace korvane::rules {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(Catalogue, StoredRecordsKeepTheirMeaning) {
    const auto catalogue = Catalogue::load();
    // The exact indices count: a record keeps a card's count and level under its index, so a card
    // inserted in the middle would shift them to another.
    EXPECT_THAT(catalogue.indicesOf(Rarity::Rare),
                ElementsAre(2, 4, 5, 7, 12, 16, 22, 23, 24, 26, 27, 32, 34, 37, 46, 50));
    EXPECT_THAT(catalogue.indicesOf(Rarity::Epic), ElementsAre(6, 8, 17, 18, 19, 25, 28, 29, 30, 35, 39, 45, 48));
    EXPECT_THAT(catalogue.indicesOf(Rarity::Legendary), ElementsAre(9, 20, 36, 38, 40, 43));
    EXPECT_FALSE(catalogue.indexOf("cardogre"));
    EXPECT_EQ(catalogue.rarityOf("cardMummy"), Rarity::Common);

    // A device that has saved no deck deals this one, slot by slot.
    EXPECT_THAT(catalogue.defaultDeck(),
                ElementsAre("cardFireBall", "cardOgre", "cardWitch", "cardArchers", "cardSkellyArmy", "cardMusqueteer",
                            "cardDwarf", "cardLepperchaun"));
    std::set<int> holders;
    for (const Card& card : catalogue.cards()) {
        if (card.reserve) holders.insert(*card.reserve);
    }
    // Every card outside the starting deck has a reserve of its own. Two with the same number
    // would make the set smaller.
    EXPECT_EQ(holders.size(), cardCount - deckSize);
}

TEST(Catalogue, RefusesADefaultDeckThatTheCollectionCannotHold) {
    const Data cards = Data::load(contentFolder() / "tables/cards.yaml");
    // Six names and a trailing comma, to which each case adds the rest. One more makes seven and
    // three more make nine; the others reach eight, with a different fault.
    const std::string shipped = "cardFireBall, cardOgre, cardWitch, cardArchers, cardSkellyArmy, cardMusqueteer, ";
    const std::pair<std::string, std::string> decks[] = {
        {"cardDwarf", "a deck holds 8 cards"},
        {"cardDwarf, cardLepperchaun, cardOgre", "a deck holds 8 cards"},
        {"cardDwarf, cardLeprechaun", "there is no card 'cardLeprechaun'"},
        {"cardDwarf, cardOgre", "'cardOgre' is twice in the deck"},
        {"cardDwarf, cardSkelly", "'cardSkelly' begins in the deck, so it may have no reserve"},
    };
    for (const auto& [rest, problem] : decks) {
        const Data deck = Data::parse(fmt::format("default: [{}{}]", shipped, rest), "decks.yaml");
        try {
            Catalogue(cards, deck);
            ADD_FAILURE() << rest;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("decks.yaml:1"), testing::HasSubstr(problem)))
                << rest;
        }
    }
}

TEST(FieldNames, EveryEntryButTheSpareOneHasANameOfItsOwn) {
    const auto names = buildFieldNames(Catalogue::load(), Data::load(contentFolder() / "settings.yaml"));
    EXPECT_EQ(names[158], "");
    // The leaderboard's identifier is no field name, and may repeat one.
    std::set<std::string> distinct(names.begin(), names.begin() + field::trophyLeaderboard);
    distinct.insert(names.begin() + field::trophyLeaderboard + 1, names.end());
    EXPECT_EQ(distinct.size(), field::count - 1);

    // cardSkelly and its level are 47 positions apart, cardYety and its level are neighbours, so
    // no single offset serves all cards.
    const std::pair<int, std::string_view> cases[] = {
        {20, "cardSkelly"},           {66, "cardTrapSpring"},      {67, "cardSkellyLevel"}, {116, "cardFireBallFound"},
        {151, "cardTrapSpringFound"}, {161, "cardBombTrollFound"}, {177, "cardYety"},       {178, "cardYetyLevel"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(names[index], name) << index;
}

TEST(Progression, TablesEndWhereTheRarityDoes) {
    EXPECT_THAT(upgradeFrom(1, Rarity::Epic), FieldsAre(2, 200, 10));
    EXPECT_THAT(upgradeFrom(13, Rarity::Common), FieldsAre(5000, 100000, 1600));
    EXPECT_THAT(upgradeFrom(5, Rarity::Legendary), FieldsAre(20, 100000, 2000));
    // A level without a further step gives zeros and not an error, as does level 0. Common still
    // has a step from 13, while Rare has none from 12.
    EXPECT_THAT(upgradeFrom(12, Rarity::Rare), FieldsAre(0, 0, 0));
    EXPECT_THAT(upgradeFrom(0, Rarity::Common), FieldsAre(0, 0, 0));
    EXPECT_THAT(towerStrength(*towerKindOf("tower_c_r"), 1), FieldsAre(2400, 50));
    EXPECT_THAT(towerStrength(*towerKindOf("tower_l_b"), 13), FieldsAre(3668, 131));
    EXPECT_THAT(towerStrength(TowerKind::King, 14), FieldsAre(0, 0));
}

TEST(Progression, LevelsScaleCardsAndFollowExperience) {
    EXPECT_EQ(scaledByLevel(100, 10, 0), 0);
    EXPECT_EQ(scaledByLevel(100, 10, 1), 100);
    // A constant step of 10 would give 130; 160 is 100 plus steps of 10, 20 and 30.
    EXPECT_EQ(scaledByLevel(100, 10, 4), 160);
    EXPECT_FLOAT_EQ(durationAtLevel(5, 0.5F, 3), 6.5F);

    // A level starts exactly at its threshold: 19 is still level 1, 20 is level 2. From 80000 on
    // it stays at 13.
    const std::pair<int, int> cases[] = {{19, 1}, {20, 2}, {120, 4}, {79999, 12}, {80000, 13}, {999999, 13}};
    for (const auto& [experience, level] : cases) EXPECT_EQ(playerLevelFor(experience), level) << experience;
}

TEST(Trophies, BandsChooseTheArena) {
    // A band includes its upper end: 400 is in the first, 401 in the second. Values outside the
    // table fall into the first or last band.
    const std::pair<int, std::string_view> cases[] = {
        {-5, "_Arena1"}, {400, "_Arena1"}, {401, "_Arena2"}, {2300, "_Arena7"}, {9000, "_Arena8"}};
    for (const auto& [trophies, arena] : cases) EXPECT_EQ(arenaSceneFor(trophies), arena) << trophies;
    EXPECT_THAT(trophyBandFor(-5), FieldsAre(0, 400));
    EXPECT_THAT(trophyBandFor(9000), FieldsAre(2301, 2600));
}

TEST(Trophies, TheRatingRoundsInSinglePrecision) {
    using enum BattleScore;
    // Between equals a side tower win brings 23 at 0 but 24 at 1000, a difference made by
    // rounding. A win over a much weaker opponent can cost trophies (2000 to 1994), and the result
    // may fall below zero.
    const std::tuple<int, int, BattleScore, int> cases[] = {
        {0, 0, SideTowerWin, 23}, {1000, 1000, SideTowerWin, 1024}, {1000, 1000, KingOnlyWin, 1030},
        {1000, 1000, None, 970},  {2000, 0, SideTowerWin, 1994},    {10, 10, None, -20}};
    for (const auto& [own, opponent, score, after] : cases) EXPECT_EQ(trophiesAfterBattle(own, opponent, score), after);
}

TEST(Chests, TheLastTenMinutesCostTheFixedPrice) {
    // One gem for 600 seconds: 90000 / 600 is 150, and 600 / 600 is 1. Below 600 the kind's fixed
    // price applies, also for a negative time, so the price jumps from 1 to 23.
    EXPECT_EQ(gemPriceToOpen(ChestKind::Normal, 90000), 150);
    EXPECT_EQ(gemPriceToOpen(ChestKind::Normal, 600), 1);
    EXPECT_EQ(gemPriceToOpen(ChestKind::Normal, 599.5F), 23);
    EXPECT_EQ(gemPriceToOpen(ChestKind::SuperMagical, -1), 288);
    EXPECT_EQ(gemPriceToOpen(ChestKind::Crown, 90000), 0);
}

TEST(Names, CanTravelInRepliesAndChat) {
    for (const char* name : {"Ana", "a_1", "Sixteen_letters_"}) EXPECT_TRUE(isClanName(name)) << name;
    // A name has three to sixteen characters and begins with a letter. A comma would split the
    // record, and a dot the lists inside a field.
    for (const char* name : {"", "Al", "Seventeen_letters", "1st", "_ana", "a,b", "a.b", "a b", "Niño"}) {
        EXPECT_FALSE(isPlayerName(name)) << name;
    }
    // A clan named like another's request or donation channel would share that channel.
    for (const char* name : {"OwlsRequests", "owlswhisper", "OwlsWHISPER", "requests"}) {
        EXPECT_FALSE(isClanName(name)) << name;
    }
    for (const char* name : {"Requestsowls", "Whisperer", "Owlsrequest"}) EXPECT_TRUE(isClanName(name)) << name;
}

TEST(Names, AClanHasThreeChannelsWhicheverWayTheyAreCased) {
    const ClanChannels owls = clanChannels("Owls");
    EXPECT_THAT(owls.all(), ElementsAre("#Owls", "#Owlsrequests", "#Owlswhisper"));
    for (const char* channel : {"#Owls", "#owlsREQUESTS", "#OWLSwhisper"}) EXPECT_TRUE(owls.has(channel)) << channel;
    for (const char* channel : {"#Owl", "Owls", "#Owlsrequest", "#Owlswhisper2", "#Owlsmain", ""}) {
        EXPECT_FALSE(owls.has(channel)) << channel;
    }
    EXPECT_FALSE(clanChannels("").has("#"));
    EXPECT_FALSE(clanChannels("").has("#requests"));
}

// Fills cards, chests, clan and token, so that a value written to the wrong position shows in the
// comparison. The token ends with a line break, which must survive the round trip.
PlayerRecord veteran() {
    PlayerRecord player{
        .name = "Ana", .level = 4, .coins = 250, .gems = 7, .trophies = 450, .arena = 2, .crowns = 7.9F};
    player.cards[50] = {.count = 12, .level = 3, .found = true};
    player.chests[3] = "big";
    player.clanName = "Owls";
    player.clanBadge = 3;
    player.requestableRares = {"cardOgre", "cardYety"};
    player.loginToken = "token\n";
    return player;
}

TEST(PlayerRecord, EachValueHasItsPosition) {
    const auto fields = split(veteran().format(), ',');
    // Card 50 takes three places far apart: level at 99, count at 156, found at 223.
    const std::pair<int, std::string_view> cases[] = {
        {7, "Ana"}, {8, "450"}, {22, "badge3"}, {23, "Owls"}, {26, "4"},    {28, "7.9"}, {29, "250"},
        {30, "7"},  {31, "2"},  {99, "3"},      {156, "12"},  {162, "big"}, {223, "1"},  {235, "cardOgre.cardYety"}};
    for (const auto& [at, text] : cases) EXPECT_EQ(fields[at], text) << at;

    const auto parsed = parsePlayerRecord(veteran().format());
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, veteran());
}

TEST(PlayerRecord, IsReadWholeOrNotAtAll) {
    const auto with = [](int at, std::string text) {
        auto fields = split(veteran().format(), ',');
        fields[at] = std::move(text);
        return parsePlayerRecord(fmt::format("{}", fmt::join(fields, ",")));
    };
    EXPECT_EQ(with(record::coins, " 9 ")->coins, 9);
    // The two flags are read differently: a leading space is accepted for this one and makes the
    // next one false.
    EXPECT_TRUE(with(record::freeChestReady, " 1")->freeChestReady);
    EXPECT_FALSE(with(record::shopRenewed, " 1")->shopRenewed);
    // The comma makes the record one field longer; the token is taken from the last field, not
    // from a fixed position.
    EXPECT_EQ(with(record::fewestFields - 1, "more,last")->loginToken, "last");

    // Not a number, an arena past the eighth, a level below 1, a number too large, two empty
    // fields, a line break in a name, and a byte that is not UTF-8.
    const std::pair<int, const char*> faults[] = {
        {record::coins, "many"},      {record::arena, "9"},    {record::level, "0"},         {record::crowns, "1e30"},
        {record::firstCardCount, ""}, {record::clanBadge, ""}, {record::clanName, "a\r\nb"}, {record::name, "\xff"}};
    for (const auto& [at, text] : faults) EXPECT_FALSE(with(at, text)) << at;
    EXPECT_FALSE(parsePlayerRecord(""));
    EXPECT_FALSE(parsePlayerRecord(loginRefusal));
}

}  // namespace
}  // namespace korvane::rules
