/*
 * Plays two complete clients, Ann and Bob, against a relay over a simulated network and in
 * simulated time. pass() runs a frame of each client and then moves the network on by as much, so
 * a test has to call it before one side can see what the other did. Components and the log write
 * into each client's Diary, and the tests compare those lines. meet() brings both into one room
 * and the field scene, with Ann as master; meetQuietly() also empties the diaries.
 */
#include "platform/rooms/rooms.h"

#include <gmock/gmock.h>

#include "engine/content/content_store.h"
#include "engine/scene/description.h"
#include "platform/rooms/room_view.h"
#include "platform/rooms/stream.h"
#include "platform/wire/room_events.h"
#include "server/relay/simulated_network.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

using Lines = std::vector<std::string>;

// Rooms::create() refuses a template whose view is not creatable, such as spark. A pair carries
// three views, one of them on a hidden child, and their ids must match on both clients.
constexpr std::string_view templates = R"(
pair:
  RoomView: {creatable: true}
  children:
    left: {RoomView: {}, Piece: {}}
    right: {RoomView: {}, Piece: {}, hidden: true}
unit: {RoomView: {creatable: true}, Piece: {}}
spark: {RoomView: {}, Piece: {}}
)";
constexpr std::string_view scenes = R"(
menu:
  children:
    ear: {Ear: {}}
field:
  children:
    ear: {Ear: {}}
    tower: {RoomView: {id: 1}, Piece: {}}
    dialog: {RoomView: {id: 2}, Piece: {}, hidden: true}
)";

/// All that a client's components noticed, and its log.
struct Diary final : Service {
    Lines take() { return std::exchange(lines, {}); }
    Lines lines;
};

class Piece final : public RoomComponent, public Streamed {
public:
    static void describe(Description<Piece>& type) {
        type.method("hit", &Piece::hit).remote();
        type.method("say", &Piece::say).remote();
        type.method("idle", &Piece::idle).remote();
        // The same function as say, but not marked remote, so a peer's call by this name has to be
        // dropped.
        type.method("local", &Piece::say);
    }

    int levelAtCreation = 0;

private:
    // Recorded here to show that the view knows its level by the time onCreate() runs.
    void onCreate() override { levelAtCreation = view().level(); }
    // Runs for tower but not for the hidden dialog, which is why the diaries show one greeting per
    // client.
    void onSceneLoaded(int) override { view().callAll("say", "I am " + service<Rooms>().playerName()); }
    void hit(float damage, int count) { say(fmt::format("{} x {}", damage, count)); }
    void say(std::string text) { service<Diary>().lines.push_back(object().name() + ": " + text); }
    void idle() {}

    void writeStream(StreamWriter& stream) const override {
        stream.write(object().position());
        stream.write(object().rotation());
    }
    void readStream(StreamReader& stream) override {
        object().setPosition(stream.readPosition());
        object().setRotation(stream.readRotation());
    }
};

class Ear final : public Component, public RoomListener {
    void note(std::string line) const { service<Diary>().lines.push_back(std::move(line)); }
    void onConnected() override { note("connected"); }
    void onConnectionLost() override { note("lost"); }
    void onOfflineRoomCreated() override { note("created"); }
    void onJoinedRoom() override { note("joined"); }
    void onLeftRoom() override { note("left"); }
    void onPlayerLeft(const RoomPlayer& player) override { note(player.name + " left"); }
};

struct Player {
    // The log writes through diary, which is bound after app is built, so nothing may be logged
    // while app is under construction. The lambda holds this, so a Player has to stay where it was
    // made.
    Player(const std::shared_ptr<ContentStore>& content, server::SimulatedNetwork& network, const std::string& name)
        : app(content, Log(name, [this](Log::Level, std::string_view text) { diary.lines.emplace_back(text); }), 1),
          line(network.addLine()) {
        rooms.useRelay(network.dialer(line), name);
        rooms.setPlayerName(name);
        rooms.setSceneSync(true);
        app.scene().load("menu");
    }

    Object& create(std::string_view name, Vec3 position = {}, int level = 1) {
        return rooms.create(app.scene().templateNamed(name), position, euler({0, 90, 0}), level);
    }
    RoomView& view(int id) const { return *rooms.findView(id); }

    Application app;
    server::SimulatedNetwork::Line& line;
    Diary& diary = app.service<Diary>();
    Rooms& rooms = app.service<Rooms>();
};

int idOf(const Object& object) {
    return object.get<RoomView>()->id();
}

