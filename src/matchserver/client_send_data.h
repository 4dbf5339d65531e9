#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace korvane {
class TextField;
}

namespace korvane::matchserver {

class Network;

/// Turns the prototype's buttons into packets.
class ClientSendData final : public Component {
public:
    static void describe(Description<ClientSendData>& type);
    static ClientSendData& instance(Application& app) { return *app.singleton<ClientSendData>(); }

    /// Connects first if need be, as `Network::send` does; false if the packet could not be written.
    bool SendDataToServer(std::string_view data, std::function<void()> written = {});

    void SendAccount();
    void SendLogin();
    void SendLookingForMatch();
    void SendCancelMatch();
    void SendMessageToServer();
    /// Each login begins in the lobby, whatever the last connection was doing.
    void showLobby();

private:
    void onCreate() override { app().singleton<ClientSendData>() = *this; }
    /// Logs the first one that is empty.
    bool areFilled(const TextField& name, const TextField& password) const;
    void sendCredentials(std::string_view packet);
    /// Only on the connection that the player has logged in on.
    bool sendAsPlayer(std::string packet);

    Ref<Network> network;
    Ref<TextField> _loginUsername, _loginPassword;
    Ref<TextField> _username, _password, _password2;
    Ref<Object> LFG;     ///< Shown while looking for a game.
    Ref<Object> inMenu;  ///< Hidden meanwhile.
};

}  // namespace korvane::matchserver
