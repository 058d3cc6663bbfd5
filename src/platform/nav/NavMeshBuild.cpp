#include "platform/nav/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace qb::navbuild {
namespace {

// Every polygon gets this flag; the query filter includes it.
constexpr unsigned short kWalkFlag = 1;
constexpr int kVertsPerPoly = 6;
// Regions smaller than this (world units squared) merge into a neighbour when they can,
// which gives fewer, larger polygons.
constexpr float kMergeRegionArea = 16.0f;
// More cells than this along an axis is a mistake (a level kilometres wide, or a tiny cell).
constexpr int kMaxCellsPerAxis = 8192;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool withinReach(const glm::vec3& v) {
    return std::fabs(v.x) <= kMaxReach && std::fabs(v.y) <= kMaxReach && std::fabs(v.z) <= kMaxReach;
}

// Cells along one side, as rcCalcGridSize counts them; -1 when there is no such number.
long long sideCells(float from, float to, float cellSize) {
    const float cells = (to - from) / cellSize + 0.5f;
    if (!(cells >= 0.0f && cells < 1.0e9f)) return -1;
    return static_cast<long long>(cells);
}

std::string vecText(const glm::vec3& v) {
    std::ostringstream s;
    s << v.x << ", " << v.y << ", " << v.z;
    return s.str();
}

// Collects Recast's own error messages so a failed step can say why.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string messages;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!messages.empty()) messages += "; ";
        messages.append(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

bool fail(std::string& error, const char* step, const BuildContext& ctx) {
    error = std::string("navigation mesh: ") + step + " failed";
    if (!ctx.messages.empty()) error += ": " + ctx.messages;
    return false;
}

void addBox(const NavBox& box, Triangles& out) {
    const float yaw = glm::radians(box.yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const glm::vec3 h = box.halfExtents;
    const int base = static_cast<int>(out.vertices.size() / 3);
    // Corner k: bit 0 picks +x, bit 1 picks +y, bit 2 picks +z (in the box's own axes).
    for (int k = 0; k < 8; ++k) {
        const float lx = (k & 1) ? h.x : -h.x;
        const float ly = (k & 2) ? h.y : -h.y;
        const float lz = (k & 4) ? h.z : -h.z;
        // Right-handed turn about +y: local +x goes to (cos, 0, -sin).
        out.vertices.push_back(box.center.x + lx * c + lz * s);
        out.vertices.push_back(box.center.y + ly);
        out.vertices.push_back(box.center.z - lx * s + lz * c);
    }
    static constexpr int kFaces[6][4] = {
        {0, 2, 6, 4}, {1, 5, 7, 3},  // -x, +x
        {0, 4, 5, 1}, {2, 3, 7, 6},  // -y, +y
        {0, 1, 3, 2}, {4, 6, 7, 5},  // -z, +z
    };
    for (const auto& f : kFaces) {
        const int tri[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
        for (int i : tri) out.indices.push_back(base + i);
        out.areas.push_back(RC_NULL_AREA);
        out.areas.push_back(RC_NULL_AREA);
    }
}

// Recast rasterises surfaces, so a closed box would be hollow: ground inside a box taller
// than agentHeight would be walkable. Filling every cell whose middle lies inside the box's
// footprint with one solid span from its bottom to its top makes it solid.
bool fillBox(rcContext& ctx, rcHeightfield& hf, const NavBox& box) {
    const float yaw = glm::radians(box.yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const glm::vec3 h = box.halfExtents;
    const float reachX = std::abs(h.x * c) + std::abs(h.z * s);
    const float reachZ = std::abs(h.x * s) + std::abs(h.z * c);
    const float ich = 1.0f / hf.ch;
    const float top = box.center.y + h.y - hf.bmin[1];
    const float bottom = std::max(box.center.y - h.y - hf.bmin[1], 0.0f);
    const float ceiling = hf.bmax[1] - hf.bmin[1];
    if (top < 0.0f || bottom > ceiling) return true;  // wholly below or above the grid
    const int smin = static_cast<int>(std::floor(bottom * ich));
    const int smax = std::max(static_cast<int>(std::ceil(std::min(top, ceiling) * ich)), smin + 1);
    // The cell holding a world coordinate along one axis, clamped to the grid before it is
    // made a whole number (a box far off the grid would overflow an int).
    auto cell = [&](float world, float origin, int cells) {
        const float at = std::floor((world - origin) / hf.cs);
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(cells - 1)));
    };
    const int x0 = cell(box.center.x - reachX, hf.bmin[0], hf.width);
    const int x1 = cell(box.center.x + reachX, hf.bmin[0], hf.width);
    const int z0 = cell(box.center.z - reachZ, hf.bmin[2], hf.height);
    const int z1 = cell(box.center.z + reachZ, hf.bmin[2], hf.height);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs - box.center.x;
            const float dz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs - box.center.z;
            // Into the box's own axes (the inverse of the turn in addBox).
            const float lx = dx * c - dz * s;
            const float lz = dx * s + dz * c;
            if (std::abs(lx) > h.x || std::abs(lz) > h.z) continue;
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_NULL_AREA, 0))
                return false;
        }
    }
    return true;
}

}  // namespace