class RoomsTest : public testing::Test {
protected:
    static constexpr double frame = 1.0 / 60;

    std::shared_ptr<ContentStore> makeContent() const {
        ComponentTypes types;
        types.add<RoomView, Piece, Ear>();
        auto made = std::make_shared<ContentStore>(folder.path(), types);
        made->addDefinitions("templates", Data::parse(templates, "templates"));
        made->addDefinitions("scenes", Data::parse(scenes, "scenes"));
        return made;
    }
    void pass(double seconds = 0.3) {
        for (; seconds > 0; seconds -= frame) {
            ann.app.runFrame(frame);
            bob.app.runFrame(frame);
            network.advance(server::Relay::Seconds(frame));
        }
    }
    void host() {
        ann.rooms.connect("v1");
        pass();
        ann.rooms.createRoom("den");
        pass();
    }
    /// Ann is the master.
    void meet() {
        host();
        bob.rooms.connect("v1");
        pass();
        bob.rooms.joinRoom("den");
        pass();
        ann.rooms.loadScene("field");
        pass();
    }
    void meetQuietly() {
        meet();
        ann.diary.take();
        bob.diary.take();
    }

    // The order matters: the content reads the folder, and the players need content and network,
    // which are therefore destroyed after them.
    TemporaryFolder folder;
    std::shared_ptr<ContentStore> content = makeContent();
    server::SimulatedNetwork network{Log("relay"), {}, 1};
    Player ann{content, network, "Ann"};
    Player bob{content, network, "Bob"};
};

TEST_F(RoomsTest, OfflineEverythingIsMineAndRunsHere) {
    ann.rooms.goOffline();
    ann.rooms.createRoom("alone");
    pass();
    EXPECT_THAT(ann.diary.take(), ElementsAre("created", "joined"));

    const Ref<RoomView> view = ann.create("pair").child("left")->get<RoomView>();
    EXPECT_TRUE(ann.rooms.isMaster() && view->isMine());
    view->callViaServer("say", "later"s);
    view->callAll("say", "now"s);
    // callAll() runs here at once, callViaServer() only in a later frame, even offline. So the
    // call made second is noted first.
    EXPECT_THAT(ann.diary.take(), ElementsAre("left: now"));
    pass();
    EXPECT_THAT(ann.diary.take(), ElementsAre("left: later"));
    EXPECT_THROW(ann.create("spark"), std::logic_error);

    ann.rooms.leaveRoom();
    pass();
    EXPECT_THAT(ann.diary.take(), ElementsAre("left"));
    EXPECT_FALSE(view);
    EXPECT_EQ(ann.line.bytesSent, 0U);
}

TEST_F(RoomsTest, TheGuestFollowsTheMasterAndGetsItsCallsOnceTheSceneHasLoaded) {
    meet();
    // Ann greets as soon as her own field has loaded; her greeting has to wait until Bob's has,
    // and so follows his own.
    EXPECT_THAT(bob.diary.take(), ElementsAre("connected", "joined", "tower: I am Bob", "tower: I am Ann"));
    EXPECT_THAT(ann.diary.take(), ElementsAre("connected", "joined", "tower: I am Ann", "tower: I am Bob"));
    EXPECT_EQ(bob.rooms.textOf(bob.rooms.otherPlayers().at(0)), "'Ann' (master)");

    bob.rooms.loadScene("menu");
    pass();
    EXPECT_EQ(ann.app.scene().name(), "field");
}

TEST_F(RoomsTest, ACreatedTreeHasTheSameViewsAndLevelOnBothClients) {
    meetQuietly();
    // Both create a pair before either has heard of the other's, so the ids must differ without
    // any exchange.
    ann.create("pair");
    Object& pair = bob.create("pair", {1, 2, 3}, 7);
    const int hiddenId = idOf(*pair.child("right"));
    // Called right after the creation, so Ann must have her copy, hidden child included, before
    // the call is delivered.
    bob.view(hiddenId).callAll("say", "boo"s);
    pass();

    Object& copy = ann.view(idOf(pair)).object();
    EXPECT_EQ(copy.position(), Vec3(1, 2, 3));
    EXPECT_NEAR(heading(copy.rotation()), 90, 0.01);
    EXPECT_EQ(copy.child("left")->get<Piece>()->levelAtCreation, 7);
    EXPECT_EQ(idOf(*copy.child("right")), hiddenId);
    EXPECT_THAT(ann.diary.take(), ElementsAre("right: boo"));
    EXPECT_TRUE(bob.view(hiddenId).isMine());
    EXPECT_FALSE(ann.view(hiddenId).isMine());
}

