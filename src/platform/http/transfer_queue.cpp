/*
 * Carries out HTTP transfers one at a time on a worker thread, through libcurl. Callers add a
 * shared Transfer to the waiting list; the worker takes the front one, lets its Connection carry
 * it out with the lock released, stores the reply, sets `finished` and then removes it from the
 * list. Another thread may read `progress` meanwhile, but `reply` and `status` only once
 * `finished` is true. The destructor stops the transfer under way and joins the worker.
 */
#include "platform/http/transfer_queue.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace korvane {
namespace {

constexpr std::size_t longestReply = 8 << 20;
constexpr long connectMilliseconds = 5000;
constexpr int pollMilliseconds = 100;
constexpr const char* loopbackHosts = "localhost,127.0.0.1,127.0.0.0/8,::1";

template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;
using HeaderList = Owned<curl_slist, curl_slist_free_all>;

HeaderList listOf(const std::vector<std::string>& headers) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // Or a long form waits for leave to be sent.
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    return HeaderList(list);
}

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* received) {
    auto& text = *static_cast<std::string*>(received);
    // Taking fewer bytes than `count` makes curl end the transfer with a write error. A reply of
    // exactly 8 << 20 = 8388608 bytes still passes.
    if (text.size() + count > longestReply) return 0;
    text.append(bytes, count);
    return count;
}

int noteProgress(void* transfer, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    // The expected size is 0 while it is unknown; progress then keeps its value, and nothing is
    // divided by zero.
    if (expected > 0) {
        static_cast<Transfer*>(transfer)->progress = static_cast<float>(received) / static_cast<float>(expected);
    }
    return 0;
}

/// The hosts that the environment keeps from its proxy, and this machine.
std::string hostsWithoutProxy() {
    const char* others = std::getenv("no_proxy");
    if (!others) others = std::getenv("NO_PROXY");
    // Curl takes "*" for every host only when it stands alone, so it is not joined to the list.
    if (others && std::string_view(others) == "*") return others;
    return fmt::format("{},{}", loopbackHosts, others ? others : "");
}

}  // namespace

std::string statusError(long status) {
    return fmt::format("HTTP status {}", status);
}

/// Stays open from one transfer to the next.
class TransferQueue::Connection {
public:
    Result<std::string> carryOut(Transfer& transfer) {
        // The text and the headers are declared before the handle that points to them, so they are
        // destroyed after it.
        std::string received;
        const HeaderList headers = listOf(transfer.headers);
        const Owned<CURL, curl_easy_cleanup> request(curl_easy_init());
        describe(request.get(), transfer);
        curl_easy_setopt(request.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, &received);

        if (const CURLcode outcome = run(request.get()); outcome != CURLE_OK) {
            return Failure{curl_easy_strerror(outcome)};
        }
        long& status = transfer.status;
        curl_easy_getinfo(request.get(), CURLINFO_RESPONSE_CODE, &status);
        // 204 / 100 is 2 and passes. 302 / 100 is 3 and fails, as curl is not told to follow
        // redirects.
        if (status / 100 != 2) return Failure{statusError(status)};
        return received;
    }

    /// Any thread may call this.
    void abandon() {
        abandoned = true;
        curl_multi_wakeup(pool.get());
    }

private:
    void describe(CURL* request, Transfer& transfer) const {
        curl_easy_setopt(request, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(request, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(request, CURLOPT_CONNECTTIMEOUT_MS, connectMilliseconds);
        curl_easy_setopt(request, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.timeOut.count()));
        curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(request, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(request, CURLOPT_XFERINFOFUNCTION, noteProgress);
        curl_easy_setopt(request, CURLOPT_XFERINFODATA, &transfer);
        // Curl keeps this pointer without copying the text, so the body must stay unchanged until
        // the transfer ends. Setting it also turns the GET into a POST.
        if (transfer.body) curl_easy_setopt(request, CURLOPT_POSTFIELDS, transfer.body->c_str());
    }

    CURLcode run(CURL* request) {
        curl_multi_add_handle(pool.get(), request);
        int running = 0;
        while (curl_multi_perform(pool.get(), &running) == CURLM_OK && running > 0 && !abandoned) {
            curl_multi_poll(pool.get(), nullptr, 0, pollMilliseconds, nullptr);
        }
        int more = 0;
        const CURLMsg* report = curl_multi_info_read(pool.get(), &more);
        // There is no report when the loop ended early, as after `abandon`. The result is copied
        // before the handle is removed, since that invalidates the report.
        const CURLcode outcome = report ? report->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(pool.get(), request);
        return outcome;
    }

    Owned<CURLM, curl_multi_cleanup> pool{curl_multi_init()};
    std::string noProxy = hostsWithoutProxy();
    std::atomic<bool> abandoned = false;
};

TransferQueue::TransferQueue() {
    // Being static, this runs once however many queues there are. The connection must exist before
    // the thread starts, because `work` uses it.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    connection = std::make_unique<Connection>();
    worker = std::thread(&TransferQueue::work, this);
}

TransferQueue::~TransferQueue() {
    {
        // Without the lock, the worker could check its condition just before the change and then
        // sleep through the notification.
        const std::scoped_lock held(lock);
        stopping = true;
    }
    connection->abandon();
    changed.notify_all();
    worker.join();
}

void TransferQueue::add(std::shared_ptr<Transfer> transfer) {
    const std::scoped_lock held(lock);
    waiting.push_back(std::move(transfer));
    changed.notify_all();
}

bool TransferQueue::idle() const {
    const std::scoped_lock held(lock);
    // The transfer under way is still in the list, so an empty list means that each one added has
    // finished.
    return waiting.empty();
}

void TransferQueue::waitUntilIdle(std::chrono::milliseconds patience) {
    std::unique_lock held(lock);
    changed.wait_for(held, patience, [this] { return waiting.empty(); });
}

void TransferQueue::work() {
    std::unique_lock held(lock);
    while (true) {
        changed.wait(held, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;

        const std::shared_ptr<Transfer> transfer = waiting.front();
        held.unlock();
        transfer->reply = connection->carryOut(*transfer);
        // Set last, since it hands `reply` and `status` over to the thread that sees it.
        transfer->finished = true;
        held.lock();
        waiting.pop_front();
        changed.notify_all();
    }
}

}  // namespace korvane
