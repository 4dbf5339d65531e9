// Both ends share this file because Asio is slow to compile.
#include "platform/tcp/tcp.h"

#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

// Handlers pass between threads under Asio's own lock, and ThreadSanitizer cannot compile its extra fences.
#define ASIO_DISABLE_FENCED_BLOCK
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

namespace korvane {
namespace {

using namespace std::chrono_literals;
using Tcp = asio::ip::tcp;
using Block = std::array<char, tcpBlockSize>;

constexpr auto connectTimeout = 10s;
/// Accepting fails while the process is out of descriptors, and would fail again at once.
constexpr auto acceptRetryDelay = 100ms;

void prepareForWriting(Tcp::socket& socket, std::error_code& error) {
    socket.set_option(Tcp::no_delay(true), error);
    if (!error) socket.non_blocking(true, error);
}

void hangUp(Tcp::socket& socket) {
    std::error_code alreadyEnded;
    socket.shutdown(Tcp::socket::shutdown_both, alreadyEnded);
}

/// Nothing can follow half a message, so a failed write ends the connection.
Result<> writeOrHangUp(Tcp::socket& socket, std::string_view bytes) {
    std::error_code error;
    asio::write(socket, asio::buffer(bytes.data(), bytes.size()), error);
    if (!error) return {};
    hangUp(socket);
    return Failure{error.message()};
}

}  // namespace

struct TcpSocket::State : std::enable_shared_from_this<State> {
    /// A name lookup cannot be interrupted, so it gets a thread that nobody has to wait for.
    bool resolve(const std::string& host, int port) {
        std::thread([self = shared_from_this(), host, port] {
            std::error_code error;
            auto found =
                Tcp::resolver(self->io).resolve(host, std::to_string(port), Tcp::resolver::numeric_service, error);
            asio::post(self->io, [state = self.get(), found = std::move(found), error] {
                state->endpoints.assign(found.begin(), found.end());
                state->finish(error);
            });
        }).detach();
        return await();
    }

    bool connectTo(const Tcp::endpoint& endpoint) {
        socket.close(outcome);
        socket.open(endpoint.protocol(), outcome);
        if (!outcome && bufferSize) socket.set_option(Tcp::socket::receive_buffer_size(*bufferSize), outcome);
        if (!outcome && bufferSize) socket.set_option(Tcp::socket::send_buffer_size(*bufferSize), outcome);
        if (outcome) return false;
        socket.async_connect(endpoint, [this](std::error_code error) { finish(error); });
        return await();
    }

    void finish(std::error_code error) {
        outcome = error;
        finished = true;
    }

    /// Runs until the operation under way has finished or the socket is closed, and says whether it succeeded.
    bool await() {
        finished = false;
        outcome = asio::error::operation_aborted;
        while (!finished && io.run_one() > 0) {
        }
        return !outcome;
    }

    asio::io_context io;
    /// Keeps `io` from stopping by itself between operations: only `close` and the time-out stop it.
    asio::executor_work_guard<asio::io_context::executor_type> alive = asio::make_work_guard(io);
    Tcp::socket socket{io};
    std::optional<int> bufferSize;

    // Touched by the connecting and reading thread alone.
    std::vector<Tcp::endpoint> endpoints;
    Block block;
    std::size_t received = 0;
    std::error_code outcome;
    bool finished = false;

    std::mutex mutex;
    bool open = false;  ///< Other threads use `socket` only while this holds.
};

TcpSocket::TcpSocket(std::optional<int> bufferSize) : state(std::make_shared<State>()) {
    state->bufferSize = bufferSize;
}

TcpSocket::~TcpSocket() = default;

Result<> TcpSocket::connect(const std::string& host, int port) {
    asio::steady_timer timeout(state->io, connectTimeout);
    timeout.async_wait([io = &state->io](std::error_code cancelled) {
        if (!cancelled) io->stop();
    });

    std::error_code notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) state->endpoints.emplace_back(address, static_cast<std::uint16_t>(port));
    if (notNumeric && !state->resolve(host, port)) return Failure{state->outcome.message()};

