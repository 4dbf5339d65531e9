#include <thread>

#include <gmock/gmock.h>

#include "platform/wire/room_events.h"
#include "server/relay/relay_server.h"
#include "server/relay/simulated_network.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace wire;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

using Lines = std::vector<std::string>;

RoomOptions arenaRoom(const std::string& arena, bool visible = true) {
    return {visible, 2, 200, {{arena, arena}}, {arena}};
}

JoinRandom searchFor(const std::string& arena) {
    return {{{arena, arena}}, 2};
}

std::string textOf(const PeerEvent& event) {
    if (event.kind != PeerEvent::Kind::Packet) return event.kind == PeerEvent::Kind::Opened ? "opened" : "closed";
    const RelayMessage message = *parseRelayMessage(event.packet);
    if (const auto* joined = std::get_if<Joined>(&message)) {
        return fmt::format("seat {} with {}", joined->seat, joined->players.front().name);
    }
    if (const auto* entered = std::get_if<PlayerEntered>(&message)) return entered->player.name + " entered";
    if (const auto* left = std::get_if<PlayerLeft>(&message)) {
        return fmt::format("{} left, master {}", left->seat, left->masterSeat);
    }
    if (const auto* shared = std::get_if<Shared>(&message)) return fmt::format("{}: {}", shared->seat, shared->payload);
    return std::array{"welcome", "no room", "refused", "", "", "", "left"}[message.index()];
}

/// A client that speaks the wire format itself.
struct Guest {
    void say(const ClientMessage& message, Channel channel = Channel::Reliable) const {
        link->send(channel, encode(message));
    }
    Lines heard() const {
        Lines lines;
        while (const auto event = link->poll()) lines.push_back(textOf(*event));
        return lines;
    }

    std::unique_ptr<RelayLink> link;
    SimulatedNetwork::Line* line = nullptr;
};

class RelayTest : public testing::Test {
protected:
    void pass(Relay::Seconds time = 60ms) {
        for (; time > 0s; time -= 20ms) network.advance(20ms);
    }
    Guest arrive(const std::string& name, const std::string& version = "v1") {
        auto& line = network.addLine();
        Guest guest{network.dialer(line)(), &line};
        guest.say(Hello{version, name, "device of " + name});
        pass();
        EXPECT_THAT(guest.heard(), ElementsAre("opened", "welcome"));
        return guest;
    }
    Lines ask(const Guest& guest, const ClientMessage& message) {
        guest.say(message);
        pass();
        return guest.heard();
    }
    std::pair<Guest, Guest> seatTwo() {
        std::pair guests{arrive("Ann"), arrive("Bob")};
        ask(guests.first, CreateRoom{"", arenaRoom("A")});
        ask(guests.second, searchFor("A"));
        guests.first.heard();
        return guests;
    }

    Lines logged;
    std::vector<std::pair<std::string, std::string>> matches;
    SimulatedNetwork network{Log("relay", [this](Log::Level, std::string_view line) { logged.emplace_back(line); }),
                             [this](const auto& one, const auto& other) { matches.emplace_back(one, other); }, 1};
};

TEST_F(RelayTest, RandomJoinFindsOnlyAnOpenVisibleRoomOfTheSameKind) {
    const Guest hidden = arrive("Hid"), closed = arrive("Clo"), old = arrive("Old", "v0"), other = arrive("Oth");
    ask(hidden, CreateRoom{"", arenaRoom("A", false)});
    ask(closed, CreateRoom{"", arenaRoom("A")});
    ask(closed, SetOpen{false});
    ask(old, CreateRoom{"", arenaRoom("A")});
    ask(other, CreateRoom{"", arenaRoom("B")});

    const Guest ann = arrive("Ann"), bob = arrive("Bob"), cid = arrive("Cid");
    EXPECT_THAT(ask(ann, searchFor("A")), ElementsAre("no room"));
    EXPECT_THAT(ask(ann, CreateRoom{"", arenaRoom("A")}), ElementsAre("seat 1 with Ann"));
    EXPECT_THAT(ask(bob, searchFor("A")), ElementsAre("seat 2 with Ann"));
    EXPECT_THAT(ann.heard(), ElementsAre("Bob entered"));
    EXPECT_THAT(ask(cid, searchFor("A")), ElementsAre("no room"));
    EXPECT_THAT(matches, ElementsAre(Pair("device of Ann", "device of Bob")));
}

