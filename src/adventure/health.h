#pragma once

#include "engine/color.h"
#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Label;
class ModelView;
class Picture;
class questManager;
class Sound;
class Speaker;

/// The hit points of anything in the adventure that can be hurt or broken.
class Health final : public Component, public ContactListener {
public:
    static void describe(Description<Health>& type);

    int currentHealth = 1;
    bool flashing = false;  ///< Immune to `DealDamage` meanwhile.
    Vec3 respawnPos{0};
    /// Counts the times it came back, so that the camera can take its place behind the hero again.
    int respawns = 0;
    /// How it faces as it comes back, before anything turns it: a stick still held turns the hero at the next step.
    Quat comeBackRotation() const { return startRotation; }

private:
    void onCreate() override;
    void onFrame() override;
    void onCollisionBegin(const Collision& collision) override;

    void Flash();
    void stopFlashing();
    void Death();
    void reportKill() const;
    void comeBack();
    /// Says on the screen why the hero is back, and where.
    void tellWhy(bool drowned);
    void hideRespawnNote();
    void showHearts() const;

    Asset<Sound> impactSound;
    Asset<Sound> hurtSound;
    Asset<Sound> deadSound;
    bool takeImpactDmg = false;
    bool onlyRigidbodyImpact = false;
    bool respawn = false;
    std::vector<std::string> impactFilterTag;  ///< Collisions with these never hurt.
    float hitFlashDelay = 0.1F;
    float flashDuration = 0.9F;
    Color hitFlashColor{1, 0, 0, 1};
    Ref<Object> flashObject;
    std::vector<TemplateRef> spawnOnDeath;
    Ref<Object> gameOverDiv;
    std::vector<Ref<Picture>> hearts;
    Ref<Label> respawnNote;  ///< Shown for a moment after the hero comes back.

    Ref<ModelView> flashRender;
    Ref<Speaker> aSource;
    Ref<questManager> qm;
    bool dead = false;
    int defHealth = 0;
    Vec3 startPos{0};
    Quat startRotation{1, 0, 0, 0};
    int h = 0;  ///< The hit points of the frame before.
    bool hitColor = false;
    double nextFlash = 0;
    double stopFlashTime = 0;
};

/// Lets its object hit others.
class DealDamage final : public Component {
public:
    /// Knocks the victim away from this object, and hurts it unless it is flashing.
    void Attack(Object& victim, int dmg, float pushHeight, float pushForce);
};

}  // namespace korvane
