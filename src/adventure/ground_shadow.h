#pragma once

#include "engine/scene/component.h"

namespace korvane {

class ModelView;

/// Lays the shadow of its object's model on whatever is below, which shows where a jump will land.
class GroundShadow final : public Component {
private:
    void onCreate() override;
    void onLateFrame() override;

    Ref<ModelView> view;
};

}  // namespace korvane
