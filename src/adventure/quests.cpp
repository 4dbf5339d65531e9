/*
 * Fetches the player's quest from the backend, shows it, counts progress and pays the reward.
 * `onCreate` loads the goals and starts the request, whose comma-separated reply stays in `ar`;
 * the current quest is looked up from it each time. Game events arrive through `setCounter`, which
 * updates a label and calls `finishQuest` once the goal is met. Until a usable reply has come
 * there is no current quest, so counting cannot finish anything.
 */
#include "adventure/quests.h"

#include <array>

#include "account/account.h"
#include "account/backend_form.h"
#include "account/kept_state.h"
#include "account/localisation.h"
#include "account/preference_keys.h"
#include "adventure/conventions.h"
#include "adventure/throwing.h"
#include "engine/content/codec.h"
#include "engine/content/content_store.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"
#include "rules/reward.h"
#include "rules/words.h"

namespace korvane {
namespace {

using enum QuestKind;

/// As the `goal` of a quest's row says them, in the order of `QuestKind`.
constexpr std::array<std::string_view, 4> goalWords{"kills", "combos", "deliveries", "gems"};

std::vector<QuestGoal> readGoals(const Data& table) {
    std::vector<QuestGoal> goals;
    for (const auto& [code, row] : table.entries()) {
        // The position of the word in `goalWords` becomes the `QuestKind`, so both must keep the
        // same order. The goals keep the order of the table, and `showQuest` uses the same index
        // for `quests`, which therefore has to be listed in that order too.
        goals.push_back({.code = code,
                         .kind = static_cast<QuestKind>(readChoice(row["goal"], goalWords)),
                         .needed = row["needed"].integer(),
                         .bosses = row.integerOr("bosses", 0)});
    }
    return goals;
}

// Positions in the reply once it is split at commas, so the message itself must not contain one.
enum ReplyField : std::size_t { statusField, messageField, codeField, coinsField, gemsField };

void hideIfFound(const Scene& scene, std::string_view name) {
    // A scene may lack the object; then nothing happens.
    if (const auto found = scene.find(name)) found->hide();
}

}  // namespace

void writeLabel(const Scene& scene, std::string_view name, std::string text) {
    if (const auto label = scene.find<Label>(name)) label->setText(std::move(text));
}

void writeAmounts(const Scene& scene, int coins, int gems) {
    writeLabel(scene, "coin_Text", std::to_string(coins));
    writeLabel(scene, "gem_Text", std::to_string(gems));
}

void questManager::describe(Description<questManager>& type) {
    type.field("message", &questManager::message).required();
    type.field("leaveButton", &questManager::leaveButton).required();
    type.field("yesButton", &questManager::yesButton).required();
    type.field("rewardCoins", &questManager::rewardCoins).required();
    type.field("rewardGems", &questManager::rewardGems).required();
    type.field("quests", &questManager::quests).required();
    type.field("counterIcon", &questManager::counterIcon).required();
    type.field("questIcon", &questManager::questIcon);
    type.field("boxIcon", &questManager::boxIcon);
    type.field("questMessage", &questManager::questMessage).required();
    type.field("rewardedCoins", &questManager::rewardedCoins).required();
    type.field("rewardedGems", &questManager::rewardedGems).required();
    type.field("ls", &questManager::ls).required();
    type.field("uPing", &questManager::uPing);
    type.field("hash", &questManager::hash);
    type.state("ar", &questManager::ar);
    type.state("finished", &questManager::finished);
}

Ref<questManager> questManager::of(const Scene& scene) {
    return scene.find<questManager>("questManager");
}

void questManager::onCreate() {
    // Needed before the request starts, because `showQuest` looks the quest up in it.
    goals = readGoals(app().content().table("quests"));
    gm = Account::of(scene());
    start(checkQuest());
}

Routine questManager::checkQuest() {
    const Request request =
        BackendForm(app(), hash).add("language", service<Preferences>().text(preference::language)).post(uPing);
    co_await request;

    ar = split(request.text(), ',');
    // Needs at least three parts, enough to show the quest. The reward fields are checked only in
    // `finishQuest`.
    if (ar.size() > codeField && trim(ar[statusField]) == rules::reply::done) showQuest();
}

void questManager::showQuest() {
    message->show();
    questMessage->setText(ar[messageField]);
    const auto index = currentQuest();
    // A code that is not in the table still shows the message, but no quest picture.
    if (index) quests[*index]->show();
    if (asksFor(Combos) || asksFor(Gems)) counterIcon->setSprite(questIcon);
    if (asksFor(Deliveries)) {
        counterIcon->setSprite(boxIcon);
        hideIfFound(scene(), "boxes");
    }
    if (!index || goals[*index].bosses == 0) hideIfFound(scene(), "counterBoss");
}

std::optional<std::size_t> questManager::currentQuest() const {
    if (ar.size() <= codeField) return {};
    const auto found = std::ranges::find(goals, ar[codeField], &QuestGoal::code);
    if (found == goals.end()) return {};
    return static_cast<std::size_t>(found - goals.begin());
}

bool questManager::asksFor(QuestKind kind) const {
    const auto index = currentQuest();
    return index && goals[*index].kind == kind;
}

void questManager::setCounter(std::string_view typeofQuest) {
    const auto count = [this](int& counter, int value, std::string_view label = "counterAmt", int digits = 1) {
        // Once the quest is finished the counter is frozen, though its label is still written.
        // With two digits 7 reads "07", with one it reads "7".
        if (!finished) counter = value;
        writeLabel(scene(), label, fmt::format("{:0{}}", counter, digits));
    };
    if (typeofQuest == "enemy") count(enKilled, enKilled + 1, "counterAmt", 2);
    if (typeofQuest == "boss") count(boKilled, boKilled + 1, "bossAmt");
    if (typeofQuest == "combo") count(comDone, comDone + 1);
    if (typeofQuest == "uncombo") count(comDone, 0);
    if (typeofQuest == "delivery") count(delDone, delDone + 1);
    if (typeofQuest == "gather") count(gaDone, gaDone + 1);
    // Also true for events after the finish, which show the reward again without paying it again.
    if (isAchieved()) finishQuest();
}

bool questManager::isAchieved() const {
    const auto index = currentQuest();
    if (!index) return false;
    const QuestGoal& quest = goals[*index];
    // The array follows the order of `QuestKind`. A quest for 10 kills and 1 boss is not achieved
    // at 10 kills alone; with `bosses` at 0 the second condition always holds.
    const int done = std::array{enKilled, comDone, delDone, gaDone}[static_cast<std::size_t>(quest.kind)];
    return done >= quest.needed && boKilled >= quest.bosses;
}

void questManager::finishQuest() {
    if (ar.size() <= gemsField) return;
    const auto coins = rules::parseReward(ar[coinsField]);
    const auto gems = rules::parseReward(ar[gemsField]);
    // An unreadable reward stops here, before `finished` is set, so nothing is paid and a later
    // event can try again.
    if (!coins || !gems) return;

    // The exchange lets the payment happen only once, however often the goal is found to be met.
    if (!std::exchange(finished, true)) {
        // So far this scene's balances are only what was picked up in it.
        const KeptState& gc = KeptState::Instance(app());
        gm->Coins += *coins + gc.c;
        gm->Gems += *gems + gc.g;
        gm->playerLevel = gc.playerLevel;
        // Comes after coins, gems and level are all set, so that they are saved together.
        gm->updateDB();
    }
    // Shows the reward alone, not the new balance.
    writeAmounts(scene(), *coins, *gems);
    rewardedCoins->setText(std::to_string(*coins));
    rewardedGems->setText(std::to_string(*gems));
    ls->setEnabled(true);
    yesButton->hide();
    for (const auto& part : {rewardCoins, rewardGems, message, leaveButton}) part->show();
}

void deliverQuest::onOverlapBegin(Collider& other) {
    if (!isPlayer(other.object()) || !qm || !qm->asksFor(Deliveries)) return;
    // Every entry counts, with a parcel or without one.
    qm->setCounter("delivery");
    const auto throwing = other.get<Throwing>();
    // Only something tagged as a pickup is let go; other held things stay in hand.
    if (throwing && throwing->holds(adventure_tags::pickup)) throwing->ThrowPickup();
}

}  // namespace korvane
