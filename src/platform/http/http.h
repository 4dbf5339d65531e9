#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/result.h"
#include "engine/scene/service.h"
#include "platform/wire/form.h"
#include "platform/wire/server_address.h"
#include "platform/wire/service_call.h"

namespace korvane {

struct Transfer;
class TransferQueue;
using wire::Form;

/// A post or a download, which a routine can `co_await`. It goes on when this handle is dropped.
class Request {
public:
    /// Turns true at the start of a later frame, never in the middle of one.
    bool done() const;
    /// No connection, a time-out or an HTTP error status.
    bool failed() const { return !error().empty(); }
    std::string error() const;
    /// The server's HTTP status once it is done; 0 when the request did not reach the server.
    long status() const;
    /// The reply; "" until it is done, and when it has failed.
    std::string text() const;
    /// From 0 to 1.
    float progress() const;

    /// Runs `callback` as the request becomes done. Wrap it in `whileAlive` if it uses a component.
    void then(std::function<void(const Request&)> callback) const;

private:
    friend class Http;
    struct State;

    explicit Request(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

/// Form posts and downloads. An address is a whole URL, or a path on the game's server. Only that server is told the
/// device's credential.
class Http final : public Service {
public:
    Http(ServerAddress server, std::string deviceCredential, Log log);
    ~Http() override;

    std::chrono::milliseconds timeOut = std::chrono::seconds(15);
    /// Sees each form as it is posted.
    std::function<void(const std::string& address, const Form& form)> onPost;

    const ServerAddress& server() const { return home; }
    void setServer(ServerAddress server) { home = std::move(server); }
    /// When a request to the server does not reach it, the client moves to the next of these, which serve the same
    /// game, and sends the request and those after it there. Requests that are kept until they are answered, such as
    /// the steps of a save, so carry on.
    void carryOnAt(std::vector<ServerAddress> servers) { others = std::move(servers); }
    std::string urlOf(const std::string& address) const;

    /// Posts reach the server in the order of these calls, each after the reply to the one before.
    Request post(const std::string& address, const Form& form);
    /// Does not hold up the posts.
    Request download(const std::string& address);

    /// A call of the games service or the social network. `answer` takes a `Result<Reply>`.
    template <class Reply, class Answer>
    Request call(const wire::ServiceCall<Reply>& asked, Answer answer) {
        Request request = asked.form ? post(asked.path, *asked.form) : download(asked.path);
        request.then([answer = std::move(answer)](const Request& ended) {
            answer(ended.failed() ? Result<Reply>(Failure{ended.error()}) : wire::parseReply<Reply>(ended.text()));
        });
        return request;
    }

    bool busy() const override;

private:
    Order order() const override { return Order::Platform; }
    void beginFrame() override;
    void quit() override;
    std::shared_ptr<Transfer> prepare(const std::string& address) const;
    Request send(const std::string& address, std::shared_ptr<Transfer> transfer, TransferQueue& queue);
    TransferQueue& queueOf(const Transfer& transfer) const;
    void publish(const Request& request) const;
    /// Sends a request that did not reach its server to the next one, if there is one to try.
    bool carryOn(const Request& request);

    ServerAddress home;
    std::vector<ServerAddress> others;
    std::string credential;
    Log log;
    std::unique_ptr<TransferQueue> posts;
    std::unique_ptr<TransferQueue> downloads;
    std::vector<Request> pending;
};

}  // namespace korvane
