#pragma once

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

/// Keeps note of what is in its object's trigger, for a component further up to read.
class TriggerParent final : public Component, public ContactListener {
public:
    static void describe(Description<TriggerParent>& type);

    std::vector<std::string> tagsToCheck;  ///< Everything counts if this is empty.
    bool collided = false;                 ///< Something that counts came in during this frame.
    bool colliding = false;                ///< Something that counts is inside.
    Ref<Object> hitObject;

private:
    void onCreate() override;
    void onLateFrame() override;
    void onOverlapBegin(Collider& other) override;
    void whileOverlapping(Collider& other) override;
    void onOverlapEnd(Collider& other) override;

    bool counts(const Collider& other) const;
};

}  // namespace korvane