    for (const auto& endpoint : state->endpoints) {
        if (!state->connectTo(endpoint)) continue;
        const std::scoped_lock lock(state->mutex);
        prepareForWriting(state->socket, state->outcome);
        state->open = !state->outcome && !state->io.stopped();
        if (state->open) return {};
    }
    return Failure{state->io.stopped() ? "no answer" : state->outcome.message()};
}

std::optional<std::string> TcpSocket::read() {
    if (state->io.stopped()) return std::nullopt;
    state->socket.async_read_some(asio::buffer(state->block),
                                  [state = state.get()](std::error_code error, std::size_t count) {
                                      state->received = count;
                                      state->finish(error);
                                  });
    if (!state->await()) return std::nullopt;
    return std::string(state->block.data(), state->received);
}

Result<> TcpSocket::write(std::string_view bytes) {
    const std::scoped_lock lock(state->mutex);
    if (!state->open) return Failure{"not connected"};
    return writeOrHangUp(state->socket, bytes);
}

void TcpSocket::close() {
    const std::scoped_lock lock(state->mutex);
    if (std::exchange(state->open, false)) hangUp(state->socket);
    state->io.stop();
}

struct TcpServer::State {
    struct Peer {
        Tcp::socket socket;
        Block block;
    };

    void accept() {
        acceptor.async_accept([this](std::error_code error, Tcp::socket socket) {
            if (!error) prepareForWriting(socket, error);
            if (error) return after(acceptRetryDelay, [this] { accept(); });
            peers.emplace(++lastId, Peer{std::move(socket)});
            read(lastId);
            accept();
        });
    }

    void read(PeerId id) {
        Peer& peer = peers.at(id);
        peer.socket.async_read_some(asio::buffer(peer.block),
                                    [this, id, &peer](std::error_code error, std::size_t count) {
                                        if (error) {
                                            peers.erase(id);
                                            return events.left(id);
                                        }
                                        events.received(id, {peer.block.data(), count});
                                        read(id);
                                    });
    }

    void after(std::chrono::milliseconds delay, std::function<void()> task) {
        auto timer = std::make_shared<asio::steady_timer>(io, delay);
        timer->async_wait([timer, task = std::move(task)](std::error_code) { task(); });
    }

    asio::io_context io;
    Tcp::acceptor acceptor{io};
    std::map<PeerId, Peer> peers;
    PeerId lastId = 0;
    std::uint16_t port = 0;
    Events events;
    std::jthread thread;
};

TcpServer::TcpServer(const std::string& address, std::uint16_t port) : state(std::make_unique<State>()) {
    try {
        const auto found =
            Tcp::resolver(state->io).resolve(Tcp::v4(), address, std::to_string(port), Tcp::resolver::passive);
        state->acceptor = Tcp::acceptor(state->io, found.begin()->endpoint());
        state->port = state->acceptor.local_endpoint().port();
    } catch (const std::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

TcpServer::~TcpServer() {
    state->io.stop();
    if (state->thread.joinable()) state->thread.join();
}

std::uint16_t TcpServer::port() const {
    return state->port;
}

void TcpServer::start(Events events) {
    state->events = std::move(events);
    state->accept();
    state->thread = std::jthread([&io = state->io] { io.run(); });
}

void TcpServer::send(PeerId peer, std::string_view bytes) {
    // A failed write shows as that peer leaving.
    if (const auto found = state->peers.find(peer); found != state->peers.end()) {
        std::ignore = writeOrHangUp(found->second.socket, bytes);
    }
}

std::string TcpServer::addressOf(PeerId peer) const {
    const auto found = state->peers.find(peer);
    if (found == state->peers.end()) return "";
    std::error_code gone;
    const auto endpoint = found->second.socket.remote_endpoint(gone);
    return gone ? "" : endpoint.address().to_string();
}

void TcpServer::after(std::chrono::milliseconds delay, std::function<void()> task) {
    state->after(delay, std::move(task));
}

}  // namespace korvane
