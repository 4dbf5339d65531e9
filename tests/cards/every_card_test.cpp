/*
 * Makes a test of each row of the card table and checks the card against the numbers in that row.
 * A row with a troop goes to proveTroop. The rest go to proveSpellOrBuilding, which picks a proof
 * by kind or building template and runs it for Blue and then Red on one field. Trial mirrors z, so
 * one proof serves both sides. The two runs share towers, levels and clock, so each begins by
 * refilling the towers and ends by killing the units. Nothing that a card brought may be left at
 * the end.
 */
#include <map>

#include "battle/hud/mana_bar.h"
#include "cards/proving_ground.h"
#include "engine/content/codec.h"
#include "engine/navigation/walker.h"
#include "engine/physics/physics.h"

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
    // Either may come first: a troop that can't hit flyers passes the bats and goes on to the
    // tower, which ends the wait with the bats unhurt.
    field.until([&] { return towerHit() || damageOn(*flyer) > 0; }, "the first hit");
    EXPECT_EQ(damageOn(*flyer) > 0, targets == "airAndGround");
    // With its 1e5 hit points the dummy would hold up a troop that attacks it, and the tower would
    // not be reached in time.
    flyer->destroyMe();
    field.until(towerHit, "a hit on the tower");
    EXPECT_EQ(damageOn(ally), 0);
    field.killAll();

    // The second half uses the other lane, with a walker in the way 12 ahead of the card. A troop
    // that attacks only buildings has to leave it unhurt.
    const Ref<baseTroop> walker = field.dummy(Side::Red, "cardKnight", -15, -8);
    field.play(Side::Blue, key, -16, -20);
    field.wait(8);
    EXPECT_EQ(damageOn(*walker) > 0, targets != "buildings");
}

/// One card in one side's hand. Places are as that side sees them, with z toward the enemy.
struct Trial {
    ProvingGround& field;
    Side side;
    std::string key;

    float stat(std::string_view name) const { return cardTable()[key]["stats"][name].number(); }
    // Only z is mirrored: Red's play(16, -21) lands at x = 16 and z = 21.
    float ahead() const { return side == Side::Blue ? 1 : -1; }
    Object& play(float x, float z) const { return field.play(side, key, x, z * ahead()); }
    baseTroop& ally(float x, float z) const { return field.dummy(side, "cardKnight", x, z * ahead()); }
    // Each call moves the clock on by 0.1 s, which ally() does not, so whatever is already on the
    // field goes on acting meanwhile.
    baseTroop& enemy(float x, float z, std::string_view card = "cardKnight") const {
        baseTroop& dummy = field.dummy(opposite(side), card, x, z * ahead());
        field.wait(0.1);  // For the rest of its card to go.
        return dummy;
    }
    /// At x = 16 and z = 27 or -27.
    towerL& towerOf(Side owner) const { return field.tower(names::towersOf(owner).left); }
    // Fits only cards that end by themselves, within the 40 s that until() allows. The Ref turns
    // false once the holder is gone.
    void playOut(float x, float z) const {
        const Ref<Object> card = play(x, z);
        field.until([&] { return !card; }, "the card's end");
    }
};

/// It hurts the enemies at its own tower's feet and nobody else, and hurts a tower that it is aimed at.
void proveAttack(const Trial& trial) {
    const bool lasts = trial.key == "cardManaVenom";
    // Rounding up counts the hit that opens each interval begun: 4 s at 1.5 s would give hits at
    // 0, 1.5 and 3, and 4 / 1.5 rounds up to 3.
    const float hits = lasts ? std::ceil(trial.stat("seconds") / trial.stat("interval")) : 1;
    // Read from the own tower but compared with the enemy one too, which works because the caller
    // has set all towers to the same hit points.
    const float towerPoints = trial.towerOf(trial.side).hitPoints;
    // Seen from the aim at (16, -21), the walker is 0.5 away, the flyer 2.2 and the ally 3.2,
    // while the last enemy is 18.4 off.
    const baseTroop& walker = trial.enemy(16, -21.5F);
    const baseTroop& flyer = trial.enemy(18, -20, "cardBats");
    const baseTroop& ally = trial.ally(13, -20);
    const baseTroop& farOff = trial.enemy(0, -12);
    trial.playOut(16, -21);
    EXPECT_EQ(damageOn(walker), hits * trial.stat("damage"));
    EXPECT_EQ(damageOn(flyer), damageOn(walker));
    EXPECT_EQ(damageOn(ally) + damageOn(farOff), 0);
    EXPECT_EQ(trial.towerOf(trial.side).hitPoints, towerPoints);

    trial.playOut(16, 27);
    EXPECT_EQ(trial.towerOf(opposite(trial.side)).hitPoints, towerPoints - hits * trial.stat("towerDamage"));
}

