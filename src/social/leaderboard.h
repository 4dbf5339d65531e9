#pragma once

#include <string>
#include <vector>

#include "account/account.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

namespace wire::games {
struct Profile;
struct Score;
}  // namespace wire::games

/// The controller's side of the games service: the achievements, and the list of the best players, whose scores the
/// games service knows and whose names the backend does. It lives as long as its controller.
class Leaderboard final {
public:
    static void describe(Description<Leaderboard>& type);
    static Leaderboard& of(const Scene& scene) { return Account::of(scene).topic<Leaderboard>(); }

    explicit Leaderboard(Account& controller) : controller(controller) { controller.hold(*this); }

    /// These three do nothing without a sign-in to the games service. An achievement pays once.
    void setMyAC(const std::string& achivid, int gemsAchiv, int expAchiv);
    void showAC();
    void showLB();
    Routine searchClan(std::vector<wire::games::Profile> users, std::vector<wire::games::Score> data);
    void clearLeaderboard();

    TemplateRef Template;  ///< A row.
    Ref<Object> Content;
    Ref<Object> emptyNotice;
    Ref<Object> guestProfileGO;

private:
    Account& controller;
};

}  // namespace korvane
