#include "adventure/quests.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/kept_state.h"
#include "account/localisation.h"
#include "account/preference_keys.h"
#include "adventure/conventions.h"
#include "adventure/throwing.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"
#include "rules/reward.h"
#include "rules/words.h"

namespace korvane {
namespace {

struct Quest {
    std::string_view code;
    QuestKind kind;
    int needed;
    int bosses = 0;
};

using enum QuestKind;

/// In the order of their panels.
constexpr std::array<Quest, questManager::questCount> allQuests{{
    {"ka", Kills, 5},
    {"kb", Kills, 10, 1},
    {"kc", Kills, 15, 2},
    {"ca", Combos, 2},
    {"cb", Combos, 4},
    {"cc", Combos, 6},
    {"da", Deliveries, 1},
    {"db", Deliveries, 2},
    {"dc", Deliveries, 3},
    {"ga", Gems, 1},
    {"gb", Gems, 5},
    {"gc", Gems, 10},
}};

enum ReplyField : std::size_t { statusField, messageField, codeField, coinsField, gemsField };

void hideIfFound(const Scene& scene, std::string_view name) {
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
    gm = Account::of(scene());
    start(checkQuest());
}

Routine questManager::checkQuest() {
    const Request request =
        BackendForm(app(), hash).add("language", service<Preferences>().text(preference::language)).post(uPing);
    co_await request;

    ar = split(request.text(), ',');
    if (ar.size() > codeField && trim(ar[statusField]) == rules::reply::done) showQuest();
}

void questManager::showQuest() {
    message->show();
    questMessage->setText(ar[messageField]);
    const auto index = currentQuest();
    if (index) quests[*index]->show();
    if (asksFor(Combos) || asksFor(Gems)) counterIcon->setSprite(questIcon);
    if (asksFor(Deliveries)) {
        counterIcon->setSprite(boxIcon);
        hideIfFound(scene(), "boxes");
    }
    if (!index || allQuests[*index].bosses == 0) hideIfFound(scene(), "counterBoss");
}

std::optional<std::size_t> questManager::currentQuest() const {
    if (ar.size() <= codeField) return {};
    const auto found = std::ranges::find(allQuests, ar[codeField], &Quest::code);
    if (found == allQuests.end()) return {};
    return found - allQuests.begin();
}

bool questManager::asksFor(QuestKind kind) const {
    const auto index = currentQuest();
    return index && allQuests[*index].kind == kind;
}

void questManager::setCounter(std::string_view typeofQuest) {
    const auto count = [this](int& counter, int value, std::string_view label = "counterAmt", int digits = 1) {
        if (!finished) counter = value;
        writeLabel(scene(), label, fmt::format("{:0{}}", counter, digits));
    };
    if (typeofQuest == "enemy") count(enKilled, enKilled + 1, "counterAmt", 2);
    if (typeofQuest == "boss") count(boKilled, boKilled + 1, "bossAmt");
    if (typeofQuest == "combo") count(comDone, comDone + 1);
    if (typeofQuest == "uncombo") count(comDone, 0);
    if (typeofQuest == "delivery") count(delDone, delDone + 1);
    if (typeofQuest == "gather") count(gaDone, gaDone + 1);
    if (isAchieved()) finishQuest();
}

bool questManager::isAchieved() const {
    const auto index = currentQuest();
    if (!index) return false;
    const Quest& quest = allQuests[*index];
    const int done = std::array{enKilled, comDone, delDone, gaDone}[static_cast<std::size_t>(quest.kind)];
    return done >= quest.needed && boKilled >= quest.bosses;
}

void questManager::finishQuest() {
    if (ar.size() <= gemsField) return;
    const auto coins = rules::parseReward(ar[coinsField]);
    const auto gems = rules::parseReward(ar[gemsField]);
    if (!coins || !gems) return;

    if (!std::exchange(finished, true)) {
        // So far this scene's balances are only what was picked up in it.
        const KeptState& gc = KeptState::Instance(app());
        gm->Coins += *coins + gc.c;
        gm->Gems += *gems + gc.g;
        gm->playerLevel = gc.playerLevel;
        gm->updateDB();
    }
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
    if (throwing && throwing->holds(adventure_tags::pickup)) throwing->ThrowPickup();
}

}  // namespace korvane
