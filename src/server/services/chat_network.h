#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "server/chat/chat_server.h"
#include "server/store/database.h"

namespace korvane::server {

/// This server's place among the chat servers of every server on the database, which link into one IRC network.
/// A place is a number that gives the chat server its name, so that every configuration can name every other
/// server in advance. A server renews its place while it lives, and a place not renewed for a while is free again.
class ChatNetwork final {
public:
    /// Takes the first free place, and says who is in the network already. Throws if every place is held.
    ChatNetwork(Database& database, std::string host, Log log);
    /// Gives the place up.
    ~ChatNetwork();
    ChatNetwork(const ChatNetwork&) = delete;
    ChatNetwork& operator=(const ChatNetwork&) = delete;

    const std::string& name() const { return ownName; }
    /// Every other place: those held now with the address to link to, the others to be linked from.
    const std::vector<ChatServer::Peer>& peers() const { return others; }
    /// Where this one's chat server listens, for the servers that come later.
    void announce(std::uint16_t port);

private:
    void renew(const std::stop_token& stop);

    Database& database;
    const std::string host;
    Log log;
    std::string ownName;
    std::vector<ChatServer::Peer> others;
    std::jthread renewal;
};

}  // namespace korvane::server
