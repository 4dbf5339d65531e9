/*
 * Sends posts and downloads through a queue each and delivers their results in the frame loop.
 * Copies of a Request share one State, which waits in pending. beginFrame() collects finished
 * transfers, sends those that reached nobody to the next server, and publishes the rest, oldest
 * first. Until then a request is not done, even if its transfer has finished.
 */
#include "platform/http/http.h"

#include <algorithm>

#include "platform/http/transfer_queue.h"
#include "platform/wire/device_credential.h"

namespace korvane {
namespace {

/// How long a player who quits waits for the last saves.
constexpr std::chrono::seconds patienceAtQuit(2);

}  // namespace

struct Request::State {
    // Replaced at each new try, so that a request which the game holds follows along.
    std::shared_ptr<Transfer> transfer;
    std::string address;  ///< As the game asked for it.
    int serversTried = 0;
    bool published = false;
    std::vector<std::function<void(const Request&)>> callbacks;
};

bool Request::done() const {
    return state->published;
}

std::string Request::error() const {
    return done() && !state->transfer->reply ? state->transfer->reply.error() : "";
}

long Request::status() const {
    return done() ? state->transfer->status : 0;
}

std::string Request::text() const {
    return done() && state->transfer->reply ? *state->transfer->reply : "";
}

float Request::progress() const {
    return done() ? 1 : state->transfer->progress.load();
}

// For a request that is done, the callback runs at once, inside this call; otherwise publish()
// runs it.
void Request::then(std::function<void(const Request&)> callback) const {
    if (done()) {
        callback(*this);
    } else {
        state->callbacks.push_back(std::move(callback));
    }
}

Http::Http(ServerAddress server, std::string deviceCredential, Log log)
    : home(std::move(server)),
      credential(std::move(deviceCredential)),
      log(std::move(log)),
      posts(std::make_unique<TransferQueue>()),
      downloads(std::make_unique<TransferQueue>()) {}

Http::~Http() = default;

std::string Http::urlOf(const std::string& address) const {
    // An address without a leading slash is taken as complete and may name any host.
    return address.starts_with('/') ? fmt::format("http://{}:{}{}", home.host, home.httpPort, address) : address;
}

Request Http::post(const std::string& address, const Form& form) {
    if (onPost) onPost(address, form);
    auto transfer = prepare(address);
    transfer->body = wire::encodeForm(form);
    return send(address, std::move(transfer), *posts);
}

Request Http::download(const std::string& address) {
    return send(address, prepare(address), *downloads);
}

bool Http::busy() const {
    return !posts->idle() || !downloads->idle();
}

std::shared_ptr<Transfer> Http::prepare(const std::string& address) const {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = urlOf(address);
    transfer->timeOut = timeOut;
    // Only the current home server is sent the credential. The prefix ends with the slash after
    // the port, so a home at port 80 does not match an address at port 8080.
    if (transfer->url.starts_with(urlOf("/"))) {
        transfer->headers.push_back(fmt::format("{}: {}", wire::deviceCredentialHeader, credential));
    }
    return transfer;
}

Request Http::send(const std::string& address, std::shared_ptr<Transfer> transfer, TransferQueue& queue) {
    pending.push_back(Request(std::make_shared<Request::State>(Request::State{transfer, address})));
    queue.add(std::move(transfer));
    return pending.back();
}

TransferQueue& Http::queueOf(const Transfer& transfer) const {
    // Only posts have a body, and a new try copies it, so it finds the same queue again.
    return transfer.body ? *posts : *downloads;
}

bool Http::carryOn(const Request& request) {
    Request::State& state = *request.state;
    const Transfer& failed = *state.transfer;
    const bool reachedNobody = failed.status == 0 && !failed.reply;
    // A server that answered, even with an error, is not left. With two others, a request is tried
    // three times at most: serversTried goes from 0 to 2, and then it fails.
    if (!reachedNobody || state.serversTried >= std::ssize(others)) return false;
    if (!failed.url.starts_with(urlOf("/")) && !state.address.starts_with('/')) return false;
    // The first that fails moves the client; those after it, which failed at the same server, follow.
    if (failed.url.starts_with(urlOf("/"))) {
        log.warning("{}:{} does not answer; carrying on at {}:{}", home.host, home.httpPort, others.front().host,
                    others.front().httpPort);
        // The silent server goes to the back: home A with others B, C becomes home B with others
        // C, A.
        others.push_back(std::exchange(home, others.front()));
        others.erase(others.begin());
    }
    ++state.serversTried;
    // The URL and headers are built anew, since a path now leads to the new home.
    auto again = prepare(state.address);
    again->body = failed.body;
    state.transfer = again;
    queueOf(*again).add(std::move(again));
    return true;
}

void Http::beginFrame() {
    // Newest first: a post that is seen finished then has all those before it finished too.
    std::vector<Request> finished;
    // Going backwards, an erase does not shift the entries still to be looked at.
    for (auto index = std::ssize(pending) - 1; index >= 0; --index) {
        const auto request = pending.begin() + index;
        if (!request->state->transfer->finished) continue;
        finished.push_back(*request);
        pending.erase(request);
    }
    // Oldest first, so that the posts keep their order at the next server too.
    std::vector<Request> unsent;
    for (auto request = finished.rbegin(); request != finished.rend(); ++request) {
        if (carryOn(*request)) unsent.push_back(*request);
    }
    std::erase_if(finished, [&](const Request& request) {
        return std::ranges::count(unsent, request.state, &Request::state) > 0;
    });
    pending.insert(pending.end(), unsent.begin(), unsent.end());
    // Callbacks run only after the work on pending is complete, because one may post again and so
    // add to it.
    std::for_each(finished.rbegin(), finished.rend(), [this](const Request& request) { publish(request); });
}

void Http::publish(const Request& request) const {
    // Comes first, since error(), status() and text() give nothing until the request is done.
    request.state->published = true;
    if (request.failed()) {
        const std::string& url = request.state->transfer->url;
        // The log gets only what stands before the query; without one, find() gives npos and
        // substr() keeps the whole URL.
        log.warning("{} failed: {}", url.substr(0, url.find('?')), request.error());
    }
    for (const auto& callback : std::exchange(request.state->callbacks, {})) {
        // A callback that throws does not keep the others, or the other requests, from their turn.
        try {
            callback(request);
        } catch (const std::exception& failure) {
            log.error("{}", failure.what());
        }
    }
}

void Http::quit() {
    // Downloads are not waited for.
    posts->waitUntilIdle(patienceAtQuit);
}

}  // namespace korvane
