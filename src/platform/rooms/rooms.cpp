/*
 * Passes the game's requests to the session as wire messages, and the session's news to the room
 * objects and the scene's listeners. `beginFrame` takes the news piece by piece and hands it to
 * the `Dispatcher`; `endFrame` lets out events and streams, each at its own pace. The answer to a
 * request therefore arrives as later news, not as a return value. News from another client that
 * cannot be applied is noted as dropped, and the rest goes on.
 */
#include "platform/rooms/rooms.h"

#include <algorithm>

#include "engine/content/content_store.h"
#include "engine/scene/scene.h"
#include "platform/rooms/room_objects.h"
#include "platform/rooms/room_session.h"

namespace korvane {
namespace {

/// At a high frame rate the messages of several frames share a packet, since its headers outweigh a call.
constexpr double flushInterval = 1.0 / 30;
constexpr double streamInterval = 0.1;

/// Whether it is time for something that is done once in every `interval`, on average.
bool isDue(double& next, double interval, double now) {
    if (now < next) return false;
    // Counting from `next` keeps the average: with an interval of 0.1 and a turn due at 1.0, a
    // frame at 1.04 sets 1.1, not 1.14. After a stall `now` wins: a frame at 5.0 sets 5.0, so the
    // next frame is due too, but the missed turns are not made up.
    next = std::max(next + interval, now);
    return true;
}

}  // namespace

/// Acts on each kind of news.
class Rooms::Dispatcher {
public:
    explicit Dispatcher(Rooms& rooms) : rooms(rooms), objects(*rooms.objects), scene(rooms.app.scene()) {}

    void operator()(wire::Welcome) const { report(&RoomListener::onConnected); }
    void operator()(wire::NoRandomRoom) const { report(&RoomListener::onNoRandomRoom); }
    void operator()(const wire::Refused& refused) const { report(&RoomListener::onRoomRefused, refused.reason); }
    void operator()(const wire::PlayerEntered& news) const { report(&RoomListener::onPlayerEntered, news.player); }

    void operator()(const wire::Joined&) const {
        // `follow` allows one scene choice per room, so joining a room clears what was recorded in
        // the last one.
        rooms.sceneChosen = false;
        if (rooms.isOffline()) report(&RoomListener::onOfflineRoomCreated);
        report(&RoomListener::onJoinedRoom);
    }
    void operator()(const RoomSession::Departure& news) const {
        // The objects go before the listeners are told, as they do when this client leaves or
        // loses the connection.
        objects.removeCreatedBy(news.player.seat);
        report(&RoomListener::onPlayerLeft, news.player);
    }
    void operator()(wire::Left) const {
        objects.removeAllCreated();
        report(&RoomListener::onLeftRoom);
    }
    void operator()(RoomSession::ConnectionLost) const {
        objects.removeAllCreated();
        report(&RoomListener::onConnectionLost);
    }

    void operator()(const RoomSession::UpdateFrom& news) const { check(objects.receive(news.seat, news.update)); }
    void operator()(const RoomSession::EventFrom& news) const {
        if (const auto* call = std::get_if<wire::Call>(&news.event)) {
            check(objects.receive(news.seat, *call));
        } else if (const auto* creation = std::get_if<wire::Creation>(&news.event)) {
            check(objects.receive(news.seat, *creation));
        } else {
            check(follow(news.seat, std::get<wire::SceneChange>(news.event).sceneName));
        }
    }

private:
    Result<> follow(int seat, const std::string& sceneName) const {
        // The order of these tests matters: `sceneChosen` is set only by the master, for a scene
        // that exists, so a refused change does not use up the room's one choice.
        if (seat != rooms.session->room().masterSeat) return Failure{"only the master can change the scene"};
        if (!rooms.app.content().hasScene(sceneName)) return Failure{"there is no such scene"};
        if (std::exchange(rooms.sceneChosen, true)) return Failure{"the room's scene has been chosen"};
        // The choice counts even while scene sync is off. A client that is already in the scene
        // does not load it again.
        if (rooms.syncsScenes && scene.name() != sceneName) scene.load(sceneName);
        return {};
    }

    void check(const Result<>& taken) const {
        if (!taken) rooms.session->noteDropped(taken.error());
    }

    void report(auto handler, const auto&... arguments) const {
        // Every component is tried, because a listener is known by the interface that it
        // implements, not by its component class.
        for (const auto& component : scene.findAllByType<Component>()) {
            auto* listener = dynamic_cast<RoomListener*>(component.pointer());
            if (listener) component->guarded([&] { (listener->*handler)(arguments...); });
        }
    }

