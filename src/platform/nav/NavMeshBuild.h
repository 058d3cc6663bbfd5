#pragma once
// The Recast half of NavMesh::build: geometry in, Detour tile data out. Used by NavMesh.cpp;
// a level reader may ask gridCells() beforehand to refuse a ground too large to build. See
// NavMesh.h for what the steps do.
//
// Limits: validate() refuses what Recast cannot build rather than let it crash: a grid of more
// than kMaxGridCells cells or 8192 per side, and any ground or box coordinate more than
// kMaxReach from the origin (Recast turns them into int cells).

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

/// The most cells one grid may have: Recast numbers the spans of its compact grid in 24 bits,
/// and a flat ground has a span in every cell.
inline constexpr long long kMaxGridCells = 1LL << 24;
/// How far from the origin (world units) the ground and the boxes may reach.
inline constexpr float kMaxReach = 1.0e6f;

/// The cells of the grid laid over the ground, counted as Recast counts them; a huge number for
/// a ground that is not finite.
long long gridCells(const NavGeometry& geometry, const NavBuildSettings& settings);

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
