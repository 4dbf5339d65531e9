/*
 * Keeps the link to the match server and carries packets both ways on the game's thread. `send`
 * writes at once or fills the outbox and starts connecting; `onFrame` then delivers what arrived,
 * flushes the outbox once the link is up, or reports the loss. A login belongs to one connection,
 * so `loggedIn` falls with each new try and each loss.
 */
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
    // A new connection starts with no one logged in, whatever the last one had.
    loggedIn = false;
    const ServerAddress& server = service<Http>().server();
    link->connect(ServerIP.value_or(server.host), ServerPort.value_or(server.matchPort));
    connecting = true;
    service<AwaitedAnswer>().expect();
}

bool Network::send(std::string packet, std::function<void()> written) {
    if (!link->isUp()) {
        // Queued before connecting. If a try is already under way, `ConnectGameServer` returns at
        // once and the packet waits for that one.
        outbox.emplace_back(std::move(packet), std::move(written));
        ConnectGameServer();
        return true;
    }
    if (!link->send(packet)) return false;
    if (written) written();
    return true;
}

bool Network::sendAsPlayer(std::string packet) {
    if (link->isUp() && loggedIn) return send(std::move(packet));
    ClientHandleData::instance(app()).HandleLostConnection();
    return false;
}

void Network::onFrame() {
    // `isConnected` is true during the try as well, so the try is over once the link is up or that
    // turns false.
    if (connecting && (link->isUp() || !isConnected())) {
        connecting = false;
        service<AwaitedAnswer>().arrived();
    }
    // Read before the blocks are taken: all that arrived before a loss is handled before it.
    const bool down = !isConnected();
    link->deliver([this](std::string_view block) {
        service<AwaitedAnswer>().arrived();
        ClientHandleData::instance(app()).HandleData(block);
    });
    if (link->isUp()) {
        wasUp = true;
        flush();
    } else if (down && (wasUp || !outbox.empty())) {
        lose();
    }
}

void Network::flush() {
    // The outbox is emptied before the loop, so a callback that sends again cannot disturb the
    // packets being walked through.
    for (auto& [packet, written] : std::exchange(outbox, {})) {
        if (link->send(packet) && written) written();
    }
}

void Network::lose() {
    wasUp = loggedIn = false;
    // The callbacks go with their packets and are not run.
    outbox.clear();
    ClientHandleData::instance(app()).HandleLostConnection();
}

}  // namespace korvane::matchserver
