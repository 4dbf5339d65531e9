/*
 * Keeps an IRC connection alive on a thread of its own and exchanges work with the owner through
 * two queues. The thread connects, reads blocks, cuts them into lines and parses them; what it
 * learns is queued as callbacks, which `update` runs on the owner's side. Outgoing lines wait in
 * `sends` until `update` or the goodbye writes them. The flag `work` ends the thread's loops,
 * while `connected` tells whether lines can be written.
 */
#include "social/irc/connection.h"

#include <chrono>
#include <utility>

#include "platform/tcp/tcp.h"
#include "social/irc/line_reader.h"

namespace korvane::irc {
namespace {

using namespace std::string_view_literals;

// The `sv` suffix keeps the NUL as part of the set; a plain C string would end before it.
constexpr auto lineBreakers = "\r\n\0"sv;
constexpr int lineEnd = 2;  ///< CR LF

/// A line as it may be logged: without the server's password or a channel's key.
std::string withoutSecret(Text command) {
    if (command.starts_with("PASS ")) return "PASS";
    // The search starts behind "JOIN ", so "JOIN #room key" is cut to "JOIN #room". Without a key
    // nothing is found and the line stays whole.
    if (command.starts_with("JOIN ")) return command.substr(0, command.find(' ', "JOIN "sv.size()));
    return command;
}

}  // namespace

Connection::Connection(Text name, std::string host, int port, Text password, bool autoreconnect, Log log)
    : host_name(std::move(host)),
      port(port),
      password(password.empty() ? "*" : password),
      nick_name(name),
      user_name(name),
      real_name(name),
      autoreconnect(autoreconnect),
      log(std::move(log)) {}

// The thread uses this object's members, so it must have ended before they are destroyed.
Connection::~Connection() {
    disconnect();
    if (thread.joinable()) thread.join();
}

void Connection::connect() {
    if (connected || (work && threadRuns)) return;
    // An earlier thread must be stopped and joined before `work` is set again, or its loop would
    // see the new value and carry on beside the new thread.
    disconnect();
    if (thread.joinable()) thread.join();
    work = true;
    threadRuns = true;
    thread = std::jthread([this] { thread_fn(); });
}

// The lock is taken again by the calls inside, which is why the mutex is recursive.
void Connection::disconnect() {
    const std::scoped_lock lock(sendMutex);
    work = false;
    tcp_disconnect_from_server();
    if (client) client->close();  // Releases a thread that is still connecting.
}

void Connection::update() {
    if (!work) return;
    callbacks_run();
    send_all();
}

void Connection::send(Text command) {
    if (UtilsModule::str_empty(command)) return;
    if (command.find_first_of(lineBreakers) != std::string::npos) return error("send: line break or NUL in the line");
    // Leaves room for the CR LF: a length of 510 passes, while 511 would make 513 in all and is
    // refused.
    if (const int length = UtilsModule::str_length(command); length > MAX_COMMAND_SIZE - lineEnd) {
        return error(fmt::format("send: exceeded max size({}):{}", length, withoutSecret(command)));
    }
    const std::scoped_lock lock(sendMutex);
    sends.push_back(command);
}

void Connection::error(Text message) {
    log.error("zelk.irc error:{}", message);
    callback_add(OnError, {message});
}

void Connection::thread_fn() {
    while (work) {
        tcp_connect_to_server();
        tcp_recv_while_connected();
        // `autoreconnect` is read again after the pause, so switching it off during the wait ends
        // the thread instead of starting another attempt.
        if (autoreconnect) sleep_while_work(autoreconnect_interval * 1000);
        if (!autoreconnect) break;
    }
    threadRuns = false;
    log.info("irc thread terminated successfully");
}

void Connection::tcp_connect_to_server() {
    std::unique_lock lock(sendMutex);
    if (connected || !work) return;
    log.info("connect start");
    Result<> outcome;
    try {
        client = std::make_unique<TcpSocket>();
        // Connecting can take long. With the lock released, `disconnect` can get in and close the
        // socket, which ends the attempt.
        lock.unlock();
        outcome = client->connect(host_name, port);
        lock.lock();
    } catch (const std::system_error& failure) {
        outcome = Failure{failure.what()};
    }

    // `work` may have been cleared during the attempt; then neither success nor failure is
    // reported.
    if (work && outcome) {
        connected = true;
        // IRC wants PASS ahead of NICK and USER. These calls just queue the lines, and the next
        // `update` writes them.
        send_pass(password);
        send_nick(nick_name);
        send_user(user_name, mode_mask, real_name);
    } else if (work) {
        callback_add(OnConnectFailed);
        log.error("tcp_connect_to_server: Connect Failed({})", outcome.error());
    }
    log.info("connect finished");
}

void Connection::tcp_recv_while_connected() {
    const auto skip = [this](Text reason) { error("tcp_recv_while_connected:" + reason); };
    // New for each connection, so half a line left from the last one is never joined to the next.
    LineReader reader;
    while (work && connected) {
        const auto block = client->read();
        if (!block) return tcp_disconnect_from_server();
        for (const auto& line : reader.feed(*block)) {
            if (!work) return;  // A server answers our goodbye with an ERROR line, which is no news.
            try {
                line ? parse(*line) : skip(line.error());
            } catch (const std::out_of_range& malformed) {
                // A malformed line is reported and skipped, and reading goes on with the next.
                skip(malformed.what());
            }
        }
    }
}

void Connection::tcp_disconnect_from_server() {
    const std::scoped_lock lock(sendMutex);
    // Both the owner and the reading thread can get here. The one that comes second finds
    // `connected` false, so `OnDisconnected` is queued once for each connection.
    if (!connected) return;
    log.info("disconnecting");
    send_quit("Bye");
    // Must run before `connected` is cleared and the socket closed, as `send_all` drops lines when
    // not connected.
    send_all();
    client->close();
    registered = false;
    connected = false;
    callback_add(OnDisconnected);
}

// Sleeps in short steps so that a stop is noticed quickly: 15 seconds are 15000 / 10 = 1500 steps,
// with `work` checked before each.
void Connection::sleep_while_work(int time_ms) const {
    constexpr int stepMs = 10;
    for (int step = 0; step < time_ms / stepMs && work; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}

void Connection::callbacks_run() {
    std::unique_lock lock(callbackMutex);
    // The queue is emptied under the lock but run without it, since a callback may call `error` or
    // `send`, which can queue another callback and would block on the held mutex. New ones run at
    // the next `update`.
    const auto taken = std::exchange(callbacks, {});
    lock.unlock();
    for (const auto& callback : taken) callback();
}

// Empties the queue even without a connection, so lines sent while offline are dropped and not
// kept for the next connection.
void Connection::send_all() {
    const std::scoped_lock lock(sendMutex);
    for (Text line : std::exchange(sends, {})) {
        // The reading thread notices a broken connection.
        if (connected) std::ignore = client->write(line + "\r\n");
    }
}

}  // namespace korvane::irc
