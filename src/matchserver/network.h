#pragma once

#include <optional>
#include <string>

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
    /// Says whether the packet was written.
    bool write(std::string_view packet) { return link->send(packet); }

private:
    void onCreate() override;
    void onStart() override { ConnectGameServer(); }
    void onFrame() override;

    /// Left out, these two follow the game's own server.
    std::optional<std::string> ServerIP;
    std::optional<int> ServerPort;

    std::optional<wire::MatchLink> link;
    bool connecting = false;
};

}  // namespace korvane::matchserver
