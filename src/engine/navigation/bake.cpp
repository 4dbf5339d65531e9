/*
 * Turns the tops of ground boxes into packed tile cache layers. The constructor measures the
 * ground and calls `addTile` for each square of a grid; that rasterizes the boxes, keeps the cells
 * with enough headroom, trims the edges, splits what is left into storeys and has `pack` store
 * each as bytes in `tiles`. A failure in Recast or Detour leaves through `require` as an
 * exception.
 */
#include "engine/navigation/bake.h"

#include <algorithm>
#include <stdexcept>

#include <DetourAlloc.h>
#include <Recast.h>

namespace korvane {
namespace {

/// A tile sees this many cells of its neighbours, so that it takes no tile's rim for an edge.
constexpr int borderCells = Bake::edgeCells + 3;

float topOf(const GroundBox& box) {
    return box.center.y + box.size.y / 2;
}

void addTop(rcContext& context, const GroundBox& box, rcHeightfield& field) {
    const auto corner = [&box](float x, float z) { return box.center + box.size * Vec3(x, 1, z) / 2.F; };
    // The two triangles share the diagonal from (-1, -1) to (1, 1), and `side` picks the third
    // corner. Only the top is drawn, not the sides or the underside.
    for (const float side : {-1.F, 1.F}) {
        const Vec3 corners[] = {corner(-1, -1), corner(side, -side), corner(1, 1)};
        require(rcRasterizeTriangle(&context, &corners[0].x, &corners[1].x, &corners[2].x, RC_WALKABLE_AREA, field,
                                    Bake::climbCells));
    }
}

std::vector<unsigned char> pack(const rcHeightfieldLayer& layer, int x, int z, int storey) {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = x;
    // The header's second axis is the world's z, here and in `miny` and `maxy`.
    header.ty = z;
    // Storeys of one square share x and z, so this number tells them apart.
    header.tlayer = storey;
    std::ranges::copy(layer.bmin, header.bmin);
    std::ranges::copy(layer.bmax, header.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);

    Bake::Verbatim verbatim;
    unsigned char* bytes = nullptr;
    int size = 0;
    require(dtStatusSucceed(
        dtBuildTileCacheLayer(&verbatim, &header, layer.heights, layer.areas, layer.cons, &bytes, &size)));
    // Detour allocated the bytes, so `dtFree` must release them, even if copying them into the
    // vector throws.
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(bytes, dtFree);
    return {bytes, bytes + size};
}

}  // namespace

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the walking surface could not be built");
}

dtStatus Bake::Verbatim::compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
    if (size > room) return DT_FAILURE;
    std::copy_n(from, size, to);
    *written = size;
    return DT_SUCCESS;
}

// `ground` must not be empty, as the first box seeds the bounds. The members are initialized in
// the order of their declaration, so `boxes` has to stay before `low`, and `low` before `high`.
Bake::Bake(std::vector<GroundBox> ground) : boxes(std::move(ground)), low(boxes[0].center), high(low) {
    for (const GroundBox& box : boxes) {
        low = glm::min(low, box.center - box.size / 2.F);
        high = glm::max(high, box.center + box.size / 2.F);
    }
    high.y += headroomCells * cellHeight;

    // A tile is 32 * 0.4 = 12.8 wide, so ground 30 wide takes 3 tiles, the last partly empty.
    const glm::ivec3 count(glm::ceil((high - low) / (tileCells * cellSize)));
    for (int z = 0; z < count.z; ++z) {
        for (int x = 0; x < count.x; ++x) addTile(x, z);
    }
}

float Bake::heightAt(Vec3 point) const {
    std::optional<float> highest;
    for (const GroundBox& box : boxes) {
        const Vec3 outside = glm::abs(point - box.center) - box.size / 2.F;
        // The edge of a box belongs to it. The height of `point` plays no part, so below a bridge
        // this gives the top of the bridge.
        if (outside.x <= 0 && outside.z <= 0) highest = std::max(topOf(box), highest.value_or(topOf(box)));
    }
    return highest.value_or(topOf(boxes[0]));
}

void Bake::addTile(int x, int z) {
    // 32 cells and 5 on either side make 42, so the first tile starts 2 units before `low`.
    constexpr int cells = tileCells + 2 * borderCells;
    const Vec3 from = low + Vec3(x * tileCells - borderCells, 0, z * tileCells - borderCells) * cellSize;
    const Vec3 to(from.x + cells * cellSize, high.y, from.z + cells * cellSize);

    rcContext context(false);
    rcHeightfield field;
    require(rcCreateHeightfield(&context, field, cells, cells, &from.x, &to.x, cellSize, cellHeight));
    for (const GroundBox& box : boxes) addTop(context, box, field);

    const std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> open(rcAllocCompactHeightfield(),
                                                                                      rcFreeCompactHeightfield);
    require(rcBuildCompactHeightfield(&context, headroomCells, climbCells, field, *open));
    // The rim of the field counts as an edge too, but the 2 cells lost there lie within the 5
    // border cells that the layers leave out. Eroding must therefore come before the split.
    require(rcErodeWalkableArea(&context, edgeCells, *open));

    const std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> storeys(rcAllocHeightfieldLayerSet(),
                                                                                           rcFreeHeightfieldLayerSet);
    require(rcBuildHeightfieldLayers(&context, *open, borderCells, headroomCells, *storeys));
    // A square without walkable ground may have no layers and then adds no tile; one with ground
    // above ground can add several.
    for (int i = 0; i < storeys->nlayers; ++i) tiles.push_back(pack(storeys->layers[i], x, z, i));
}

}  // namespace korvane