TEST_F(RelayTest, TwoWhoSearchAtOnceMeet) {
    const Guest ann = arrive("Ann"), bob = arrive("Bob");
    ask(ann, searchFor("A"));
    ask(bob, searchFor("A"));
    ask(ann, CreateRoom{"", arenaRoom("A")});
    EXPECT_THAT(ask(bob, CreateRoom{"", arenaRoom("A")}), ElementsAre("seat 2 with Ann"));
}

TEST_F(RelayTest, ANamedRoomIsJoinedByNameAndEndsWithItsLastPlayer) {
    Guest ann = arrive("Ann"), bob = arrive("Bob"), cid = arrive("Cid");
    EXPECT_THAT(ask(bob, JoinRoom{"den"}), ElementsAre("refused"));
    ask(ann, CreateRoom{"den", arenaRoom("A", false)});
    EXPECT_THAT(ask(cid, CreateRoom{"den", {}}), ElementsAre("refused"));
    EXPECT_THAT(ask(bob, JoinRoom{"den"}), ElementsAre("seat 2 with Ann"));
    EXPECT_THAT(ask(cid, JoinRoom{"den"}), ElementsAre("refused"));
    EXPECT_THAT(matches, IsEmpty());

    EXPECT_THAT(ask(ann, Leave{}), ElementsAre("Bob entered", "left"));
    EXPECT_THAT(bob.heard(), ElementsAre("1 left, master 2"));
    bob.link.reset();
    EXPECT_THAT(ask(cid, CreateRoom{"den", {}}), ElementsAre("seat 1 with Cid"));
}

TEST_F(RelayTest, ASilentPlayerGoesAfterTenSecondsAndTheTimeToLive) {
    const auto [ann, bob] = seatTwo();
    ann.line->cut = true;
    pass(10.1s);
    EXPECT_THAT(ann.heard(), ElementsAre("closed"));
    EXPECT_THAT(bob.heard(), IsEmpty());
    pass(300ms);
    EXPECT_THAT(bob.heard(), ElementsAre("1 left, master 2"));
}

TEST_F(RelayTest, ABadLineDelaysReliableSharesAndLosesOthersButNoneLeaveTheRoom) {
    const auto [ann, bob] = seatTwo();
    const auto [cid, dot] = seatTwo();
    *ann.line = *bob.line = {.delay = 50ms, .jitter = 50ms, .loss = 0.2F};
    Lines sent;
    for (int count = 0; count < 100; ++count) {
        sent.push_back(fmt::format("1: {}", count));
        ann.say(Share{std::to_string(count), count == 7});
        ann.say(Share{"moved"}, Channel::Lossy);
        pass(20ms);
    }
    pass(3s);

    Lines heard = bob.heard();
    EXPECT_THAT(std::erase(heard, "1: moved"), testing::AllOf(testing::Gt(40U), testing::Lt(90U)));
    EXPECT_EQ(heard, sent);
    EXPECT_THAT(ann.heard(), ElementsAre("1: 7"));
    EXPECT_THAT(cid.heard(), IsEmpty());
    EXPECT_THAT(dot.heard(), IsEmpty());
}

TEST_F(RelayTest, BadMessagesAreDroppedWithALogLine) {
    const auto [ann, bob] = seatTwo();
    const std::string packets[] = {
        "",
        "\xdd\xff\xff\xff\xff",
        std::string(1000, '\x91'),
        "\x91\x63",
        encode(Share{"cut short"}).substr(0, 6),
        encode(Leave{}) + "more",
        encode(Share{std::string(longestPayload + 1, 'x')}),
        encode(Hello{"v1", "Again", ""}),
        encode(CreateRoom{"second", {}}),
    };
    for (const std::string& packet : packets) ann.link->send(Channel::Reliable, packet);
    ann.say(Leave{}, Channel::Lossy);
    ask(ann, Share{"still here"});
    EXPECT_EQ(logged.size(), std::size(packets) + 1);
    EXPECT_THAT(bob.heard(), ElementsAre("1: still here"));
}

