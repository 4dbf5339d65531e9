#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "social/irc/utils.h"

namespace korvane {
class TcpSocket;
}

namespace korvane::irc {

/// One connection to an IRC server. A thread of its own connects, reads and reconnects; the owner calls `update` every
/// frame, which runs the callbacks and writes the queued lines. No call waits for the network.
class Connection final {
public:
    /// The most bytes of a line with its CR LF; a longer one is never queued, as servers drop whoever sends one.
    static constexpr int MAX_COMMAND_SIZE = 512;

    Connection(Text name, std::string host, int port, Text password, bool autoreconnect, Log log);
    ~Connection();

    /// Does nothing while a connection is open or being tried.
    void connect();
    /// Says goodbye and stops. Events that are still queued do not run.
    void disconnect();
    void update();

    /// Queues one line. A blank one is dropped; one that is too long, or is really several, is reported through
    /// `error`.
    void send(Text command);
    void error(Text message);

    /// These only write to the log when they refuse their arguments.
    void send_pass(Text password);
    void send_nick(Text nickName);
    void send_user(Text userName, Text modeMask, Text realName);
    void send_join(Text channel);
    void send_join(Text channel, Text password);
    void send_part(Text channel);
    void send_part(Text reason, const Texts& channels);
    void send_publicmsg(Text channel, Text message);
    void send_privatemsg(Text nick, Text message);
    void send_pong(Text message);
    void send_quit(Text reason);
    static std::string build_msg(Text type, Text target, Text message);
    /// As much of the start of `message` as one PRIVMSG to `target` can carry.
    static std::string fit_msg(Text target, Text message);

    // The thread reads the settings and the callbacks: set them before `connect`.
    std::string host_name;
    int port;
    std::string password;
    std::string nick_name;
    std::string user_name;
    std::string real_name;
    std::string mode_mask = "4";

    std::function<void(Text message)> OnError;
    std::function<void()> OnConnectFailed;
    std::function<void()> OnRegistered;
    std::function<void()> OnDisconnected;
    std::function<void(Text nick, Text user, Text host, Text channel)> OnJoin;
    std::function<void(Text nick, Text user, Text host, Text channel, Text reason)> OnPart;
    std::function<void(Text nick, Text user, Text host, Text channel, Text message)> OnPublic;
    std::function<void(Text nick, Text user, Text host, Text message)> OnPrivate;
    /// From a server, `nick` is its name, and `user` and `host` are empty.
    std::function<void(Text nick, Text user, Text host, Text target, Text message)> OnNotice;
    std::function<void(Text nick, Text user, Text host, Text reason)> OnQuit;
    std::function<void(Text nick, Text user, Text host, Text channel, Text kicked, Text reason)> OnKick;
    std::function<void(Text nick, Text user, Text host, Text killed, Text reason)> OnKill;

    std::atomic<bool> autoreconnect;
    std::atomic<int> autoreconnect_interval = 15;  ///< Seconds.
    std::atomic<bool> connected = false;
    std::atomic<bool> registered = false;  ///< The server has welcomed this client.
    std::atomic<bool> work = true;         ///< The connection is wanted.

private:
    class Tokens;

    void thread_fn();
    void tcp_connect_to_server();
    void tcp_recv_while_connected();
    void tcp_disconnect_from_server();
    void sleep_while_work(int time_ms) const;
    void callbacks_run();
    void send_all();

    /// Throws `std::out_of_range` if the line lacks a piece that its kind must have.
    void parse(Text message);
    void parse_reply(const Tokens& tokens);
    void parse_command(const Tokens& tokens);

    template <class... Parameters>
    void callback_add(const std::function<void(Parameters...)>& fn, Texts args = {}) {
        if (!fn) return;
        const std::scoped_lock lock(callbackMutex);
        callbacks.emplace_back([fn, args = std::move(args)] { UtilsModule::apply(fn, args); });
    }

    Log log;

    std::mutex callbackMutex;
    std::vector<std::function<void()>> callbacks;

    /// Guards `sends` and the replacing of `client`. It may be held while taking `callbackMutex`, never the reverse.
    std::recursive_mutex sendMutex;
    Texts sends;
    std::unique_ptr<TcpSocket> client;  ///< Only the thread replaces it.

    std::atomic<bool> threadRuns = false;
    std::jthread thread;
};

}  // namespace korvane::irc
