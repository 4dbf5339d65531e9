#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace korvane {

/// Where a remote call runs: on every client, this one at once; on every client, this one when it has come back from
/// the relay; or only on the others, for what this client knows already.
enum class Route { All, ViaServer, Others };

template <class T>
concept RemoteArgument = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>;

/// Makes an object the same object on every client of a room. All of it works before `onCreate`, and when hidden.
///
///     RoomView: {id: 7}             in a scene: from 1 to 999, once in the scene
///     RoomView: {creatable: true}   on the root of a template that `Rooms::create` may copy
///     RoomView: {}                  below such a root, or on a template that is only copied locally
class RoomView final : public Component {
public:
    static void describe(Description<RoomView>& type);

    /// The same on every client. Negative on a local copy, which the others know nothing of.
    int id() const { return number != 0 ? number : -static_cast<int>(Component::id()); }
    /// Whether this client created it. A view of the scene or on a local copy is the master's.
    bool isMine() const;
    /// What its tree was created with, or 1.
    int level() const { return cardLevel; }

    /// Runs a method that is described as `remote()`, with exactly these parameters, on this object's components:
    /// here before this returns, and on the other clients in the order of sending.
    template <RemoteArgument... Args>
    void callAll(std::string_view method, const Args&... arguments) {
        send(method, std::array<Value, sizeof...(Args)>{Value(arguments)...}, Route::All);
    }
    /// The same, but it runs here only when it has come back from the relay: in a later frame, offline too.
    template <RemoteArgument... Args>
    void callViaServer(std::string_view method, const Args&... arguments) {
        send(method, std::array<Value, sizeof...(Args)>{Value(arguments)...}, Route::ViaServer);
    }
    /// The same, but it runs only on the other clients. Offline it goes nowhere.
    template <RemoteArgument... Args>
    void callOthers(std::string_view method, const Args&... arguments) {
        send(method, std::array<Value, sizeof...(Args)>{Value(arguments)...}, Route::Others);
    }

    /// Another view by its id. Empty when its object is gone from this client.
    Ref<RoomView> find(int viewId) const;

private:
    friend class RoomObjects;

    void onCreate() override;
    void send(std::string_view method, Arguments arguments, Route route);

    int number = 0;
    int cardLevel = 1;
    bool creatable = false;
};

/// A component that works through the `RoomView` of its object.
class RoomComponent : public Component {
public:
    /// Throws when the object has none.
    RoomView& view() const {
        if (!ownView) ownView = get<RoomView>();
        return *ownView;
    }

private:
    mutable Ref<RoomView> ownView;
};

}  // namespace korvane
