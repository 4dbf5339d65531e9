#include "matchserver/network.h"

#include "engine/scene/description.h"
#include "matchserver/client_handle_data.h"
#include "platform/awaited_answer.h"
#include "platform/http/http.h"

namespace korvane::matchserver {

void Network::describe(Description<Network>& type) {
    type.field("ServerIP", &Network::ServerIP);
    type.field("ServerPort", &Network::ServerPort);
    type.state("isConnected", &Network::isConnected);
    type.method("ConnectGameServer", &Network::ConnectGameServer);
}

void Network::onCreate() {
    app().singleton<Network>() = *this;
    link.emplace(log());
}

void Network::ConnectGameServer() {
    if (isConnected()) return;
    const ServerAddress& server = service<Http>().server();
    link->connect(ServerIP.value_or(server.host), ServerPort.value_or(server.matchPort));
    connecting = true;
    service<AwaitedAnswer>().expect();
}

void Network::onFrame() {
    if (connecting && (link->isUp() || !isConnected())) {
        connecting = false;
        service<AwaitedAnswer>().arrived();
    }
    link->deliver([this](std::string_view block) {
        service<AwaitedAnswer>().arrived();
        ClientHandleData::instance(app()).HandleData(block);
    });
}

}  // namespace korvane::matchserver
