#include "cards/proving_ground.h"

namespace korvane {
namespace {

/// A troop crosses the river, harms what its card says it attacks and nothing else, and reaches the tower of its lane.
void proveTroop(ProvingGround& field, const std::string& key) {
    const std::string& targets = cardTable()[key]["targets"].text();
    towerL& tower = field.tower("tower_l_r");
    const float towerPoints = tower.hitPoints;
    const baseTroop& ally = field.dummy(Side::Blue, "cardKnight", 21, 12);
    const Ref<baseTroop> flyer = field.dummy(Side::Red, "cardBats", 14, 8);
    const Object& holder = field.play(Side::Blue, key, 16, -18);
    EXPECT_EQ(holder.childCount(), cardTable()[key]["count"].integer());

    const auto towerHit = [&] { return tower.hitPoints < towerPoints; };
    field.until([&] { return towerHit() || damageOn(*flyer) > 0; }, "the first hit");
    EXPECT_EQ(damageOn(*flyer) > 0, targets == "airAndGround");
    flyer->destroyMe();
    field.until(towerHit, "a hit on the tower");
    EXPECT_EQ(damageOn(ally), 0);
    field.killAll();

    const Ref<baseTroop> walker = field.dummy(Side::Red, "cardKnight", -15, -8);
    field.play(Side::Blue, key, -16, -20);
    field.wait(8);
    EXPECT_EQ(damageOn(*walker) > 0, targets != "buildings");
}

std::vector<std::string> cardKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, row] : cardTable().entries()) {
        if (row.find("troop")) keys.push_back(key);
    }
    return keys;
}

class EveryCard : public testing::TestWithParam<std::string> {};

TEST_P(EveryCard, DoesWhatItPromisesAndLeavesNothingBehind) {
    ProvingGround field;
    proveTroop(field, GetParam());
    field.killAll();
    field.wait(4);
    EXPECT_THAT(field.leftovers(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryCard, testing::ValuesIn(cardKeys()),
                         [](const auto& each) { return each.param; });

}  // namespace
}  // namespace korvane
