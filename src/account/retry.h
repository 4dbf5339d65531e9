#pragma once

#include <functional>

namespace korvane {

class Application;

/// Tells the player that the server cannot be reached. Answering or dismissing the alert runs `retry`.
void offerRetry(Application& app, std::function<void()> retry);

}  // namespace korvane
