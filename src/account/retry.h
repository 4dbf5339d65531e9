#pragma once

#include <functional>

namespace korvane {

class Application;

/// Tells the player that the server cannot be reached. Answering the alert runs `retry`; dismissing it runs `giveUp`,
/// or without one `retry` too.
void offerRetry(Application& app, std::function<void()> retry, std::function<void()> giveUp = {});

}  // namespace korvane
