#include "account/save_queue.h"

#include <algorithm>

#include "engine/scene/application.h"
#include "platform/http/http.h"
#include "platform/http/transfer_queue.h"
#include "platform/storage/journal.h"
#include "platform/storage/seal.h"

namespace korvane {
namespace {

/// How the backend says that another device has logged in since this one.
constexpr long conflictStatus = 409;
/// Refusals that a repeat cannot change: the step is malformed, out of range, or not this device's account.
constexpr long hopelessStatuses[] = {400, 403, 413};

constexpr double firstPause = 1;  ///< Seconds before the first repeat; each further one waits twice as long.
constexpr double longestPause = 30;

/// The backend knows a repeat among this many of the latest steps that it has taken.
constexpr std::size_t stepsRemembered = 8;

/// The first two fields of every form are the request key and the player's name.
constexpr std::size_t headerFields = 2;

}  // namespace

SaveQueue::SaveQueue(Application& app) : app(app), journal(app.service<Journal>()) {}

void SaveQueue::add(const std::string& address, const std::string& partAddress, const wire::Form& form) {
    stepAddress = address;
    std::erase_if(parts, [&](const auto& part) { return part.first == partAddress; });
    parts.emplace_back(partAddress, form);
}

bool SaveQueue::settled() const {
    return parts.empty() && journal.empty();
}

void SaveQueue::keepStep() {
    if (parts.empty()) return;

    const wire::Form& first = parts.front().second;
    wire::Form step(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(std::min(headerFields, first.size())));
    step.emplace_back("step", makeSecret());
    for (std::size_t part = 0; part < parts.size(); ++part) {
        step.emplace_back("to" + std::to_string(part), parts[part].first);
        step.emplace_back("form" + std::to_string(part), wire::encodeForm(parts[part].second));
    }
    if (wonChest) step.emplace_back("won", "True");

    journal.push({stepAddress, std::move(step)});
    parts.clear();
    wonChest = false;
}

void SaveQueue::endFrame() {
    keepStep();
    postWhenDue();
}

void SaveQueue::quit() {
    // No answer is read any more, so the steps go without waiting for each other: those that arrive are repeated at the
    // next start, and answered as done.
    keepStep();
    const auto& kept = journal.all();
    for (std::size_t step = posting ? 1 : 0; step < std::min(kept.size(), stepsRemembered); ++step) {
        app.service<Http>().post(kept[step].address, kept[step].form);
    }
}

void SaveQueue::postWhenDue() {
    if (!posting && !journal.empty() && app.clock().realTime() >= retryAt) postFront();
}

void SaveQueue::postFront() {
    posting = true;
    const Journal::Entry& front = journal.front();
    app.service<Http>().post(front.address, front.form).then([this](const Request& reply) { answered(reply); });
}

void SaveQueue::answered(const Request& reply) {
    posting = false;
    if (!reply.failed()) {
        failed = 0;
        journal.pop();
    } else if (reply.error() == statusError(conflictStatus)) {
        drop("another device has logged in since");
        if (onElsewhere) onElsewhere();
    } else if (std::ranges::count(hopelessStatuses, reply.error(), statusError) > 0) {
        drop(reply.error());
    } else {
        ++failed;
        ++everFailed;
        retryAt = app.clock().realTime() + std::min(firstPause * (1 << std::min(failed - 1, 5)), longestPause);
        app.log().info("a save failed ({}); it is posted again", reply.error());
        return;
    }
    if (!journal.empty()) postFront();
}

void SaveQueue::drop(const std::string& why) {
    app.log().warning("the backend refuses a save, which is dropped: {}", why);
    failed = 0;
    journal.pop();
}

}  // namespace korvane
