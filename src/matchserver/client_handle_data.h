#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace korvane {
class Label;
class Picture;
}  // namespace korvane

namespace korvane::matchserver {

/// Shows what the match server's packets say.
class ClientHandleData final : public Component {
public:
    static void describe(Description<ClientHandleData>& type);
    static ClientHandleData& instance(Application& app) { return *app.singleton<ClientHandleData>(); }

    /// Takes one received block as one packet. Throws `Tavrin::PastLimit` if it is too short.
    void HandleData(std::string_view data);
    /// The connection could not be made, or is gone: the server knows the player no more.
    void HandleLostConnection();

private:
    void onCreate() override { app().singleton<ClientHandleData>() = *this; }

    void HandleMessages(int packetNum, std::string_view data);
    void HandleIngame(std::string_view data);
    void HandleMessageReceived(std::string_view data);
    void HandleMatchMaking(std::string_view data);
    void HandleRageBar(std::string_view data);

    Ref<Label> _playerWelcome, _opponent, _rage;
    Ref<Picture> _ragebar;
};

}  // namespace korvane::matchserver