TEST_F(RoomsTest, SceneViewsAndLocalCopiesAreTheMasters) {
    meetQuietly();
    for (Player* player : {&ann, &bob}) {
        Scene& scene = player->app.scene();
        // Made by the scene and not by Rooms, so each client has a copy of its own, and a call on
        // it stays there. Such a view belongs to the master, as the scene's own views do.
        RoomView& spark = player->view(idOf(scene.create(scene.templateNamed("spark"))));
        EXPECT_EQ(spark.isMine(), player == &ann);
        EXPECT_EQ(player->view(1).isMine(), player == &ann);
        spark.callAll("say", "here"s);
    }
    pass();
    EXPECT_THAT(bob.diary.take(), ElementsAre("spark(Clone): here"));
}

TEST_F(RoomsTest, CallsKeepTheirOrderOverABadLine) {
    meetQuietly();
    ann.line = bob.line = {.delay = 50ms, .jitter = 40ms, .loss = 0.2F};
    Lines expected;
    for (int count = 0; count < 60; ++count) {
        expected.push_back(fmt::format("dialog: 2 x {}", count));
        // Calls 0, 10, 20 and so on go through the relay. Bob runs his other calls at once and
        // these only when they come back, so call 1 stands before call 0 in his diary. Ann sees
        // all sixty in the order made.
        count % 10 == 0 ? bob.view(2).callViaServer("hit", 2.F, count) : bob.view(2).callAll("hit", 2.F, count);
        pass(frame);
    }
    pass(3);
    EXPECT_EQ(ann.diary.take(), expected);
    EXPECT_NE(bob.diary.lines.front(), expected.front());
    EXPECT_THAT(bob.diary.take(), testing::UnorderedElementsAreArray(expected));
}

TEST_F(RoomsTest, AValueThatCannotTravelCostsOnlyItsOwnCall) {
    meetQuietly();
    ann.view(1).callAll("hit", NAN, 1);
    // These leave in the same frame as the refused call, and none may be lost with it.
    for (int count = 0; count < 5000; ++count) ann.view(1).callAll("hit", 1.F, 2);
    pass();
    EXPECT_THAT(ann.diary.lines.front(), StartsWith("Cannot call 'hit'"));
    EXPECT_EQ(bob.diary.take(), Lines(5000, "tower: 1 x 2"));
}

TEST_F(RoomsTest, AnObjectStreamsOnlyWhileItMoves) {
    meetQuietly();
    Object& unit = bob.create("unit");
    Random random(1);
    for (int round = 0; round < 20; ++round) {
        unit.setPosition(Vec3(random.between(-50, 50), random.unit(), random.between(-50, 50)));
        unit.setRotation(euler(360.F * Vec3(random.unit(), random.unit(), random.unit())));
        pass(0.6);
        const Object& copy = ann.view(idOf(unit)).object();
        EXPECT_LT(copy.distanceTo(unit), 0.02);
        // Comparing forward alone would miss a roll about that axis, so up is compared too.
        EXPECT_LT(angleBetween(copy.forward(), unit.forward()) + angleBetween(copy.up(), unit.up()), 0.5);
    }
    // Once the unit rests, two seconds may not cost a single byte.
    const std::size_t before = bob.line.bytesSent;
    pass(2);
    EXPECT_EQ(bob.line.bytesSent, before);
}

TEST_F(RoomsTest, WhenTheMasterFallsSilentTheOtherTakesOverAndItsObjectsGo) {
    meetQuietly();
    const int anns = idOf(ann.create("pair")), bobs = idOf(bob.create("pair"));
    pass();
    ann.line.cut = true;
    pass(10.5);
    EXPECT_THAT(ann.diary.take(), ElementsAre("lost"));
    EXPECT_THAT(bob.diary.take(), ElementsAre("Ann left"));
    // The scene's views pass to the new master, while the pair that Ann created disappears.
    EXPECT_TRUE(bob.rooms.isMaster() && bob.view(1).isMine());
    EXPECT_FALSE(bob.rooms.findView(anns));
    EXPECT_TRUE(bob.rooms.findView(bobs));
}

