/*
 * Plays the enemy and the relay against a whole client, so that fuzz input reaches the battle code
 * as messages from the other seat. The client's relay link and the fuzz target share one inbox:
 * the link queues its answers there, the target queues the enemy's deeds, and the client polls
 * both in order. An input first makes sure of a freshly loaded battle scene, then its bytes choose
 * deeds one by one, with a frame after each. The client, the room and the view ids last from input
 * to input, so a disturbed room has to be replaced before the next battle.
 */
#include <deque>
#include <limits>

#include "engine/scene/type_info.h"
#include "fuzz/targets.h"
#include "platform/dialogs.h"
#include "platform/rooms/room_view.h"
#include "platform/rooms/rooms.h"
#include "platform/wire/room_events.h"
#include "support/players.h"

namespace korvane::fuzz {
namespace {

using Inbox = std::deque<wire::PeerEvent>;

constexpr int enemySeat = 1;
constexpr int ownSeat = 2;
constexpr auto arenaScene = "_Arena1";

// Values at the edges of what the wire lets through, and some ordinary ones.
constexpr int wholes[] = {0, 1, 2, -1, 7, 100, 5000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
// 1e-38 is subnormal, 3e9 lies beyond the largest int and twice 3e38 is infinite, so conversions
// and sums in the called methods meet their limits.
constexpr float numbers[] = {0, 1, -1, 0.5F, 100, 5000, 1e-38F, 3e9F, 3e38F, -3e38F};
constexpr float coordinates[] = {
    0, 0, 1, 16, -16, 27, -27, 40, -40, 200, wire::farthestCoordinate, -wire::farthestCoordinate};
constexpr float quaternionParts[] = {0, 0, 1, -1, 0.7F, 1e-30F};
constexpr int levels[] = {0, 1, 1, 5, 13, 1000};

void deliver(Inbox& inbox, const wire::RelayMessage& message, wire::Channel channel = wire::Channel::Reliable) {
    inbox.push_back({.channel = channel, .packet = wire::encode(message)});
}

/// Seats whoever searches opposite the enemy, who is the master.
class EnemyRelay final : public wire::RelayLink {
public:
    // Assigning drops whatever was queued for an earlier connection, so a new one begins with
    // Opened and nothing stale.
    explicit EnemyRelay(Inbox& inbox) : inbox(inbox) { inbox = {{.kind = wire::PeerEvent::Kind::Opened}}; }

    // Answers only what seats the client: a Hello, a JoinRandom, and a Share that asks for its
    // echo, which comes back under the client's own seat. Other messages must still parse but get
    // no reply.
    void send(wire::Channel, const std::string& packet) override {
        const auto message = wire::parseClientMessage(packet);
        require(static_cast<bool>(message), "the relay can read what a client writes");
        if (std::holds_alternative<wire::Hello>(*message)) deliver(inbox, wire::Welcome{});
        if (std::holds_alternative<wire::JoinRandom>(*message)) {
            deliver(inbox, wire::Joined{"room", ownSeat, enemySeat, {{enemySeat, "Eve"}, {ownSeat, "Ana"}}});
        }
        if (const auto* share = std::get_if<wire::Share>(&*message); share && share->echo) {
            deliver(inbox, wire::Shared{ownSeat, share->payload});
        }
    }
    std::optional<wire::PeerEvent> poll() override {
        if (inbox.empty()) return std::nullopt;
        // A copy, since pop_front destroys the element that front refers to.
        const wire::PeerEvent next = inbox.front();
        inbox.pop_front();
        return next;
    }

private:
    Inbox& inbox;
};

// Walks the tree with parents before children and skips views whose id is not positive, so that
// messages are addressed to views with a usable id.
void collectViews(const std::vector<Ref<Object>>& objects, std::vector<Ref<RoomView>>& views) {
    for (const auto& object : objects) {
        if (const auto view = object->get<RoomView>(); view && view->id() > 0) views.push_back(view);
        collectViews(object->children(), views);
    }
}

/// A whole client in a fresh battle. An input is the enemy's deeds: mostly well-formed messages about what is really
/// in the scene, since random bytes would hardly get past the parser.
class Arena final {
public:
    Arena() {
        player.service<Rooms>().useRelay([this](std::string_view) { return std::make_unique<EnemyRelay>(inbox); },
                                         "device");
    }

    void take(std::string_view input) {
        enterBattle();
        // The frame runs as the loop's step, so each deed is handled before the next is chosen.
        // Leaving the battle scene ends the input early, even with bytes left over. Of eight
        // remainders three make a call and two a creation: a byte of 13 gives 5, a call.
        for (Choices choices(input); !choices.ended() && inBattle(); harness.frame()) {
            switch (choices.byte() % 8) {
                case 0: deliverBytes(choices); break;
                // At most 15 * 0.1, a wait of 1.5.
                case 1: harness.wait(choices.byte() % 16 * 0.1); break;
                case 2: stream(choices); break;
                case 3:
                case 4: create(choices); break;
                default: call(choices);
            }
        }
        harness.wait(0.2);
    }

private:
    bool inBattle() const { return player.scene().name() == arenaScene; }

    void enterBattle() {
        const auto& seated = player.service<Rooms>().players();
        // The room is kept only while the client is in the arena with both seats taken, is not the
        // master and has seen no raw relay message. Otherwise it disconnects, logs in and searches
        // again, which is slower but restores the seats that the enemy's messages rely on.
        if (!inBattle() || seated.size() != 2 || player.service<Rooms>().isMaster() || seatsDisturbed) {
            player.service<Rooms>().disconnect();
            player.service<Dialogs>().dismiss();
            logInAgain(player).tap("btn_battle");
            harness.until([&] { return player.service<Rooms>().inRoom(); }, "a room", 10);
            seatsDisturbed = false;
        }
        share(wire::SceneChange{arenaScene});
        // With a kept room the old scene already bears this name, so untilScene alone would be
        // content before the change had been handled.
        harness.wait(0.1);
        player.untilScene(arenaScene);
    }

    void share(const wire::Event& event) { deliver(inbox, wire::Shared{enemySeat, wire::encodeEvents({&event, 1})}); }

    void deliverBytes(Choices& choices) {
        const std::string bytes = choices.block();
        // Bytes that parse as a relay message go in as they are and may alter the seats, hence the
        // mark for enterBattle. All others are wrapped as the enemy's payload, so that they get as
        // far as the event parser.
        if (wire::parseRelayMessage(bytes)) {
            inbox.push_back({.packet = bytes});
            seatsDisturbed = true;
        } else {
            deliver(inbox, wire::Shared{enemySeat, bytes});
        }
    }

    void create(Choices& choices) {
        constexpr int viewsOfLargestCard = 100;
        wire::Creation creation{choices.among(managerOf(player).catalogue().cards()).key, nextView,
                                choices.among(levels)};
        for (int axis = 0; axis < 3; ++axis) creation.position[axis] = choices.among(coordinates);
        // The four parts are drawn independently, so a rotation need not have unit length and may
        // be all zeros.
        for (int part = 0; part < 4; ++part) creation.rotation[part] = choices.among(quaternionParts);
        // The count goes on from input to input, because a kept room must not see a new creation
        // start at an id already used.
        nextView += viewsOfLargestCard * wire::mostSeats;
        share(creation);
    }

    void stream(Choices& choices) {
        constexpr int positionAndRotation = 4;
        wire::StreamUpdate update{anyView(choices)->id()};
        while (update.values.size() < positionAndRotation) update.values.push_back(anyWhole(choices));
        deliver(inbox, wire::Shared{enemySeat, wire::encodeUpdates({&update, 1})}, wire::Channel::Lossy);
    }

    // Picks among the remote methods of all components beside the view, then supplies arguments of
    // the declared types. For parameters (int, string) it sends a whole number and a text; a
    // parameter of another type adds no argument.
    void call(Choices& choices) {
        const Ref<RoomView> view = anyView(choices);
        std::vector<const Method*> methods;
        for (const auto& component : view->object().getAll<Component>()) {
            for (const Method& method : component->type().methods) {
                if (method.isRemote) methods.push_back(&method);
            }
        }
        if (methods.empty()) return;

        const Method& method = *choices.among(methods);
        wire::Call call{view->id(), wire::methodCode(method.name)};
        for (const Value& parameter : method.parameters) {
            if (std::holds_alternative<int>(parameter)) call.arguments.emplace_back(anyWhole(choices));
            if (std::holds_alternative<float>(parameter)) call.arguments.emplace_back(choices.among(numbers));
            if (std::holds_alternative<std::string>(parameter)) call.arguments.emplace_back(anyText(choices));
        }
        share(call);
    }

    Ref<RoomView> anyView(Choices& choices) const {
        std::vector<Ref<RoomView>> views;
        collectViews(player.scene().roots(), views);
        return choices.among(views);
    }
    // An odd byte gives the id of a view in the scene, so that a method which looks a view up by
    // number often finds one. An even byte gives a value from the table.
    int anyWhole(Choices& choices) const { return choices.byte() % 2 ? anyView(choices)->id() : choices.among(wholes); }
    std::string anyText(Choices& choices) const {
        return choices.byte() % 4 ? anyView(choices)->object().name() : choices.block();
    }

    // Declared before the harness and so destroyed after it: the client's relay link holds a
    // reference to this queue.
    Inbox inbox;
    Harness harness;
    Player& player = signUp(harness, "Ana");
    int nextView = wire::firstViewOf(enemySeat);
    bool seatsDisturbed = false;
};

}  // namespace

Target arena() {
    return targetOf<Arena>();
}

}  // namespace korvane::fuzz
