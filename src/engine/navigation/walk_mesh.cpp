/*
 * Builds a Detour mesh from baked tiles, cuts holes in it where obstacles stand, and answers
 * queries for the nearest spot and for routes. The constructor loads the tiles into a tile cache
 * and builds the polygons from there. Later `cutOut` changes the cache's obstacles and
 * `rebuildTiles` carries this over to the mesh. Rebuilt tiles give their polygons new references,
 * so a reference kept from before a change may no longer be valid.
 */
#include "engine/navigation/walk_mesh.h"

#include <algorithm>

#include <DetourNavMeshBuilder.h>

namespace korvane {
namespace {

constexpr int mostObstacles = 256;
// Detour packs tile and polygon into one reference. With 32-bit references, 1024 polygons take 10
// bits and the salt at least 10, which leaves 12 for tiles: `mesh.init` fails beyond 4096 of them.
constexpr int mostPolygonsInTile = 1024;
// A search that runs out of nodes ends at the closest polygon it has reached.
constexpr int mostSearchNodes = 2048;
// Of a longer route, Detour returns the first part.
constexpr int longestRoute = 250;
/// How far, in cells, the mesh's outline may stray from the cells'.
constexpr float outlineError = 0.8F;
/// Added to an obstacle's radius, for the width of those who pass it.
constexpr float clearance = 0.3F;
/// An obstacle that has moved less keeps its hole.
constexpr float obstacleSlack = 0.5F;
/// Searches for the nearest point widen through these distances.
constexpr std::array searchReaches{0.5F, 8.F, 200.F};

Vec3 level(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

}  // namespace

// Detour's default filter passes over polygons without flags, so without this the queries would
// find nothing.
void WalkMesh::AllWalkable::process(dtNavMeshCreateParams* tile, unsigned char* /*areas*/, unsigned short* flags) {
    std::fill_n(flags, tile->polyCount, 1);
}

WalkMesh::WalkMesh(Bake& bake) : bake(bake) {
    const int tileCount = std::max(1, static_cast<int>(bake.tiles.size()));
    const dtTileCacheParams cells{.orig = {bake.low.x, bake.low.y, bake.low.z},
                                  .cs = Bake::cellSize,
                                  .ch = Bake::cellHeight,
                                  .width = Bake::tileCells,
                                  .height = Bake::tileCells,
                                  .walkableHeight = Bake::headroomCells * Bake::cellHeight,
                                  .walkableRadius = Bake::edgeCells * Bake::cellSize,
                                  .walkableClimb = Bake::climbCells * Bake::cellHeight,
                                  .maxSimplificationError = outlineError,
                                  .maxTiles = tileCount,
                                  .maxObstacles = mostObstacles};
    const dtNavMeshParams tiling{.orig = {bake.low.x, bake.low.y, bake.low.z},
                                 .tileWidth = Bake::tileCells * Bake::cellSize,
                                 .tileHeight = Bake::tileCells * Bake::cellSize,
                                 .maxTiles = tileCount,
                                 .maxPolys = mostPolygonsInTile};
    require(dtStatusSucceed(cache.init(&cells, &memory, &verbatim, &allWalkable)));
    require(dtStatusSucceed(mesh.init(&tiling)));
    require(dtStatusSucceed(query.init(&mesh, mostSearchNodes)));
    for (auto& tile : bake.tiles) {
        dtCompressedTileRef added = 0;
        // The 0 leaves the tile's bytes in the bake's ownership, so the bake has to outlive this
        // mesh.
        require(dtStatusSucceed(cache.addTile(tile.data(), static_cast<int>(tile.size()), 0, &added)));
        require(dtStatusSucceed(cache.buildNavMeshTile(added, &mesh)));
    }
}

// An obstacle that has moved loses its old hole in the first pass and gets a new one in the
// second. Distance is measured from the hole's center, so slow drift adds up: after 0.3 the hole
// stays, after another 0.3 the same way it is cut anew. A change of radius or height alone does
// not renew it.
bool WalkMesh::cutOut(std::span<Obstacle* const> obstacles) {
    bool changed = false;
    std::erase_if(holes, [&](const auto& entry) {
        const auto& [id, hole] = entry;
        const auto owner = std::ranges::find(obstacles, id, &Obstacle::id);
        const bool stays =
            owner != obstacles.end() && glm::length(level((*owner)->object().position() - hole.center)) < obstacleSlack;
        if (stays) return false;
        cache.removeObstacle(hole.handle);
        // The cache only queues requests, and its queue is short. Carrying out each one at once
        // keeps it from filling up.
        rebuildTiles();
        return changed = true;
    });
    for (const Obstacle* obstacle : obstacles) {
        if (holes.contains(obstacle->id())) continue;
        Hole hole{obstacle->object().position(), obstacle->radius + clearance, 0};
        // The cylinder starts at the bottom of the bake and is as tall as the bake, so it cuts the
        // ground whatever the obstacle's own height.
        hole.center.y = bake.low.y;
        // When this fails, the remaining obstacles have no entry in `holes`, so the next call
        // tries them again.
        if (dtStatusFailed(cache.addObstacle(&hole.center.x, hole.radius, bake.high.y - bake.low.y, &hole.handle)))
            break;
        holes.emplace(obstacle->id(), hole);
        rebuildTiles();
        changed = true;
    }
    return changed;
}

void WalkMesh::rebuildTiles() {
    // One update rebuilds at most one tile, so it is repeated until the cache reports that the
    // mesh is up to date.
    for (bool done = false; !done;) require(dtStatusSucceed(cache.update(0, &mesh, &done)));
}

// A spot 3 away that turns up at reach 0.5 is kept, but the search goes on to reach 8, where a
// nearer one may replace it. Empty if even the widest search finds nothing.
std::optional<WalkMesh::Spot> WalkMesh::nearest(Vec3 point) const {
    point.y = heightAt(point);
    std::optional<Spot> best;
    for (const float reach : searchReaches) {
        const Vec3 extent(reach, bake.high.y - bake.low.y, reach);
        Spot found{};
        query.findNearestPoly(&point.x, &extent.x, &anywhere, &found.polygon, &found.point.x);
        if (found.polygon == 0) continue;
        best = found;
        // Polygons are chosen by their boxes, so a nearer point may lie just outside the search.
        if (glm::length(level(found.point - point)) <= reach) break;
    }
    return best;
}

// An obstacle of radius 1 has a hole of radius 1.3. A goal 0.8 from its center moves out to 1.3,
// on the side of `from`; one at 1.1 is returned as it is.
Vec3 WalkMesh::approachTo(Vec3 goal, Vec3 from) const {
    for (const auto& [id, hole] : holes) {
        if (glm::length(level(goal - hole.center)) < hole.radius - clearance) {
            return hole.center + normalized(level(from - hole.center)) * hole.radius;
        }
    }
    return goal;
}

std::vector<dtPolyRef> WalkMesh::route(const Spot& from, const Spot& to) const {
    std::array<dtPolyRef, longestRoute> way;
    // Stays 0 if Detour rejects a polygon, and the route is then empty.
    int count = 0;
    query.findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, &anywhere, way.data(), &count, longestRoute);
    return {way.begin(), way.begin() + count};
}

Vec3 WalkMesh::nearestIn(dtPolyRef polygon, Vec3 point) const {
    // The answer if the polygon is no longer valid.
    Vec3 found = point;
    query.closestPointOnPoly(polygon, &point.x, &found.x, nullptr);
    return found;
}

}  // namespace korvane
