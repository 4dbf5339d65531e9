/*
 * Lets a pickup spin in place until its sensor reports the hero, then draws it to him faster and
 * faster until the two overlap and it is paid out. The wide sensor only starts the flight; the
 * overlap callback does the collecting. What is paid depends on the object's tag, and the account,
 * the quest and the overlay are brought up to date before the object goes.
 */
#include "adventure/coin.h"

#include "account/account.h"
#include "adventure/conventions.h"
#include "adventure/milestones.h"
#include "adventure/quests.h"
#include "adventure/trigger_parent.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr float attractionRadius = 3.5F;

}  // namespace

void Coin::describe(Description<Coin>& type) {
    type.field("collectSound", &Coin::collectSound);
    type.field("rotation", &Coin::rotation);
    type.field("rotationGain", &Coin::rotationGain);
    type.field("startSpeed", &Coin::startSpeed);
    type.field("speedGain", &Coin::speedGain);
}

void Coin::onCreate() {
    qm = questManager::of(scene());
    get<Collider>()->trigger = true;
    // A child that already has a TriggerParent is used as it is; otherwise a sphere is added,
    // which moves along with the coin.
    triggerParent = object().getInChildren<TriggerParent>();
    if (triggerParent) return;

    const Collider& bounds = addSensor(object(), "Bounds", Vec3(0), [](Collider& sphere) {
        sphere.form = ColliderForm::Sphere;
        sphere.radius = attractionRadius;
    });
    triggerParent = bounds.object().add<TriggerParent>();
    triggerParent->tagsToCheck = {std::string(adventure_tags::player)};
}

void Coin::onStart() {
    player = scene().findByTag(adventure_tags::player);
    gm = Account::of(scene());
}

void Coin::onFrame() {
    object().setRotation(euler(rotation * clock().delta()) * object().rotation());
    // Once set, this stays set, so the coin keeps flying even if the hero runs out of range.
    collected = collected || triggerParent->collided;
    if (!collected || !player) return;

    startSpeed += speedGain;
    rotation += rotationGain;
    // The blend covers a share of the distance left: at 60 frames a second the first flight frame
    // covers 3.2 / 60, about 5 percent.
    object().setPosition(blend(object().position(), player->position(), startSpeed * clock().delta()));
}

void Coin::onOverlapBegin(Collider& other) {
    // A coin that is already being removed can still overlap; the check keeps it from being paid
    // twice.
    if (isPlayer(other.object()) && !object().beingRemoved()) CoinGet();
}

void Coin::CoinGet() {
    if (object().tag() == adventure_tags::questGem) {
        ++gm->Gems;
        if (qm && qm->asksFor(QuestKind::Gems)) qm->setCounter("gather");
    }
    // Played at a place and not by the coin, which is removed at the end of this call.
    service<Audio>().playAt(collectSound, object().position());
    if (object().tag() == adventure_tags::coin) {
        ++gm->Coins;
        if (const auto& overlay = app().singleton<GUIManager>()) ++overlay->coinsCollected;
    }
    writeAmounts(scene(), gm->Coins, gm->Gems);
    // The balances already hold the menu's and the reward: from now on each pickup is the player's at once.
    if (qm && qm->hasPaid()) gm->updateDB();
    object().remove();
}

}  // namespace korvane
