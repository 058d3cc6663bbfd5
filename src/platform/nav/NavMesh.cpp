#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshBuild.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cmath>

namespace qb {

void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error) {
    std::string why;
    auto report = [&](std::string text) {
        if (error) *error = std::move(text);
        return nullptr;
    };

    navbuild::TileData tile;
    if (!navbuild::buildTile(geometry, settings, tile, why)) return report(why);

    std::unique_ptr<NavMesh> result(new NavMesh());
    result->settings_ = settings;
    result->polygonCount_ = tile.polygonCount();
    result->mesh_.reset(dtAllocNavMesh());
    if (!result->mesh_) return report("navigation mesh: out of memory");
    const int size = tile.size();
    unsigned char* bytes = tile.release();
    // DT_TILE_FREE_DATA: from here on the mesh owns (and frees) the bytes, even on failure.
    if (dtStatusFailed(result->mesh_->init(bytes, size, DT_TILE_FREE_DATA)))
        return report("navigation mesh: Detour refused the tile");

    // A path search may visit every polygon once; the node pool's index is 16 bits.
    const int nodes = std::clamp(result->polygonCount_ + 64, 2048, 65534);
    result->query_.reset(dtAllocNavMeshQuery());
    if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_.get(), nodes)))
        return report("navigation mesh: could not set up the path query");
    // Defaults already include every flag and cost 1 per area; said here to be plain.
    result->filter_.setIncludeFlags(0xffff);
    result->filter_.setExcludeFlags(0);
    if (error) error->clear();
    return result;
}

glm::vec3 NavMesh::searchHalfExtents() const {
    return {settings_.searchRadius, settings_.searchHeight, settings_.searchRadius};
}

bool NavMesh::findNearest(glm::vec3 point, dtPolyRef& polygon, glm::vec3& onMesh) const {
    const glm::vec3 extents = searchHalfExtents();
    dtPolyRef ref = 0;
    float nearest[3] = {point.x, point.y, point.z};
    const dtStatus status = query_->findNearestPoly(&point.x, &extents.x, &filter_, &ref, nearest);
    if (dtStatusFailed(status) || ref == 0) return false;
    // Detour looks at every polygon whose bounds touch the box, so its nearest point can lie
    // well outside the box (a large polygon next to a thick wall): keep to the promise.
    const float dx = nearest[0] - point.x, dz = nearest[2] - point.z;
    if (dx * dx + dz * dz > extents.x * extents.x) return false;
    if (std::abs(nearest[1] - point.y) > extents.y) return false;
    polygon = ref;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 point) const {
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!findNearest(point, ref, onMesh)) return std::nullopt;
    return onMesh;
}

}  // namespace qb