long long gridCells(const NavGeometry& g, const NavBuildSettings& s) {
    const long long w = sideCells(g.groundMin.x, g.groundMax.x, s.cellSize);
    const long long h = sideCells(g.groundMin.y, g.groundMax.y, s.cellSize);
    if (w < 0 || h < 0) return std::numeric_limits<long long>::max();
    return w * h;
}

std::string validate(const NavGeometry& g, const NavBuildSettings& s) {
    std::ostringstream e;
    e << "navigation mesh: ";
    if (!std::isfinite(g.groundMin.x) || !std::isfinite(g.groundMin.y) ||
        !std::isfinite(g.groundMax.x) || !std::isfinite(g.groundMax.y) || !std::isfinite(g.groundY)) {
        e << "the ground rectangle is not a finite number";
        return e.str();
    }
    if (!withinReach({g.groundMin.x, g.groundY, g.groundMin.y}) || !withinReach({g.groundMax.x, g.groundY, g.groundMax.y})) {
        e << "the ground rectangle (min " << g.groundMin.x << ", " << g.groundMin.y << ", max " << g.groundMax.x << ", "
          << g.groundMax.y << ", height " << g.groundY << ") reaches more than " << kMaxReach << " from the origin";
        return e.str();
    }
    if (!(g.groundMax.x > g.groundMin.x) || !(g.groundMax.y > g.groundMin.y)) {
        e << "the ground rectangle is empty (min " << g.groundMin.x << ", " << g.groundMin.y
          << ", max " << g.groundMax.x << ", " << g.groundMax.y << ")";
        return e.str();
    }
    struct Range { const char* name; float value, lo, hi; };
    const Range ranges[] = {
        {"agentRadius", s.agentRadius, 0.0f, 10.0f},
        {"agentHeight", s.agentHeight, 0.01f, 100.0f},
        {"agentMaxClimb", s.agentMaxClimb, 0.0f, 100.0f},
        {"cellSize", s.cellSize, 0.05f, 2.0f},
        {"cellHeight", s.cellHeight, 0.01f, 1.0f},
        {"minIslandArea", s.minIslandArea, 0.0f, 1.0e6f},
        {"maxEdgeLength", s.maxEdgeLength, 0.0f, 1.0e6f},
        {"maxEdgeError", s.maxEdgeError, 0.1f, 3.0f},
        {"searchRadius", s.searchRadius, 0.0f, 1.0e6f},
        {"searchHeight", s.searchHeight, 0.0f, 1.0e6f},
    };
    for (const Range& r : ranges) {
        if (!(r.value >= r.lo && r.value <= r.hi)) {  // also catches NaN
            e << "setting " << r.name << " is " << r.value << ", outside " << r.lo << " .. " << r.hi;
            return e.str();
        }
    }
    if (s.agentHeight < s.cellHeight) {
        e << "agentHeight " << s.agentHeight << " is below cellHeight " << s.cellHeight;
        return e.str();
    }
    if (s.agentHeight / s.cellHeight > 4000.0f) {
        e << "agentHeight " << s.agentHeight << " is more than 4000 cells of cellHeight " << s.cellHeight;
        return e.str();
    }
    const float cellsX = (g.groundMax.x - g.groundMin.x) / s.cellSize;
    const float cellsZ = (g.groundMax.y - g.groundMin.y) / s.cellSize;
    if (cellsX > kMaxCellsPerAxis || cellsZ > kMaxCellsPerAxis) {
        e << "the ground rectangle is " << cellsX << " x " << cellsZ << " cells, more than "
          << kMaxCellsPerAxis << " per side (raise cellSize)";
        return e.str();
    }
    if (const long long cells = gridCells(g, s); cells > kMaxGridCells) {
        e << "the ground rectangle is " << cells << " cells, more than the " << kMaxGridCells
          << " one grid can number (raise cellSize)";
        return e.str();
    }
    for (size_t i = 0; i < g.walls.size(); ++i) {
        const NavBox& b = g.walls[i];
        if (!finite(b.center) || !finite(b.halfExtents) || !std::isfinite(b.yawDegrees)) {
            e << "wall " << i << " is not finite (center " << vecText(b.center) << ", halfExtents "
              << vecText(b.halfExtents) << ", yaw " << b.yawDegrees << ")";
            return e.str();
        }
        if (b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0) {
            e << "wall " << i << " has a negative size (halfExtents " << vecText(b.halfExtents) << ")";
            return e.str();
        }
        if (!withinReach(b.center) || !withinReach(b.halfExtents)) {
            e << "wall " << i << " reaches more than " << kMaxReach << " from the origin (center "
              << vecText(b.center) << ", halfExtents " << vecText(b.halfExtents) << ")";
            return e.str();
        }
    }
    return {};
}

