#pragma once

#include "engine/color.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Health;
class ModelView;
class Speaker;

/// The level's exit: lifts every body in it, and loads the next scene once the hero has stayed long enough.
class Goal final : public Component, public ContactListener {
public:
    static void describe(Description<Goal>& type);

private:
    void onCreate() override;
    void whileOverlapping(Collider& other) override;
    void onOverlapEnd(Collider& other) override;

    float lift = 0;
    float loadDelay = 0;
    int nextLevelIndex = 0;
    float counter = 0;
};

/// Where the hero comes back after a death, once it has been touched.
class Checkpoint final : public Component, public ContactListener {
public:
    static void describe(Description<Checkpoint>& type);

private:
    void onCreate() override;
    void onStart() override;
    void onOverlapBegin(Collider& other) override;

    Color activeColor{0, 1, 0, 1};
    float activeColorOpacity = 0.4F;

    Ref<Health> health;
    Ref<ModelView> render;
    Ref<Speaker> aSource;
    Color defColor;
    std::vector<Ref<Object>> checkpoints;
};

/// Writes the hero's health and the count of coins into the top left corner.
class GUIManager final : public Component {
public:
    int coinsCollected = 0;

private:
    void onStart() override;
    void onLateFrame() override;

    int coinsInLevel = 0;
    Ref<Health> health;
};

}  // namespace korvane
