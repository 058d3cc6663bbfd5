#pragma once
// The Recast half of NavMesh::build: geometry in, Detour tile data out. Used by NavMesh.cpp;
// nothing else needs it. See NavMesh.h for what the steps do.

#include "platform/nav/NavGeometry.h"

#include <string>
#include <vector>

namespace qb::navbuild {

/// Triangles to rasterise: the ground (walkable) and every box (solid, never walkable).
struct Triangles {
    std::vector<float> vertices;        ///< x, y, z per corner
    std::vector<int> indices;           ///< three corners per triangle
    std::vector<unsigned char> areas;   ///< Recast area per triangle
    int groundTriangleCount = 0;        ///< the first triangles are the ground's
};

/// One line describing what is wrong with the input, or "" when it can be built.
std::string validate(const NavGeometry& geometry, const NavBuildSettings& settings);

Triangles triangulate(const NavGeometry& geometry);

/// Detour tile data, freed with dtFree unless released to a dtNavMesh.
class TileData {
public:
    TileData() = default;
    ~TileData();
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;

    unsigned char* bytes() const { return bytes_; }
    int size() const { return size_; }
    int polygonCount() const { return polygons_; }
    /// Hands the bytes over (to a dtNavMesh that frees them).
    unsigned char* release();
    void reset(unsigned char* bytes, int size, int polygons);

private:
    unsigned char* bytes_ = nullptr;
    int size_ = 0;
    int polygons_ = 0;
};

/// Runs the Recast pipeline. Returns false with error set to one line on failure.
bool buildTile(const NavGeometry& geometry, const NavBuildSettings& settings, TileData& out,
               std::string& error);

}  // namespace qb::navbuild
