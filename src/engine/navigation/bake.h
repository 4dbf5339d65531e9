#pragma once

#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/navigation/walk_surface.h"

namespace korvane {

/// Ground turned into tiles of walkable cells, from which a mesh can be made again and again around other obstacles.
struct Bake {
    static constexpr float cellSize = 0.4F;
    static constexpr float cellHeight = 0.1F;
    static constexpr int tileCells = 32;
    /// The cells that a walker's centre keeps from the edge of the ground.
    static constexpr int edgeCells = 2;
    static constexpr int climbCells = 6;
    static constexpr int headroomCells = 20;

    /// The tiles are too small to be worth packing.
    struct Verbatim final : dtTileCacheCompressor {
        int maxCompressedSize(int size) override { return size; }
        dtStatus compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override;
        dtStatus decompress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override {
            return compress(from, size, to, room, written);
        }
    };

    explicit Bake(std::vector<GroundBox> ground);

    /// The top of the highest box there; of the first where there is none.
    float heightAt(Vec3 point) const;

    std::vector<GroundBox> boxes;
    Vec3 low;
    Vec3 high;
    std::vector<std::vector<unsigned char>> tiles;

private:
    void addTile(int x, int z);
};

/// Throws when Recast or Detour has failed, which only a lack of memory makes them do.
void require(bool succeeded);

}  // namespace korvane
