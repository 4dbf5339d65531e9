/*
 * Reads the match server's socket on a worker thread and hands the blocks to the game's thread.
 * The worker connects, then queues each block under a mutex until reading ends; `deliver` empties
 * that queue and passes the blocks on, joining those that came in pieces. `stop` has to end the
 * worker before the socket is replaced or the object goes.
 */
#include "matchserver/wire/match_link.h"

#include <utility>

#include "matchserver/buffer/tavrin.h"
#include "platform/tcp/tcp.h"

namespace korvane::wire {
namespace {

constexpr int socketBufferSize = 4096;
/// The server writes each packet at once, and no packet is longer than a full read.
constexpr std::size_t longestPacket = 8192;
constexpr std::size_t numberBytes = 4;

}  // namespace

MatchLink::MatchLink(Log log) : log(std::move(log)) {}

MatchLink::~MatchLink() {
    stop();
}

void MatchLink::connect(const std::string& host, int port) {
    if (connected) return;
    // An earlier worker may have finished but still needs joining, and it must not be using the
    // socket that is replaced below.
    stop();
    unfinished.clear();
    PlayerSocket = std::make_unique<TcpSocket>(socketBufferSize);
    // Set before the thread starts, so that a quick failure there is not overwritten with true.
    connected = true;
    worker = std::jthread([this, host, port] { ConnectCallback(PlayerSocket->connect(host, port)); });
}

bool MatchLink::send(std::string_view packet) {
    if (!up) return false;
    const auto written = PlayerSocket->write(packet);
    if (!written) log.warning("A packet could not be sent to the match server: {}", written.error());
    return static_cast<bool>(written);
}

void MatchLink::deliver(const std::function<void(std::string_view block)>& handle) {
    std::unique_lock lock(receivedMutex);
    // The queue is taken whole and the lock released, so slow handling does not hold up the
    // worker.
    const auto blocks = std::exchange(received, {});
    lock.unlock();
    for (const auto& block : blocks) {
        const std::string packet = std::exchange(unfinished, {}) + block;
        try {
            handle(packet);
        } catch (const Tavrin::PastLimit& tooShort) {
            // A packet of 10 bytes may come as 6 and 4: the first 6 throw and are kept, then all
            // 10 are handled. Too few bytes for a number, or as many as the longest packet, are
            // dropped with a warning.
            if (packet.size() >= numberBytes && packet.size() < longestPacket) {
                unfinished = packet;
            } else {
                log.warning("{}", tooShort.what());
            }
        }
    }
}

void MatchLink::ConnectCallback(const Result<>& result) {
    up = static_cast<bool>(result);
    while (up) up = OnReceive(PlayerSocket->read());
    // Cleared after the last block is queued, so whoever sees false here and then delivers misses
    // nothing.
    connected = false;
}

bool MatchLink::OnReceive(std::optional<std::string> block) {
    if (!block) {
        // `stop` clears the flag first: leaving of our own accord is no news.
        if (connected) log.info("You got disconnected from the Server.");
        PlayerSocket->close();
        return false;
    }
    const std::scoped_lock lock(receivedMutex);
    received.push_back(std::move(*block));
    return true;
}

void MatchLink::stop() {
    connected = false;
    // Closed before the join, as the worker loops for as long as its reads bring blocks.
    if (PlayerSocket) PlayerSocket->close();
    if (worker.joinable()) worker.join();
}

}  // namespace korvane::wire
