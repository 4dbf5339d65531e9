#pragma once

#include <functional>

namespace korvane {

class Application;
class GameManager;
class Request;

/// Tells the player that the server cannot be reached. Answering the alert runs `retry`; dismissing it runs `giveUp`,
/// or without one `retry` too.
void offerRetry(Application& app, std::function<void()> retry, std::function<void()> giveUp = {});

/// Tells the player if that save fails. The alert restarts the game, which then shows what the backend has kept.
/// A save that cannot be overtaken by a newer one may give `saveAgain`, which the alert's button runs instead.
void watchSave(GameManager& controller, const Request& save, std::function<void()> saveAgain = {});

}  // namespace korvane
