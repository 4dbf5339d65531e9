#pragma once

#include "engine/scene/template_ref.h"

namespace korvane {

/// What the client that plays a card shows where it lands.
struct Landing {
    void show(Scene& scene, Vec3 place) const;

    TemplateRef effect1;
    TemplateRef effect2;
};

}  // namespace korvane
