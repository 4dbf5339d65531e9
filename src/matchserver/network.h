#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "matchserver/wire/match_link.h"

namespace korvane::matchserver {

/// Connects to the match server as its scene starts, and hands what arrives to `ClientHandleData` every frame.
class Network final : public Component {
public:
    static void describe(Description<Network>& type);
    static Network& instance(Application& app) { return *app.singleton<Network>(); }

    /// Does nothing while a connection is up or being tried.
    void ConnectGameServer();
    bool isConnected() const { return link && link->isConnected(); }
    /// Writes the packet, first connecting if no connection is up; `written` runs once it is. If the connection
    /// cannot be made, the packet is dropped and the player told so. Returns false only if writing failed at once.
    bool send(std::string packet, std::function<void()> written = {});
    /// For a packet that only a logged-in connection may carry: with none up, nothing is sent, and the player is told.
    bool sendAsPlayer(std::string packet);
    /// The server has logged the player in on this connection.
    void admitted() { loggedIn = true; }

private:
    void onCreate() override;
    void onStart() override { ConnectGameServer(); }
    void onFrame() override;

    /// Left out, these two follow the game's own server.
    std::optional<std::string> ServerIP;
    std::optional<int> ServerPort;

    void flush();
    void lose();

    std::optional<wire::MatchLink> link;
    bool connecting = false;
    bool wasUp = false;
    bool loggedIn = false;
    std::vector<std::pair<std::string, std::function<void()>>> outbox;  ///< Waiting for the connection.
};

}  // namespace korvane::matchserver