void proveUfo(const Trial& trial) {
    // Refs, because the proof is that these objects cease to exist. They stand up to 40 along z
    // from where the card is played, and two are dummies with 1e5 hit points, so neither distance
    // nor health may save them.
    const Ref<Object> prey[] = {trial.enemy(-20, 30).object(), trial.enemy(20, -20, "cardBats").object(),
                                trial.field.play(opposite(trial.side), "cardCannon", 0, 25 * trial.ahead())};
    const baseTroop& ally = trial.ally(0, -10);
    trial.playOut(0, -10);
    for (const auto& unit : prey) EXPECT_FALSE(unit);
    EXPECT_EQ(damageOn(ally), 0);
}

void proveSpring(const Trial& trial) {
    const baseTroop& flyer = trial.enemy(16, -8, "cardBats");
    // This one is no dummy: it wakes and walks down the lane from z = 6 onto the spring at -8. The
    // bats above the spring are there from the start and must neither set it off nor be hurt.
    const Ref<Object> ogre = trial.field.playOne(opposite(trial.side), "cardOgre", 16, 6 * trial.ahead());
    const Ref<Object> card = trial.play(16, -8);
    trial.field.until([&] { return ogre->position().y > 15; }, "the throw");
    trial.field.wait(3);
    EXPECT_FALSE(ogre || card);
    EXPECT_EQ(damageOn(flyer), 0);
}

void proveTumbleweed(const Trial& trial) {
    // The weed rolls from z = -4 up the lane to the tower at 27. What stands on the ground in
    // between is hurt on either side, while the bats above its way and the enemy behind its start
    // are spared.
    const baseTroop* inTheWay[] = {&trial.ally(15, 10), &trial.enemy(17, 16)};
    const baseTroop* spared[] = {&trial.enemy(16, 7, "cardBats"), &trial.enemy(16, -14)};
    const float towerPoints = trial.towerOf(opposite(trial.side)).hitPoints;
    trial.playOut(16, -4);
    for (const baseTroop* unit : inTheWay) EXPECT_EQ(damageOn(*unit), trial.stat("damage"));
    for (const baseTroop* unit : spared) EXPECT_EQ(damageOn(*unit), 0);
    EXPECT_EQ(trial.towerOf(opposite(trial.side)).hitPoints, towerPoints - trial.stat("towerDamage"));
}

void proveTornado(const Trial& trial) {
    const baseTroop& enemy = trial.enemy(9, -14);
    const baseTroop& ally = trial.ally(-8, -14);
    trial.playOut(0, -14);
    // The ally is nearer to the middle than the enemy, 8 against 9, so only its side can keep it
    // unhurt and in place.
    EXPECT_GT(damageOn(enemy), 5 * trial.stat("damage"));
    EXPECT_NEAR(enemy.object().position().x, 0, 1);
    EXPECT_EQ(damageOn(ally), 0);
    EXPECT_NEAR(ally.object().position().x, -8, 1);
}

void proveHealing(const Trial& trial) {
    baseTroop& ally = trial.ally(4, -14);
    baseTroop& enemy = trial.enemy(-4, -14);
    // Healing stops at full health, so both need a loss first. The heals of one card must add up
    // to less than 1000, or the sum below would not hold.
    for (baseTroop* unit : {&ally, &enemy}) unit->decreaseHealth(1000);
    trial.playOut(0, -14);
    EXPECT_EQ(damageOn(ally), 1000 - trial.stat("heal") * std::ceil(trial.stat("seconds") / trial.stat("interval")));
    EXPECT_EQ(damageOn(enemy), 1000);
}

