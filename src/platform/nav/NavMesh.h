#pragma once
// The walkable mesh of a level, built once at level load from a ground rectangle and boxes.
//
// Recipe:
//   std::string error;
//   std::unique_ptr<qb::NavMesh> mesh = qb::NavMesh::build(level, {}, &error);
//   if (!mesh) log(error);                       // the level simply has no navigation
//   auto onMesh = mesh->nearestPoint(spawnPoint);  // nullopt: nothing walkable near it
//   qb::NavCrowd crowd(*mesh, 64);               // agents walk on it, see NavCrowd.h
//
// How it is built (Recast, one tile): the ground rectangle is rasterised as walkable and
// every box as a filled solid that is never walkable, so neither box tops nor the ground
// inside a box can form islands that paths would try to reach. Ground with less than
// agentHeight of head room is dropped, the walkable area is shrunk by agentRadius away from
// boxes and the ground's edge, split into regions (watershed), traced and turned into
// convex polygons of up to 6 corners. The mesh lies on the ground plane (not a cell above
// it, as Recast's would by default): a point on it has y == groundY to within a thousandth
// of cellHeight.
//
// Limits:
//   - Static: no rebuilding, no moving obstacles, no off-mesh links (jumps, ladders).
//   - One tile: Detour caps a tile at 65535 polygon corners, plenty for a few hundred
//     boxes; a level that exceeds it fails to build with an error saying so.
//   - Not thread-safe: the query object is shared by everything that uses this mesh.
//   - Must outlive every NavCrowd built on it.

#include "platform/nav/NavGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace qb {

class NavMesh {
public:
    /// Builds the mesh. On failure returns null and, when error is given, sets it to one
    /// line naming the problem (bad geometry, bad setting, or the Recast/Detour step that
    /// failed with its own message).
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                          const NavBuildSettings& settings = {},
                                          std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The nearest point on the mesh at most searchRadius away across the ground and
    /// searchHeight up or down (build settings), or nullopt when there is none. A point on the
    /// edge of its polygon comes back moved 0.05 mm into it: Detour's walk along the surface
    /// takes a point on the edge between two polygons for one in neither, and a crowd agent
    /// standing there would be thrown to the mesh's border.
    std::optional<glm::vec3> nearestPoint(glm::vec3 point) const;

    /// Same search, also giving the polygon the point lies on. Returns false (and leaves
    /// the outputs alone) when nothing is found.
    bool findNearest(glm::vec3 point, dtPolyRef& polygon, glm::vec3& onMesh) const;

    const NavBuildSettings& settings() const { return settings_; }
    /// Half-size of the box around a point that nearestPoint searches (x, y, z).
    glm::vec3 searchHalfExtents() const;
    int polygonCount() const { return polygonCount_; }
    /// The filter every query on this mesh uses: all polygons walkable, all cost 1.
    const dtQueryFilter& filter() const { return filter_; }

    dtNavMesh& detourMesh() { return *mesh_; }
    const dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtNavMeshQuery& query() const { return *query_; }

private:
    NavMesh() = default;

    struct MeshDeleter { void operator()(dtNavMesh* m) const; };
    struct QueryDeleter { void operator()(dtNavMeshQuery* q) const; };

    NavBuildSettings settings_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    int polygonCount_ = 0;
};

}  // namespace qb
