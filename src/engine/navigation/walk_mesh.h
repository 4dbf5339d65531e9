#pragma once

#include <map>
#include <optional>
#include <span>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/bake.h"

namespace korvane {

/// The polygons that can be walked on: a bake, less the obstacles that stand on it now.
class WalkMesh {
public:
    struct Spot {
        dtPolyRef polygon;
        Vec3 point;
    };

    explicit WalkMesh(Bake& bake);

    /// Returns whether the mesh has changed.
    bool cutOut(std::span<Obstacle* const> obstacles);

    std::optional<Spot> nearest(Vec3 point) const;
    /// `goal`, or if an obstacle covers it, the point of that obstacle's rim that faces `from`.
    Vec3 approachTo(Vec3 goal, Vec3 from) const;
    /// The polygons to cross, which end as near as they can if there is no way.
    std::vector<dtPolyRef> route(const Spot& from, const Spot& to) const;
    Vec3 nearestIn(dtPolyRef polygon, Vec3 point) const;
    float heightAt(Vec3 point) const { return bake.heightAt(point); }
    dtNavMesh& polygons() { return mesh; }

private:
    struct Hole {
        Vec3 center;
        float radius;
        dtObstacleRef handle;
    };

    struct AllWalkable final : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* tile, unsigned char* areas, unsigned short* flags) override;
    };

    void rebuildTiles();

    const Bake& bake;
    dtTileCacheAlloc memory;
    Bake::Verbatim verbatim;
    AllWalkable allWalkable;
    dtTileCache cache;
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter anywhere;
    std::map<std::uint64_t, Hole> holes;  ///< By the obstacle's id.
};

}  // namespace korvane
