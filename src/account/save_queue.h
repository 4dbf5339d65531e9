#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/service.h"
#include "platform/storage/journal.h"
#include "platform/wire/form.h"

namespace korvane {

class Application;
class Request;

/// The saves that one frame makes are one step of the economy: a chest opened, a purchase, an upgrade, a battle won.
/// At the frame's end the whole step goes into the journal, and only then is anything posted. Steps are posted one at
/// a time, in order, until the backend has taken each; it applies a step whole, and a repeat of one it has taken
/// changes nothing. A step that it refuses because another device has logged in since never happened, nor does one
/// that it refuses for good, which the player is told of.
class SaveQueue final : public Service {
public:
    explicit SaveQueue(Application& app);

    /// Joins this frame's step, which `stepAddress` takes. A later form to the same address replaces an earlier one:
    /// each carries absolute values.
    void add(const std::string& stepAddress, const std::string& address, const wire::Form& form);
    /// This frame's step, if there is one, holds a won battle, whose chest the backend keeps for the next login.
    void winChest() { wonChest = !parts.empty(); }

    /// Nothing is kept that the backend has not taken.
    bool settled() const;
    /// How often in a row the step in front has failed to arrive; it is posted again after a pause that grows.
    int failures() const { return failed; }
    /// Every failed post since the game started.
    int failedPosts() const { return everFailed; }

    /// Posts the step in front at the next frame, without waiting for its pause to end.
    void hurry() { retryAt = 0; }

    /// Runs when the backend refuses a step because another device has logged in since.
    std::function<void()> onElsewhere;
    /// Runs when the backend refuses a step that no repeat can mend; `takeRefused` then says what it carried.
    std::function<void()> onRefused;
    /// The addresses of the saves in the steps refused so, since the last call. They wait for a scene that can tell
    /// the player.
    std::vector<std::string> takeRefused() { return std::exchange(refused, {}); }

private:
    /// Before the platform's, so that at quit the last step is posted before the posts are waited for.
    Order order() const override { return Order::Input; }
    void beginFrame() override { postWhenDue(); }
    void endFrame() override;
    void quit() override;

    void keepStep();
    void postWhenDue();
    void postFront();
    void answered(const Request& reply);
    void drop(const std::string& why);
    void postAfter(const Journal::Entry& step, const Journal::Entry& before) const;

    Application& app;
    Journal& journal;
    std::string stepAddress;
    std::vector<std::pair<std::string, wire::Form>> parts;
    std::vector<std::string> refused;
    bool wonChest = false;
    bool posting = false;
    int failed = 0;
    int everFailed = 0;
    double retryAt = 0;  ///< In real time.
};

}  // namespace korvane
