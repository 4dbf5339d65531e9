/*
 * Keeps an object's health and plays out its loss. Whoever does damage just lowers
 * `currentHealth`; onFrame compares it with the value of the frame before and from that starts the
 * flash, the death and the redrawing of the hearts. Death either brings the object back at its
 * respawn position or removes it. DealDamage is the attacker's side: it knocks the victim back and
 * spares its health while it flashes.
 */
#include "adventure/health.h"

#include "account/language.h"
#include "adventure/conventions.h"
#include "adventure/quests.h"
#include "adventure/throwing.h"
#include "adventure/view_shake.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

constexpr float pointsPerHeart = 2;
/// The speed at which an impact is heard in full.
constexpr float loudestImpact = 30;
constexpr float damagePerMomentum = 0.25F;
constexpr int speedPerDamage = 6;
constexpr float liftPerPushHeight = 0.1F;
constexpr double noteSeconds = 3.5;
constexpr Tremor hitTremor{.magnitude = 1, .roughness = 4, .fadeIn = 0.5F, .fadeOut = 0.5F};

}  // namespace

void Health::describe(Description<Health>& type) {
    type.field("impactSound", &Health::impactSound);
    type.field("hurtSound", &Health::hurtSound);
    type.field("deadSound", &Health::deadSound);
    type.field("currentHealth", &Health::currentHealth);
    type.field("takeImpactDmg", &Health::takeImpactDmg);
    type.field("onlyRigidbodyImpact", &Health::onlyRigidbodyImpact);
    type.field("respawn", &Health::respawn);
    type.field("impactFilterTag", &Health::impactFilterTag);
    type.field("hitFlashDelay", &Health::hitFlashDelay);
    type.field("flashDuration", &Health::flashDuration);
    type.field("hitFlashColor", &Health::hitFlashColor);
    type.field("flashObject", &Health::flashObject);
    type.field("spawnOnDeath", &Health::spawnOnDeath);
    type.field("gameOverDiv", &Health::gameOverDiv);
    type.field("hearts", &Health::hearts);
    type.field("respawnNote", &Health::respawnNote);
    type.state("dead", &Health::dead);
    type.state("respawns", &Health::respawns);
    type.method("hideRespawnNote", &Health::hideRespawnNote);
}

void Health::onCreate() {
    aSource = object().getOrAdd<Speaker>();
    aSource->playOnEnable = false;
    if (currentHealth <= 0) {
        log().warning("{} has 'currentHealth' set to 0 or less in 'Health' script: it has died upon scene start",
                      object().name());
    }
    if (!flashObject) flashObject = object();
    flashRender = flashObject->getInChildren<ModelView>();
    // The health set in the scene counts as full: comeBack restores it, and Death measures the
    // last blow against it.
    defHealth = currentHealth;
    // `startPos` stays as it is, so that tellWhy can see whether `respawnPos` has moved on from
    // it.
    respawnPos = startPos = object().position();
    startRotation = object().rotation();
    if (respawnNote) respawnNote->object().hide();
    qm = questManager::of(scene());
}

void Health::onFrame() {
    // Several blows between two frames show as one drop, with one sound and one flash. A rise, as
    // after comeBack, sets off nothing.
    if (currentHealth < h) {
        flashing = true;
        stopFlashTime = clock().now() + flashDuration;
        service<Audio>().playAt(hurtSound, object().position());
    }
    h = currentHealth;
    if (flashing) Flash();
    dead = currentHealth <= 0;
    if (dead) Death();
    // Comes after Death, so a hero who has just come back is shown with full hearts in the same
    // frame.
    showHearts();
}

void Health::Flash() {
    if (flashRender) flashRender->tint = hitColor ? hitFlashColor : Color();
    // Swaps the tint each time `hitFlashDelay` has passed, which makes the blinking; the new
    // colour shows at the next call.
    if (clock().now() > nextFlash) {
        hitColor = !hitColor;
        nextFlash = clock().now() + hitFlashDelay;
    }
    if (clock().now() > stopFlashTime) stopFlashing();
}

// Also ends the time in which DealDamage spares the health, so after a death the object can be
// hurt again at once.
void Health::stopFlashing() {
    flashing = false;
    if (flashRender) flashRender->tint = Color();
}

