/*
 * Keeps a relay connection going on a thread of its own, which dials, polls the socket and fills
 * an inbox that the caller empties through `poll`. One mutex guards both the socket and the inbox.
 * The thread holds it neither while dialling nor while waiting for datagrams, so `send` and `poll`
 * get their turn.
 */
#include "platform/wire/relay_link.h"

#include <deque>
#include <mutex>
#include <thread>

#include "platform/wire/server_address.h"

namespace korvane::wire {

namespace {

/// Also the longest that ending a link can take.
constexpr std::chrono::milliseconds idleWait{10};

class SocketLink final : public RelayLink {
public:
    SocketLink(const std::string& host, std::uint16_t port)
        : thread([this, host, port](const std::stop_token& stop) { serve(host, port, stop); }) {}

    void send(Channel channel, const std::string& packet) override {
        const std::scoped_lock lock(mutex);
        // Empty until the dial has succeeded, so an early packet is dropped.
        if (!socket) return;
        socket->queue(0, channel, packet);
        socket->flush();
    }

    std::optional<PeerEvent> poll() override {
        const std::scoped_lock lock(mutex);
        if (inbox.empty()) return std::nullopt;
        PeerEvent event = std::move(inbox.front());
        inbox.pop_front();
        return event;
    }

private:
    void serve(const std::string& host, std::uint16_t port, const std::stop_token& stop) {
        auto dialled = PacketSocket::dial(host, port);
        std::unique_lock lock(mutex);
        // The thread ends here and `socket` stays empty, so later sends do nothing.
        if (!dialled) return inbox.push_back({PeerEvent::Kind::Closed});

        socket.emplace(std::move(*dialled));
        while (!stop.stop_requested()) {
            while (auto event = socket->poll()) inbox.push_back(std::move(*event));
            lock.unlock();
            // `wait` is the one call that the socket allows beside another thread's, hence the
            // unlocking around it.
            socket->wait(idleWait);
            lock.lock();
        }
    }

    std::mutex mutex;
    std::optional<PacketSocket> socket;
    std::deque<PeerEvent> inbox;
    // Last, so that it starts after the members it uses exist, and is stopped and joined before
    // they go.
    std::jthread thread;
};

}  // namespace

RelayDialer socketDialer(std::string host, std::uint16_t port) {
    return [host = std::move(host), port](std::string_view relay) -> std::unique_ptr<RelayLink> {
        if (relay.empty()) return std::make_unique<SocketLink>(host, port);
        const auto other = korvane::ServerAddress::parse(relay, port);
        // Null if `relay` does not parse, so the caller has to check.
        return other ? std::make_unique<SocketLink>(other->host, other->httpPort) : nullptr;
    };
}

}  // namespace korvane::wire