Triangles triangulate(const NavGeometry& g) {
    Triangles t;
    const float y = g.groundY;
    t.vertices = {g.groundMin.x, y, g.groundMin.y, g.groundMax.x, y, g.groundMin.y,
                  g.groundMax.x, y, g.groundMax.y, g.groundMin.x, y, g.groundMax.y};
    t.indices = {0, 2, 1, 0, 3, 2};  // counter-clockwise seen from above
    t.areas = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    t.groundTriangleCount = 2;
    for (const NavBox& box : g.walls) addBox(box, t);
    return t;
}

TileData::~TileData() { dtFree(bytes_); }

unsigned char* TileData::release() {
    unsigned char* b = bytes_;
    bytes_ = nullptr;
    size_ = 0;
    return b;
}

void TileData::reset(unsigned char* bytes, int size, int polygons) {
    dtFree(bytes_);
    bytes_ = bytes;
    size_ = size;
    polygons_ = polygons;
}

bool buildTile(const NavGeometry& g, const NavBuildSettings& s, TileData& out, std::string& error) {
    error = validate(g, s);
    if (!error.empty()) return false;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;  // unused: areas are given per triangle, not by slope
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minIslandArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // The ground is flat, so sampling adds no detail points and the polygons alone carry
    // the height. (A sample distance of 0 would skip sampling but crashes this Recast.)
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // Recast puts a walkable surface one cell above the triangle's cell. Starting the grid
    // just under one cell below the ground makes that surface land on the ground itself.
    const float below = cfg.ch * (1.0f - 1.0f / 1024.0f);
    cfg.bmin[0] = g.groundMin.x;
    cfg.bmin[1] = g.groundY - below;
    cfg.bmin[2] = g.groundMin.y;
    cfg.bmax[0] = g.groundMax.x;
    // Only solids within head room of the ground matter; anything higher is left out.
    cfg.bmax[1] = g.groundY + s.agentHeight + 2.0f * cfg.ch;
    cfg.bmax[2] = g.groundMax.y;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    const Triangles tris = triangulate(g);
    BuildContext ctx;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return fail(error, "creating the heightfield", ctx);
    const int nverts = static_cast<int>(tris.vertices.size() / 3);
    // The ground goes in first. The boxes follow with a merge threshold of 0, so where a box
    // covers the ground the solid box span wins over the walkable ground span below its top:
    // a box never turns into a step or a walkable top, however low it is.
    if (!rcRasterizeTriangles(&ctx, tris.vertices.data(), nverts, tris.indices.data(),
                              tris.areas.data(), tris.groundTriangleCount, *solid, cfg.walkableClimb))
        return fail(error, "rasterising the ground", ctx);
    const int boxTris = static_cast<int>(tris.areas.size()) - tris.groundTriangleCount;
    if (boxTris > 0 &&
        !rcRasterizeTriangles(&ctx, tris.vertices.data(), nverts,
                              tris.indices.data() + 3 * tris.groundTriangleCount,
                              tris.areas.data() + tris.groundTriangleCount, boxTris, *solid, 0))
        return fail(error, "rasterising the walls", ctx);
    for (const NavBox& box : g.walls)
        if (!fillBox(ctx, *solid, box)) return fail(error, "filling the walls", ctx);
    // Ground under a box that floats lower than agentHeight has no head room.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail(error, "building the compact heightfield", ctx);
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail(error, "keeping agentRadius away from walls", ctx);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail(error, "building the distance field", ctx);
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail(error, "building regions", ctx);

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset,
                                  RC_CONTOUR_TESS_WALL_EDGES))
        return fail(error, "tracing contours", ctx);
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail(error, "building polygons", ctx);
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return fail(error, "building the detail mesh", ctx);
    if (pmesh->npolys == 0) {
        error = "navigation mesh: nothing is walkable (the walls or the agent size leave no ground)";
        return false;
    }
    if (pmesh->nverts >= 0xffff) {
        error = "navigation mesh: too many polygon corners for one tile (" +
                std::to_string(pmesh->nverts) + ", at most 65534); raise cellSize or maxEdgeError";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "navigation mesh: creating the Detour tile failed";
        return false;
    }
    out.reset(data, size, pmesh->npolys);
    return true;
}

}  // namespace qb::navbuild