TEST_F(RoomsTest, APeerCanDoOnlyWhatIsMeantForIt) {
    using namespace wire;
    host();
    ann.rooms.loadScene("field");
    // Eve speaks the wire format directly, without a Rooms of her own, so she can send what Rooms
    // would not.
    const auto eve = network.dialer(network.addLine())("");
    eve->send(Channel::Reliable, encode(Hello{"v1", "Eve", ""}));
    eve->send(Channel::Reliable, encode(JoinRoom{"den"}));
    const auto share = [&](const Event& event) {
        eve->send(Channel::Reliable, encode(Share{encodeEvents({&event, 1})}));
    };
    // Eve is the second to join. The view ids of a seat lie mostSeats apart, which the flood at
    // the end uses to stay within her own.
    const int eves = firstViewOf(2);
    share(Creation{"unit", eves});
    pass();
    const Object& anns = ann.create("unit");
    ann.diary.take();

    // Each breaks one rule: not remote; an argument too few; an int for a float; infinity; an
    // argument too many; not creatable; no such template; an id in use; an id of Ann's series; an
    // id of the scene; a scene change by a guest.
    const Event events[] = {
        Call{1, methodCode("local"), false, {"x"s}},
        Call{1, methodCode("hit"), false, {1.F}},
        Call{1, methodCode("hit"), false, {1, 1}},
        Call{1, methodCode("hit"), false, {INFINITY, 1}},
        Call{1, methodCode("idle"), false, {1}},
        Creation{"spark", nextViewAfter(eves)},
        Creation{"nothing", nextViewAfter(eves)},
        Creation{"unit", eves},
        Creation{"unit", nextViewAfter(idOf(anns))},
        Creation{"unit", 2},
        SceneChange{"menu"},
    };
    // Ann's unit and the scene's tower are not Eve's to move; the third is hers, but has two
    // values instead of four.
    const StreamUpdate updates[] = {{idOf(anns), {99, 99, 99, 0}}, {1, {99, 99, 99, 0}}, {eves, {99, 99}}};
    for (const Event& event : events) share(event);
    for (const StreamUpdate& update : updates) eve->send(Channel::Lossy, encode(Share{encodeUpdates({&update, 1})}));
    eve->send(Channel::Reliable, encode(Share{"\xc1 noise"}));
    pass();

    // 11 events, 3 updates and the noise make 15 lines, so nothing was dropped silently.
    EXPECT_EQ(ann.diary.lines.size(), std::size(events) + std::size(updates) + 1);
    EXPECT_THAT(ann.diary.take(), Each(StartsWith("Dropped")));
    // These are ear, tower, dialog, Eve's first unit and Ann's unit. All still stand at the
    // origin, so no 99 got through.
    EXPECT_EQ(ann.app.scene().roots().size(), 5U);
    for (const auto& object : ann.app.scene().roots()) EXPECT_EQ(object->position(), Vec3(0));

    // 1499 creations, each with a fresh id of Eve's. The scene must stop taking them, and the log
    // must not give a line to each.
    for (int count = 1; count < 1500; ++count) share(Creation{"unit", eves + count * mostSeats});
    pass();
    EXPECT_LT(ann.app.scene().roots().size(), 1100U);
    EXPECT_LE(ann.diary.lines.size(), 100U);
}

TEST_F(RoomsTest, ABattleOfSixtyUnitsStaysWithinItsTraffic) {
    constexpr int seconds = 10;
    meetQuietly();
    std::vector<Object*> units;
    for (int count = 0; count < 60; ++count) units.push_back(&(count < 40 ? ann : bob).create("unit"));
    // Assigning a whole Line also puts its byte counts back to their defaults, so the meeting is
    // not part of the traffic.
    ann.line = bob.line = {.delay = 50ms, .jitter = 20ms, .loss = 0.05F};

    // All walk; each makes the four calls of an attack every second; and two of a side call in every frame.
    Random random(1);
    for (int tick = 0; tick < 60 * seconds; ++tick) {
        for (int index = 0; index < 60; ++index) {
            units[index]->setPosition({random.between(-28, 28), random.between(0, 6), random.between(-44, 44)});
            RoomView& view = *units[index]->get<RoomView>();
            // A unit attacks in one frame of sixty, chosen by its index, so the 240 hits of a
            // second are spread evenly. The idle calls of units 0, 1, 58 and 59 add another 240.
            for (int call = 0; call < 4 && tick % 60 == index; ++call) view.callAll("hit", 126.F, view.id());
            if (index < 2 || index >= 58) view.callAll("idle");
        }
        pass(frame);
    }
    for (const std::size_t bytes : {ann.line.bytesSent, ann.line.bytesReceived, bob.line.bytesReceived}) {
        EXPECT_LT(bytes / seconds, 16'000U);
    }
}

}  // namespace
}  // namespace korvane
