#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/log.h"

namespace korvane::server {

class ChildProcess;

/// The clans' IRC server: an ngIRCd that ends with this process and is started again if it dies.
class ChatServer final {
public:
    /// Another chat server of the same network.
    struct Peer {
        std::string name;
        std::string host;        ///< Where it listens, for one that this one links to.
        std::uint16_t port = 0;  ///< 0 for one that links to this one instead.
    };

    struct Options {
        std::string listen = "127.0.0.1";
        std::uint16_t port = 0;  ///< 0 takes a free one.
        std::string password;    ///< Empty stands for "*", as in the client.
        Path folder;             ///< Where the configuration is written.
        Path package = fetchedPackage();
        std::string name = "chat.korvane";  ///< Its own in the network: no two linked ones share one.
        /// It keeps a link to one of those with a port, the next if that one goes, and lets the others link to it.
        std::vector<Peer> peers;
        std::string linkPassword;  ///< The same for every server of the network.
    };

    /// Where tools/fetch-chat-server unpacks ngIRCd. All build folders share the copy in `build`.
    static Path fetchedPackage();

    /// Returns once chat answers. If it cannot, one line of the log says why and the other services are unaffected.
    ChatServer(Options options, Log log);
    ~ChatServer();

    std::uint16_t port() const { return options.port; }
    /// Drops every client, as a crash of ngIRCd does; a new one follows.
    void restart();

private:
    Result<> launchFirst();
    Result<> launch();
    void supervise(const std::stop_token& stop);

    Options options;
    Log log;

    std::mutex mutex;  ///< Held while `child` is replaced, and by other threads while they use it.
    std::condition_variable_any pause;
    std::unique_ptr<ChildProcess> child;
    std::jthread supervisor;
};

}  // namespace korvane::server
