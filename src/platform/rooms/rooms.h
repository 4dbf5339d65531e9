#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/service.h"
#include "engine/scene/template_ref.h"
#include "platform/rooms/room_listener.h"
#include "platform/wire/relay_link.h"

namespace korvane {

class Application;
class RoomObjects;
class RoomSession;
class RoomView;

/// The room service: brings players together in a room, and keeps their scenes in step. Requests are answered in a
/// later frame, through `RoomListener`. Outside a room, and offline, this client is the master and owns everything.
class Rooms final : public Service {
public:
    explicit Rooms(Application& app);
    ~Rooms() override;

    /// Where `connect` goes, and the credential by which the relay knows this device.
    void useRelay(wire::RelayDialer dialer, std::string deviceCredential);

    // The connection.

    /// Counts from the next `connect` or `goOffline`.
    void setPlayerName(std::string name) { localName = std::move(name); }
    const std::string& playerName() const { return localName; }
    /// These two start afresh. Only clients of one game version meet.
    void connect(std::string gameVersion);
    void goOffline();
    /// Leaves the room too, and ends offline mode. Nothing is reported.
    void disconnect();
    /// From `connect` or `goOffline` on.
    bool isConnected() const;
    bool isOffline() const;

    // The room. A request before `onConnected` is logged, and nothing follows.

    void joinRandomRoom(std::vector<wire::RoomProperty> properties, int maxPlayers);
    /// The relay names the room if `name` is empty.
    void createRoom(std::string name, wire::RoomOptions options = {});
    void joinRoom(std::string name);
    /// Nobody can enter a room that is not open.
    void setRoomOpen(bool open);
    void leaveRoom();

    bool inRoom() const;
    bool isMaster() const;
    /// In order of arrival, this client's included.
    const std::vector<RoomPlayer>& players() const;
    std::vector<RoomPlayer> otherPlayers() const;
    /// The quoted name and a blank, and then "(master)" for the master.
    std::string textOf(const RoomPlayer& player) const;

    // The scene and its objects.

    /// While this is on, the other clients follow the master's first `loadScene` in a room, which brings its players
    /// together. A later one would take a client away from the game under way, and is refused.
    void setSceneSync(bool on) { syncsScenes = on; }
    void loadScene(std::string_view name);

    /// Copies a template whose root has a creatable `RoomView` on every client, as this one's own. Each view of the
    /// tree has its id and `level` before any component is created. The copy goes when its owner leaves the room.
    Object& create(const TemplateRef& source, Vec3 position, Quat rotation = glm::identity<Quat>(), int level = 1);
    /// Empty when its object is gone from this client. Hidden ones are found.
    Ref<RoomView> findView(int viewId) const;

private:
    friend class RoomView;
    class Dispatcher;

    Order order() const override { return Order::Platform; }
    void beginFrame() override;
    void endFrame() override;
    void quit() override { disconnect(); }
    void request(const wire::ClientMessage& message);

    Application& app;
    std::unique_ptr<RoomSession> session;
    std::unique_ptr<RoomObjects> objects;
    wire::RelayDialer dial;
    std::string credential;
    std::string localName;
    bool syncsScenes = false;
    bool sceneChosen = false;  ///< The master has chosen the room's scene.
    double nextFlush = 0;      ///< Both in real time.
    double nextStreams = 0;
};

}  // namespace korvane