TEST_F(RelayTest, WhoeverFloodsOrNeverSaysHelloIsPutOut) {
    const auto [ann, bob] = seatTwo();
    const auto [cid, dot] = seatTwo();
    const Guest mute{network.dialer(network.addLine())()};
    mute.say(searchFor("A"));
    for (int count = 0; count < 5000; ++count) ann.say(Share{"x"});
    for (int count = 0; count < 30; ++count) cid.say(Share{std::string(longestPayload, 'x')});
    pass(11s);
    EXPECT_THAT(ann.heard(), ElementsAre("closed"));
    EXPECT_THAT(cid.heard(), ElementsAre("closed"));
    EXPECT_THAT(mute.heard(), ElementsAre("opened", "closed"));
    EXPECT_EQ(bob.heard().back(), "1 left, master 2");
    EXPECT_THAT(logged, Contains(HasSubstr("floods")).Times(2));
}

TEST(RoomWire, ArgumentsKeepTheirTypesAndWhatIsOutOfRangeIsRefused) {
    const std::vector<Argument> arguments{2, 2.0F, 0.0F, -70000, "two"s};
    const Event good[] = {Call{7, methodCode("hit"), true, arguments}};
    EXPECT_EQ(std::get<Call>(parseEvents(encodeEvents(good))->at(0)).arguments, arguments);

    const Event bad[] = {
        Call{0},
        Call{7, 0, false, {NAN}},
        Call{7, 0, false, {-INFINITY}},
        Call{7, 0, false, {"\xff"s}},
        Call{7, 0, false, std::vector<Argument>(9)},
        Creation{"ogre", 1000, -1},
        Creation{"ogre", 1000, 1, {1e9F, 0, 0}},
        Creation{"ogre", 1000, 1, {}, {NAN, 0, 0, 0}},
        SceneChange{std::string(longestName + 1, 'x')},
    };
    for (const Event& event : bad) EXPECT_FALSE(parseEvents(encodeEvents({&event, 1}))) << &event - bad;
}

TEST_F(RelayTest, SurvivesDamagedMessages) {
    const ClientMessage models[] = {Hello{"v1", "Eve", "key"}, searchFor("A"),  CreateRoom{"", arenaRoom("A")},
                                    CreateRoom{"den", {}},     JoinRoom{"den"}, SetOpen{},
                                    Share{"payload", true},    Leave{}};
    Random random(3);
    std::array<Guest, 6> guests;
    for (int round = 0; round < 5000; ++round) {
        Guest& guest = random.pick(guests);
        if (!guest.link || random.chance(0.03F)) guest = arrive("Eve");
        std::string packet = encode(random.pick(models));
        if (random.chance(0.3F)) random.pick(packet) = static_cast<char>(random.next());
        guest.link->send(Channel::Reliable, packet);
        network.advance(5ms);
        guest.heard();
    }
    const Guest ann = arrive("Ann");
    EXPECT_THAT(ask(ann, CreateRoom{"calm", {}}), ElementsAre("seat 1 with Ann"));
}

TEST(RelayServer, ServesARoomOverRealSockets) {
    const auto next = [](const Guest& guest) {
        for (int waited = 0; waited < 20'000; ++waited) {
            if (const auto event = guest.link->poll()) return textOf(*event);
            std::this_thread::sleep_for(1ms);
        }
        return "nothing"s;
    };
    std::optional<RelayServer> server(std::in_place, "127.0.0.1", 0, Log("relay"), MatchListener{});
    const RelayDialer dial = socketDialer("127.0.0.1", server->port());
    Guest ann{dial()}, bob{dial()};
    for (const auto& [guest, name] : {std::pair{&ann, "Ann"}, {&bob, "Bob"}}) {
        ASSERT_EQ(next(*guest), "opened");
        guest->say(Hello{"v1", name, name});
        ASSERT_EQ(next(*guest), "welcome");
    }
    ann.say(CreateRoom{"", arenaRoom("A")});
    ASSERT_EQ(next(ann), "seat 1 with Ann");
    bob.say(searchFor("A"));
    ASSERT_EQ(next(bob), "seat 2 with Ann");

    const std::string large(longestPayload, 'x');
    ann.say(Share{large});
    EXPECT_EQ(next(bob), "1: " + large);
    ann.say(Share{"moved"}, Channel::Lossy);
    EXPECT_EQ(next(bob), "1: moved");

    ann.link.reset();
    EXPECT_EQ(next(bob), "1 left, master 2");
    server.reset();
    EXPECT_EQ(next(bob), "closed");
}

}  // namespace
}  // namespace korvane::server
