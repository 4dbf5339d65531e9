#pragma once

#include "adventure/tags.h"
#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class DealDamage;
class Sound;
class Speaker;

/// A surface or a volume that hurts.
class Hazard final : public Component, public ContactListener {
public:
    static void describe(Description<Hazard>& type);

private:
    void onCreate() override;
    void onCollisionBegin(const Collision& collision) override;
    void onOverlapBegin(Collider& other) override;

    /// Once for each time its tag is listed. Returns whether it was hit.
    bool hit(Object& victim);

    float pushForce = 25;
    float pushHeight = 6;
    int damage = 1;
    bool triggerEnter = false;
    bool collisionEnter = true;
    std::vector<std::string> effectedTags{std::string(adventure_tags::player)};
    Asset<Sound> hitSound;

    Ref<DealDamage> dealDamage;
    Ref<Speaker> aSource;
};

/// Removes its object after a while, and may scatter its children first.
class DestroyObject final : public Component {
public:
    static void describe(Description<DestroyObject>& type);

private:
    void onStart() override;

    Asset<Sound> destroySound;
    float delay = 0;
    bool destroyChildren = false;
    float pushChildAmount = 0;
};

/// A hint: shows the labels of its children, or of a canvas among them, while the hero is in its trigger.
class DemoTextFade final : public Component, public ContactListener {
private:
    void onCreate() override { showTexts(false); }
    void onOverlapBegin(Collider& other) override;
    void onOverlapEnd(Collider& other) override;

    void showTexts(bool shown);
};

}  // namespace korvane
