#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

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

namespace {

constexpr float kInset = 5.0e-5f;  // world units; well under the crowd's 0.1 mm "on the target"

// Detour's walk along the surface, which the crowd runs for every agent at every update (standing
// ones too), first asks whether the agent's point lies inside its polygon. A point exactly on the
// edge between two polygons lies inside neither, and the walk then ends on the nearest border of
// the mesh, metres away. So a point on its polygon's edge is moved a hair into the polygon.
void intoPolygon(const dtNavMesh& mesh, const dtNavMeshQuery& query, dtPolyRef ref, float* p) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return;
    const int n = poly->vertCount;
    float verts[DT_VERTS_PER_POLYGON * 3];
    float cx = 0.0f, cz = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float* v = &tile->verts[poly->verts[i] * 3];
        std::copy(v, v + 3, &verts[i * 3]);
        cx += v[0] / static_cast<float>(n);
        cz += v[2] / static_cast<float>(n);
    }
    if (n < 3 || dtPointInPolygon(p, verts, n)) return;
    const float dx = cx - p[0], dz = cz - p[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0.0f)) return;
    const float step = std::min(kInset, 0.5f * length) / length;
    float inside[3] = {p[0] + dx * step, p[1], p[2] + dz * step};
    if (!dtPointInPolygon(inside, verts, n)) return;  // a sliver of a polygon: left as it is
    if (dtStatusFailed(query.getPolyHeight(ref, inside, &inside[1]))) inside[1] = p[1];
    std::copy(inside, inside + 3, p);
}

}  // namespace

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
    intoPolygon(*mesh_, *query_, ref, nearest);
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
