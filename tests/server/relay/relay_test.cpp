#include <thread>

#include <enet/enet.h>
#include <gmock/gmock.h>

#include "platform/wire/room_events.h"
#include "server/limits.h"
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
        Guest guest{network.dialer(line)(""), &line};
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

/// Over a real socket: the next event within 20 seconds.
std::string nextOf(const Guest& guest) {
    for (int waited = 0; waited < 20'000; ++waited) {
        if (const auto event = guest.link->poll()) return textOf(*event);
        std::this_thread::sleep_for(1ms);
    }
    return "nothing";
}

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
    // Two of them are wrong in the same way, and a reason that repeats is logged once.
    EXPECT_EQ(logged.size(), std::size(packets));
    EXPECT_THAT(bob.heard(), ElementsAre("1: still here"));
}

TEST_F(RelayTest, WhoeverFloodsOrNeverSaysHelloIsPutOut) {
    const auto [ann, bob] = seatTwo();
    const auto [cid, dot] = seatTwo();
    const Guest mute{network.dialer(network.addLine())("")};
    mute.say(searchFor("A"));
    for (int count = 0; count < 5000; ++count) ann.say(Share{"x"});
    for (int count = 0; count < 30; ++count) cid.say(Share{std::string(longestPayload, 'x')});
    pass(11s);
    EXPECT_THAT(ann.heard(), ElementsAre("closed"));
    EXPECT_THAT(cid.heard(), ElementsAre("closed"));
    EXPECT_THAT(mute.heard(), ElementsAre("opened", "closed"));
    EXPECT_EQ(bob.heard().back(), "1 left, master 2");
    EXPECT_THAT(logged, Contains(HasSubstr("floods")).Times(1));
}

TEST_F(RelayTest, OneAddressHasOnlyItsShareOfConnectionsAndHellos) {
    const auto fromOneAddress = [&] {
        auto& line = network.addLine();
        line.address = "192.0.2.7";
        return Guest{network.dialer(line)(""), &line};
    };
    std::vector<Guest> crowd(limits::relayPeersPerAddress + 1);
    for (Guest& guest : crowd) guest = fromOneAddress();
    pass();
    EXPECT_THAT(crowd.back().heard(), ElementsAre("opened", "closed"));
    crowd.pop_back();
    for (Guest& guest : crowd) guest.say(Hello{"v1", "Eve", "key"});
    pass();
    const auto welcomed = std::ranges::count_if(crowd, [](const Guest& guest) {
        return guest.heard() == Lines{"opened", "welcome"};
    });
    EXPECT_EQ(welcomed, limits::hellosPerSecondPerAddress * limits::helloSaving.count());

    const Guest ann = arrive("Ann");
    EXPECT_THAT(ask(ann, CreateRoom{"", arenaRoom("A")}), ElementsAre("seat 1 with Ann"));
    EXPECT_THAT(logged, Contains(HasSubstr("Refusing further connections from 192.0.2.7")).Times(1));
    EXPECT_THAT(logged, Contains(HasSubstr("says hello too often")).Times(1));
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

/// Ann and Bob in one room, over real sockets.
std::pair<Guest, Guest> seatTwoAt(std::uint16_t port) {
    const RelayDialer dial = socketDialer("127.0.0.1", port);
    std::pair<Guest, Guest> guests{Guest{dial("")}, Guest{dial("")}};
    auto& [ann, bob] = guests;
    for (const auto& [guest, name] : {std::pair{&ann, "Ann"}, {&bob, "Bob"}}) {
        EXPECT_EQ(nextOf(*guest), "opened");
        guest->say(Hello{"v1", name, name});
        EXPECT_EQ(nextOf(*guest), "welcome");
    }
    ann.say(CreateRoom{"", arenaRoom("A")});
    EXPECT_EQ(nextOf(ann), "seat 1 with Ann");
    bob.say(searchFor("A"));
    EXPECT_EQ(nextOf(bob), "seat 2 with Ann");
    return guests;
}

TEST(RelayServer, ServesARoomOverRealSockets) {
    std::optional<RelayServer> server(std::in_place, "127.0.0.1", 0, Log("relay"), MatchListener{});
    auto [ann, bob] = seatTwoAt(server->port());
    if (testing::Test::HasFailure()) return;

    const std::string large(longestPayload, 'x');
    ann.say(Share{large});
    EXPECT_EQ(nextOf(bob), "1: " + large);
    ann.say(Share{"moved"}, Channel::Lossy);
    EXPECT_EQ(nextOf(bob), "1: moved");

    ann.link.reset();
    EXPECT_EQ(nextOf(bob), "1 left, master 2");
    server.reset();
    EXPECT_EQ(nextOf(bob), "closed");
}

/// Many connections over one UDP socket from 127.0.0.2, each of which says hello and is kept alive.
class ConnectionFlood {
public:
    ConnectionFlood(std::uint16_t port, std::size_t count) {
        ENetAddress from{};
        enet_address_set_host(&from, "127.0.0.2");
        host = enet_host_create(&from, count, 2, 0, 0);
        ENetAddress relay{};
        enet_address_set_host(&relay, "127.0.0.1");
        relay.port = port;
        for (std::size_t made = 0; made < count; ++made) enet_host_connect(host, &relay, 2, 0);
        thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    }
    ~ConnectionFlood() {
        thread = {};
        enet_host_destroy(host);
    }

    std::atomic<int> opened = 0;

private:
    void serve(const std::stop_token& stop) {
        const std::string hello = encode(Hello{"v1", "Eve", "key"});
        while (!stop.stop_requested()) {
            ENetEvent event{};
            if (enet_host_service(host, &event, 5) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type != ENET_EVENT_TYPE_CONNECT) continue;
            ++opened;
            ENetPacket* packet = enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE);
            enet_peer_send(event.peer, static_cast<enet_uint8>(Channel::Reliable), packet);
        }
    }

    ENetHost* host = nullptr;
    std::jthread thread;
};

TEST(RelayServer, ConnectionsFromOneSocketLeaveRoomForAPairToPlay) {
    const RelayServer server("127.0.0.1", 0, Log("relay", [](Log::Level, std::string_view) {}), MatchListener{});
    ConnectionFlood flood(server.port(), 2100);
    for (int waited = 0; waited < 300 && flood.opened < static_cast<int>(limits::relayPeersPerAddress); ++waited) {
        std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(500ms);

    const auto [ann, bob] = seatTwoAt(server.port());
    ann.say(Share{"go"});
    EXPECT_EQ(nextOf(bob), "1: go");
}

}  // namespace
}  // namespace korvane::server
