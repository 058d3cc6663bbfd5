// Standing agents stay where they stand: one placed exactly on the edge between two polygons
// of the mesh (where a crowd on a grid of round numbers easily stands) is not thrown to the
// mesh's border by the crowd's update.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <vector>

#include "nav_test_level.h"

using namespace qb;
using namespace qb::navtest;

namespace {

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// Points where two polygons of the mesh meet: the middle of each shared edge, and the points of a
// grid of round numbers (1.2 apart, as a crowd is laid out) that fall on one.
std::vector<glm::vec3> onSharedEdges(const NavMesh& mesh) {
    std::vector<glm::vec3> out;
    const dtNavMesh& m = mesh.detourMesh();
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.neis[j] == 0 || (poly.neis[j] & DT_EXT_LINK)) continue;   // a border, not shared
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                out.push_back({0.5f * (a[0] + b[0]), 0.0f, 0.5f * (a[2] + b[2])});
                for (int gx = -60; gx <= 60; ++gx)
                    for (int gz = -60; gz <= 60; ++gz) {
                        const glm::vec2 q{static_cast<float>(gx) * 1.2f, static_cast<float>(gz) * 1.2f};
                        if (distanceToSegment(q, {a[0], a[2]}, {b[0], b[2]}) < 1e-4f) out.push_back({q.x, 0.0f, q.y});
                    }
            }
        }
    }
    return out;
}

TEST(NavCrowdStanding, AnAgentOnTheEdgeBetweenTwoPolygonsStaysPut) {
    for (const auto& [name, level] : {std::pair{"the test level", testLevel()}, std::pair{"open ground", [] {
                                           NavGeometry g;
                                           g.groundMin = {-62, -62};
                                           g.groundMax = {62, 62};
                                           return g;
                                       }()}}) {
        SCOPED_TRACE(name);
        std::string error;
        auto mesh = NavMesh::build(level, {}, &error);
        ASSERT_NE(mesh, nullptr) << error;
        const std::vector<glm::vec3> places = onSharedEdges(*mesh);
        ASSERT_FALSE(places.empty());
        for (const glm::vec3& at : places) {
            NavCrowd crowd(*mesh, 1);
            const int id = crowd.addAgent(at, kRadius, 3.0f);
            for (int i = 0; i < 3; ++i) crowd.update(kDt);
            EXPECT_LT(glm::distance(crowd.position(id), at), 1e-3f) << "placed at " << at.x << ", " << at.z;
        }
    }
}

}  // namespace
