/*
 * Builds a symmetric table of which layers meet, starting with all of them meeting and taking
 * pairs away.
 */
#include "engine/physics/layers.h"

#include "engine/content/codec.h"

namespace korvane {

LayerMatrix::LayerMatrix(const Data& layers) {
    rows.fill(LayerMask::all());
    for (const auto& [name, layer] : layers.entries()) {
        layer.allowOnly({"number", "meets"});
        const Data* listed = layer.find("meets");
        if (!listed) continue;

        LayerMask met;
        for (const Data& other : listed->items()) {
            if (!layers.find(other.text())) other.fail(fmt::format("there is no layer '{}'", other.text()));
            met = met | LayerMask::of(readLayer(layers[other.text()]["number"]));
        }
        // Leaving a layer out on one side is enough, since part clears both rows. If layer 3 lists
        // only layer 5, row 3 keeps at most bit 5; an empty list leaves it nothing.
        for (int other = 0; other < count; ++other) {
            if (!met.has(other)) part(readLayer(layer["number"]), other);
        }
    }
}

void LayerMatrix::part(int a, int b) {
    rows[static_cast<std::size_t>(a)].bits &= ~LayerMask::of(b).bits;
    rows[static_cast<std::size_t>(b)].bits &= ~LayerMask::of(a).bits;
}

}  // namespace korvane
