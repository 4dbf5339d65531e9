#pragma once

#include <array>
#include <vector>

#include "engine/color.h"
#include "platform/rooms/room_view.h"

namespace korvane {

class ModelView;

/// The base of towers, troops and buildings: it answers the message "cColors" by tinting a model for a while.
class Tinted : public RoomComponent {
public:
    static void describe(Description<Tinted>& type);

    /// Takes seconds and a `TintColor`. Tints do not queue: the end of any one restores the normal colour.
    void cColors(const std::vector<float>& statusEffectArgs);

    Ref<ModelView> rend;
    /// By `TintColor`. They multiply the model's own, so values above 1 brighten it.
    std::array<Color, 5> colors{
        {{1, 1, 1}, {1.5F, 0.7F, 1.6F}, {0.9F, 1.6F, 0.8F}, {1.5F, 1.15F, 1.1F}, {0.6F, 1.2F, 2}}};

private:
    Routine cColor(float duration, Color color);
};

}  // namespace korvane