    Rooms& rooms;
    RoomObjects& objects;
    Scene& scene;
};

// `session` is declared before `objects`, so it exists when they are built on it, and is destroyed
// after them.
Rooms::Rooms(Application& app)
    : app(app),
      session(std::make_unique<RoomSession>(app.log())),
      objects(std::make_unique<RoomObjects>(app, *session)) {}

// Defined here because the header only declares `RoomSession` and `RoomObjects`, and a
// `unique_ptr` can delete only a complete type.
Rooms::~Rooms() = default;

void Rooms::useRelay(wire::RelayDialer dialer, std::string deviceCredential) {
    dial = std::move(dialer);
    credential = std::move(deviceCredential);
}

// The dialer and the credential are copied, so one `useRelay` serves any number of connections.
void Rooms::connect(std::string gameVersion) {
    disconnect();
    session->connect(dial, {std::move(gameVersion), localName, credential});
}

void Rooms::goOffline() {
    disconnect();
    session->goOffline(localName);
}

// Closing discards the news that was not taken, so no `Left` or `ConnectionLost` reaches the
// `Dispatcher` to clear the created objects. That has to happen here.
void Rooms::disconnect() {
    session->close();
    objects->removeAllCreated();
}

bool Rooms::isConnected() const {
    return session->isOnline() || session->isOffline();
}

bool Rooms::isOffline() const {
    return session->isOffline();
}

void Rooms::joinRandomRoom(std::vector<wire::RoomProperty> properties, int maxPlayers) {
    request(wire::JoinRandom{std::move(properties), maxPlayers});
}

void Rooms::createRoom(std::string name, wire::RoomOptions options) {
    request(wire::CreateRoom{std::move(name), std::move(options)});
}

void Rooms::joinRoom(std::string name) {
    request(wire::JoinRoom{std::move(name)});
}

void Rooms::setRoomOpen(bool open) {
    // Outside a room this does nothing and logs nothing; the same goes for `leaveRoom`.
    if (inRoom()) request(wire::SetOpen{open});
}

void Rooms::leaveRoom() {
    if (inRoom()) request(wire::Leave{});
}

void Rooms::request(const wire::ClientMessage& message) {
    if (const auto sent = session->request(message); !sent) app.log().warning("Request not made: {}", sent.error());
}

bool Rooms::inRoom() const {
    return session->room().inRoom;
}

bool Rooms::isMaster() const {
    return session->room().seat == session->room().masterSeat;
}

const std::vector<RoomPlayer>& Rooms::players() const {
    return session->room().players;
}

std::vector<RoomPlayer> Rooms::otherPlayers() const {
    std::vector<RoomPlayer> others = players();
    std::erase_if(others, [this](const RoomPlayer& player) { return player.seat == session->room().seat; });
    return others;
}

std::string Rooms::textOf(const RoomPlayer& player) const {
    return fmt::format("'{}' {}", player.name, player.seat == session->room().masterSeat ? "(master)" : "");
}

void Rooms::loadScene(std::string_view name) {
    app.scene().load(name);
    // `isMaster` also holds outside a room, so the change is offered to the session there too. If
    // sharing fails, the scene loaded here stays.
    if (!syncsScenes || !isMaster()) return;
    if (const auto shared = session->share(wire::SceneChange{std::string(name)}); !shared) {
        app.log().error("The room cannot follow to '{}': {}", name, shared.error());
    }
}

Object& Rooms::create(const TemplateRef& source, Vec3 position, Quat rotation, int level) {
    return objects->create(source, position, rotation, level);
}

Ref<RoomView> Rooms::findView(int viewId) const {
    return objects->find(viewId);
}

void Rooms::beginFrame() {
    // What follows a scene change is meant for the new scene, so it waits until that has loaded.
    while (!app.scene().loading()) {
        // Online, the membership moves with each piece taken, so a handler sees the room as this
        // news left it, even when more is waiting.
        const auto news = session->takeNews();
        if (!news) break;
        std::visit(Dispatcher(*this), *news);
    }
}

void Rooms::endFrame() {
    const double now = app.clock().realTime();
    if (isDue(nextFlush, flushInterval, now)) session->flush();
    if (isDue(nextStreams, streamInterval, now)) objects->sendStreams();
}

}  // namespace korvane