/// Rage speeds allies up and freeze slows enemies down, in the area and for a while.
void provePace(const Trial& trial) {
    const bool rage = trial.key == "cardManaRage";
    const Walker& ally = *trial.ally(4, -14).get<Walker>();
    const Walker& enemy = *trial.enemy(-4, -14).get<Walker>();
    // Of the side that the spell works on, so that only its distance of 16.5 from the middle
    // spares it.
    const Walker& outside = *(rage ? trial.ally(16, -10) : trial.enemy(16, -10)).get<Walker>();
    const float pace = ally.speed;
    trial.play(0, -14);
    // The checks fall 0.2 s before the end of the spell and 0.3 s after it.
    trial.field.wait(trial.stat("seconds") - 0.2);
    EXPECT_FLOAT_EQ(ally.speed, rage ? pace * 1.35F : pace);
    EXPECT_FLOAT_EQ(enemy.speed, rage ? pace : pace * 0.1F);
    EXPECT_EQ(outside.speed, pace);
    trial.field.wait(0.5);
    // Compared exactly, unlike above: the old speed itself must come back, and a division by the
    // factor could miss it by a rounding.
    EXPECT_EQ(ally.speed, pace);
    EXPECT_EQ(enemy.speed, pace);
}

/// The troops on the field, all of which must be the trial's side's and at `level`.
int countTroops(const Trial& trial, int level) {
    const auto troops = trial.field.player.scene().findAllByType<TroopBehaviour>();
    for (const auto& troop : troops) {
        EXPECT_EQ(troop->object().layer(), layersOf(trial.side).mylayer);
        EXPECT_EQ(troop->troop_Level, level);
        // A troop still in the air or under the ground fails here.
        EXPECT_NEAR(troop->object().position().y, 0, 0.5);
    }
    return static_cast<int>(troops.size());
}

/// Its troops are as strong as their own card, whatever the level of the card that brings them.
void levelUpSpawns(const Trial& trial, int ownLevel, int troopLevel) {
    trial.field.setLevel(trial.key, ownLevel);
    trial.field.setLevel(cardTable()[trial.key]["stats"]["spawns"].text(), troopLevel);
}

void proveSummoning(const Trial& trial) {
    levelUpSpawns(trial, 3, 2);
    trial.playOut(-24, -40);
    EXPECT_EQ(countTroops(trial, 2), 17);
    // Levels belong to the field, which outlives this proof, so they go back to 1 for what is
    // played next.
    levelUpSpawns(trial, 1, 1);
}

/// It shoots at what its card says, and at nothing out of its range.
void proveDefence(const Trial& trial) {
    const baseTroop& ally = trial.ally(-8, -14);
    // It is 26 from the building, against 10 for the flyer and for the later walker, and it stays
    // there through both waits.
    const baseTroop& farOff = trial.enemy(0, 12);
    const Ref<baseTroop> flyer = trial.enemy(8, -8, "cardBats");
    trial.play(0, -14);
    trial.field.wait(3);
    EXPECT_EQ(damageOn(*flyer) > 0, cardTable()[trial.key]["targets"].text() == "airAndGround");
    flyer->destroyMe();
    const baseTroop& walker = trial.enemy(-6, -6);
    trial.field.wait(3);
    EXPECT_GT(damageOn(walker), 0);
    EXPECT_EQ(damageOn(ally) + damageOn(farOff), 0);
}

void proveSpawner(const Trial& trial) {
    levelUpSpawns(trial, 3, 2);
    trial.play(0, -14);
    // Two troops are due by now and the third is half an interval away, so a frame more or less
    // can't change the count.
    trial.field.wait(2.5 * trial.stat("interval"));
    EXPECT_EQ(countTroops(trial, 2), 2);
    levelUpSpawns(trial, 1, 1);
}

