#pragma once

#include <array>

#include "base/data.h"
#include "engine/math.h"

namespace korvane {

/// Which layers meet, as content/tables/layers.yaml has it.
class LayerMatrix {
public:
    explicit LayerMatrix(const Data& layers);

    LayerMask metBy(int layer) const { return rows[static_cast<std::size_t>(layer)]; }

private:
    static constexpr int count = 32;

    void part(int a, int b);

    std::array<LayerMask, count> rows;
};

}  // namespace korvane