void Health::Death() {
    reportKill();
    // What is held is let go before the object is moved or removed.
    if (const auto throwing = get<Throwing>(); throwing && throwing->heldObj) throwing->ThrowPickup();
    service<Audio>().playAt(deadSound, object().position());
    stopFlashing();
    if (respawn) {
        // Only the deep water takes more than the whole of a full health in one blow.
        tellWhy(-currentHealth >= defHealth);
        // Has to follow tellWhy, whose argument is worked out from the health that this refills.
        comeBack();
    } else {
        object().remove();
        if (isPlayer(object()) && gameOverDiv) gameOverDiv->show();
    }
    for (const TemplateRef& remains : spawnOnDeath) scene().create(remains, object().position());
}

void Health::reportKill() const {
    if (!qm || !qm->asksFor(QuestKind::Kills)) return;
    if (object().tag() == adventure_tags::questEnemy) qm->setCounter("enemy");
    if (object().tag() == adventure_tags::questBoss) qm->setCounter("boss");
}

void Health::comeBack() {
    if (const auto body = get<Body>()) {
        // Without this the speed of the fall would carry on at the respawn position.
        body->setVelocity(Vec3(0));
        body->jumpTo(respawnPos);
    } else {
        object().setPosition(respawnPos);
    }
    object().setRotation(startRotation);
    dead = false;
    currentHealth = defHealth;
    // The follow camera watches this count and places itself behind its target when it changes.
    ++respawns;
}

// `drowned` comes from how far below zero the health went: with a full health of 6, ending at -6
// or lower counts as drowned, ending at -1 as fainted.
void Health::tellWhy(bool drowned) {
    if (!respawnNote) return;
    const std::string why = tableText(app(), drowned ? "adventureFell" : "adventureFainted");
    const std::string where =
        tableText(app(), respawnPos == startPos ? "adventureBackStart" : "adventureBackCheckpoint");
    respawnNote->setText(fmt::format("{} {}", why, where));
    respawnNote->object().show();
    // Drops the timer of an earlier death. After deaths at 0 and 2 seconds, the old one would hide
    // the new note at 3.5 instead of 5.5.
    cancelTimers("hideRespawnNote");
    after("hideRespawnNote", noteSeconds);
}

void Health::hideRespawnNote() {
    respawnNote->object().hide();
}

void Health::showHearts() const {
    float filled = static_cast<float>(currentHealth) / pointsPerHeart;
    // Each heart takes what is left and the count falls by one. A health of 5 gives 2.5, so the
    // hearts show 1, 1, 0.5 and then 0.
    for (const auto& heart : hearts) heart->amount = glm::clamp(filled--, 0.F, 1.F);
}

void Health::onCollisionBegin(const Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    if (impactSound && !aSource->playing()) {
        aSource->clip = impactSound;
        // An impact at 15 plays at half volume. A sound still playing is not restarted, so rapid
        // impacts don't cut each other off.
        aSource->volume = speed / loudestImpact;
        aSource->play();
    }
    if (!takeImpactDmg || hasAnyTag(collision.other.object(), impactFilterTag)) return;

    if (const auto body = collision.other.body()) {
        // Counts the other body's own momentum, not the relative speed: a mass of 2 at speed 8
        // costs 4 points. Fractions are dropped, so a momentum below 4 does nothing.
        currentHealth -= static_cast<int>(glm::length(body->velocity()) * damagePerMomentum * body->mass);
    } else if (!onlyRigidbodyImpact) {
        // Whole-number division: a speed of 20 costs 3 points, and anything below 6 costs none.
        currentHealth -= static_cast<int>(speed) / speedPerDamage;
    }
}

void DealDamage::Attack(Object& victim, int dmg, float pushHeight, float pushForce) {
    if (const auto body = victim.get<Body>(); body && !body->kinematic) {
        Vec3 push = victim.position() - object().position();
        // Replaces the real height difference, so the lift doesn't depend on who stands higher. A
        // push height of 7 gives 0.7, which for a victim 1 away on the level and a force of 10
        // makes about 8.2 outward and 5.7 up.
        push.y = pushHeight * liftPerPushHeight;
        // Clearing the old velocity makes the knock-back equally strong whether the victim was
        // running in or away.
        body->setVelocity(Vec3(0));
        body->changeVelocity(normalized(push) * pushForce);
    }
    // `flashing` is set in the victim's next onFrame, so two attacks that land before it both
    // count.
    if (const auto health = victim.get<Health>(); health && !health->flashing) health->currentHealth -= dmg;
    ViewShake::shake(app(), hitTremor);
}

}  // namespace korvane
