#pragma once

#include <array>

#include "engine/color.h"
#include "engine/content/asset.h"
#include "engine/scene/template_ref.h"
#include "platform/rooms/room_view.h"
#include "units/contract.h"
#include "units/vulnerable.h"

namespace korvane {

class Picture;
struct Sound;

/// What may heal a unit: a heal spell.
class Healer {
public:
    /// Whether one pulse of it may give `heal` to `unit`.
    virtual bool mayHeal(const Object& unit, float heal) const = 0;

protected:
    ~Healer() = default;
};

/// The hit points and the death of a troop or building. Every client keeps a copy, and any of them may find it dead.
class baseTroop final : public RoomComponent, public Vulnerable {
public:
    static void describe(Description<baseTroop>& type);

    /// Puts its tree on that side's layer and in its colours.
    void takeSide(Side side);
    void setFullHealth(float points) { hitPoints = maxHitPoints = points; }

    void decreaseHealth(float troop_damage) override;
    void gainHealth(float heal);
    void hitsound() override;
    /// It dies after `delay` seconds whatever its hit points, and drops nothing.
    void beginDeath(float delay);
    void destroyMe();
    void deathDrop();
    /// Out of hit points here, or on its way to a delayed death.
    bool dying() const { return hitPoints <= 0 || deathBegun; }

    float maxHitPoints = 0;
    Ref<Picture> slider;  ///< Its width shows the hit points that are left.

private:
    void SeatHealth(float troop_damage);
    void GainHealth(float heal);
    void SeatHealthBar(float health);
    void destroy(int viewid);
    Routine begindead(float delay);
    void announce(const StatusEffect& flash);
    bool isHealedBy(float heal) const;

    TemplateRef dieFX;
    TemplateRef deathDropGO;
    TemplateRef smokeFX;
    Asset<Sound> hit;
    Ref<Object> bar;                 ///< Holds `slider`, and is hidden until there is something to tell.
    std::array<Color, 2> barColors;  ///< By `Side`.
    bool deathBegun = false;
};

}  // namespace korvane
