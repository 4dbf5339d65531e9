#pragma once

#include <functional>
#include <optional>
#include <string>

namespace korvane {

class Application;

/// Tells the player that the server cannot be reached, or what `text` says. Answering the alert runs `retry`;
/// dismissing it runs `giveUp`, or without one `retry` too.
void offerRetry(Application& app, std::function<void()> retry, std::function<void()> giveUp = {},
                std::optional<std::string> text = {});

}  // namespace korvane