void proveWell(const Trial& trial) {
    Elixir& bar = trial.field.player.get<Elixir>(names::manaBar);
    bar.setEnabled(false);  // Its own growth.
    // With an empty bar and no growth, the 2 found after two and a half intervals is what the well
    // has given, 1 at a time.
    bar.spend(bar.amount());
    trial.play(0, -14);
    trial.field.wait(2.5 * trial.stat("interval"));
    EXPECT_EQ(bar.amount(), 2);
}

/// A building takes its ground from cards and walkers, and falls apart by itself.
void proveBuilding(const Trial& trial) {
    const Ref<Object> card = trial.play(16, -12);
    const Ref<baseTroop> health = card->getInChildren<baseTroop>();
    const Vec3 place = card->position();
    // The ray falls from 20 above the ground to 10 below it, 2 beside the middle, and sees only
    // the layer that blocks placement.
    const auto ground = trial.field.player.app().service<Physics>().firstHit(
        {place + Vec3(2, 20, 0), -axis::up}, 30, Filter::solid(LayerMask::of(placementBlockerLayer)));
    EXPECT_TRUE(ground);

    const Object& walker = trial.field.playOne(trial.side, "cardKnight", 16, -20 * trial.ahead());
    trial.field.until(
        [&] {
            // Checked at each look of until(), so the whole way round the building counts and not
            // just its end.
            EXPECT_GT(glm::distance(walker.position(), place), trial.stat("radius"));
            return walker.position().z * trial.ahead() > -4;
        },
        "the walker to pass");
    walker.get<baseTroop>()->destroyMe();

    // Nobody attacks it: with 35 hit points left, its own decay must take more than 2.9 s and at
    // most 4.1 s.
    health->hitPoints = 35;
    trial.field.wait(2.9);
    EXPECT_TRUE(card);
    trial.field.wait(1.2);
    EXPECT_FALSE(card);
}

/// By a spell's `kind`, or a building's template.
const std::map<std::string, void (*)(const Trial&)> proofs = {
    {"fireball", proveAttack}, {"arrows", proveAttack},   {"megabomb", proveAttack},
    {"bomb", proveAttack},     {"zap", proveAttack},      {"thunder", proveAttack},
    {"venom", proveAttack},    {"ufo", proveUfo},         {"spring", proveSpring},
    {"heal", proveHealing},    {"tornado", proveTornado}, {"tumbleweed", proveTumbleweed},
    {"rage", provePace},       {"freeze", provePace},     {"summoning", proveSummoning},
    {"gun", proveDefence},     {"beamer", proveDefence},  {"manned-tower", proveDefence},
    {"spawner", proveSpawner}, {"well", proveWell}};

void proveSpellOrBuilding(ProvingGround& field, const std::string& key) {
    const Data& row = cardTable()[key];
    const Data* building = row.find("building");
    for (const Side side : {Side::Blue, Side::Red}) {
        if (side == Side::Red && row.find("playerOnly")) continue;
        SCOPED_TRACE(asText(side));
        const Trial trial{field, side, key};
        // Undoes what the other side's run did to the towers, and gives both sides' towers the
        // equal hit points that proveAttack relies on.
        for (const auto& tower : field.player.scene().findAllByType<towerL>()) tower->hitPoints = 1e4F;
        // at() throws for a name that isn't in the map, so a card of a new kind fails until it has
        // a proof.
        proofs.at((building ? *building : row["kind"]).text())(trial);
        field.killAll();
        field.wait(0.1);
        if (building) proveBuilding(trial);
    }
}

std::vector<std::string> cardKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, row] : cardTable().entries()) keys.push_back(key);
    return keys;
}

class EveryCard : public testing::TestWithParam<std::string> {};

TEST_P(EveryCard, DoesWhatItPromisesAndLeavesNothingBehind) {
    ProvingGround field;
    (cardTable()[GetParam()].find("troop") ? proveTroop : proveSpellOrBuilding)(field, GetParam());
    field.killAll();
    // Time for deaths and lasting effects to run out before the objects are compared with those
    // that stood there at the start.
    field.wait(4);
    EXPECT_THAT(field.leftovers(), testing::IsEmpty());
}

// The keys become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryCard, testing::ValuesIn(cardKeys()),
                         [](const auto& each) { return each.param; });

}  // namespace
}  // namespace korvane
