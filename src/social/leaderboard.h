#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class GameManager;

namespace wire::games {
struct Profile;
struct Score;
}  // namespace wire::games

/// The controller's list of the best players. The games service knows their scores, the backend their names. It lives
/// as long as its controller.
class Leaderboard final {
public:
    explicit Leaderboard(GameManager& controller) : controller(controller) {}

    /// Does nothing without a sign-in to the games service.
    void showLB();
    Routine searchClan(std::vector<wire::games::Profile> users, std::vector<wire::games::Score> data);
    void clearLeaderboard();

    TemplateRef Template;  ///< A row.
    Ref<Object> Content;
    Ref<Object> emptyNotice;

private:
    GameManager& controller;
};

}  // namespace korvane
