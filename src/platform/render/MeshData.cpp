#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace qb {
namespace {

constexpr float kPi = glm::pi<float>();

class Builder {
public:
    MeshData mesh;
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // A quad a-b-c-d going counter-clockwise around its outward normal.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face: centre, two half-extent axes with cross(u, v) along the normal.
    void face(glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
        const glm::vec3 n = glm::cross(u, v);
        const uint32_t a = vertex(centre - u - v, n, {0, 0});
        const uint32_t b = vertex(centre + u - v, n, {1, 0});
        const uint32_t c = vertex(centre + u + v, n, {1, 1});
        const uint32_t d = vertex(centre - u + v, n, {0, 1});
        quad(a, b, c, d);
    }
    // A disc cap at height y facing up (+1) or down (-1).
    void cap(float y, float radius, float facing, int segments) {
        const glm::vec3 n(0, facing, 0);
        const uint32_t centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * i / segments;
            vertex({radius * std::sin(a), y, radius * std::cos(a)}, n,
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < segments; ++i) {
            // Increasing angle turns from +Z towards +X: counter-clockwise seen from above
            // (right-handed), so the top cap follows it and the bottom cap runs against it.
            if (facing > 0) triangle(centre, first + i, first + i + 1);
            else triangle(centre, first + i + 1, first + i);
        }
    }
    // A ring-by-ring surface of revolution about Y: rows of (radius, y, normal in the r-y plane).
    struct Row {
        float radius, y;
        glm::vec2 normal;   // (outward, up)
        float v;
    };
    void revolve(const std::vector<Row>& rows, int segments) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Row& r : rows)
            for (int i = 0; i <= segments; ++i) {
                const float a = 2 * kPi * i / segments;
                const glm::vec3 dir(std::sin(a), 0, std::cos(a));
                vertex({dir.x * r.radius, r.y, dir.z * r.radius},
                       {dir.x * r.normal.x, r.normal.y, dir.z * r.normal.x}, {float(i) / segments, r.v});
            }
        const uint32_t stride = static_cast<uint32_t>(segments + 1);
        for (size_t row = 0; row + 1 < rows.size(); ++row)
            for (int i = 0; i < segments; ++i) {
                const uint32_t lo = first + static_cast<uint32_t>(row) * stride + i;
                const uint32_t hi = lo + stride;
                // Rows go bottom to top and the angle runs counter-clockwise seen from above,
                // so along the row, then up, faces outward. Next to a pole (a row of no
                // radius) half the quad has no area: only the other half is kept.
                if (rows[row].radius > 0.0f) triangle(lo, lo + 1, hi + 1);
                if (rows[row + 1].radius > 0.0f) triangle(lo, hi + 1, hi);
            }
    }
};

MeshData box() {
    Builder b;
    const float h = 0.5f;
    b.face({h, 0, 0}, {0, 0, -h}, {0, h, 0});    // +X
    b.face({-h, 0, 0}, {0, 0, h}, {0, h, 0});    // -X
    b.face({0, h, 0}, {h, 0, 0}, {0, 0, -h});    // +Y
    b.face({0, -h, 0}, {h, 0, 0}, {0, 0, h});    // -Y
    b.face({0, 0, h}, {h, 0, 0}, {0, h, 0});     // +Z
    b.face({0, 0, -h}, {-h, 0, 0}, {0, h, 0});   // -Z
    return std::move(b.mesh);
}

MeshData plane() {
    Builder b;
    b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return std::move(b.mesh);
}

MeshData quad() {
    Builder b;
    b.face({0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0});   // facing -Z
    b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});    // facing +Z
    return std::move(b.mesh);
}

MeshData cylinder(int seg) {
    Builder b;
    b.revolve({{0.5f, -0.5f, {1, 0}, 0}, {0.5f, 0.5f, {1, 0}, 1}}, seg);
    b.cap(0.5f, 0.5f, 1, seg);
    b.cap(-0.5f, 0.5f, -1, seg);
    return std::move(b.mesh);
}

MeshData cone(int seg) {
    Builder b;
    // The side's normal leans up by the slope (radius 0.5 over height 1).
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    b.revolve({{0.5f, -0.5f, n, 0}, {0.0f, 0.5f, n, 1}}, seg);
    b.cap(-0.5f, 0.5f, -1, seg);
    return std::move(b.mesh);
}

// A sphere squashed to fit the unit box; `stretch` > 1 makes a capsule of that aspect
// with its cylinder between the caps. Normals are the squashed shape's own, so that the
// renderer's scaling brings the caps back to round.
MeshData roundBody(float aspect, int seg, int capRows) {
    Builder b;
    const float r = 0.5f;
    const float half = aspect * 0.5f;          // half-height in diameters
    const float body = half - r;               // half-length of the straight part
    std::vector<Builder::Row> rows;
    auto add = [&](float phi, float centreY) {
        // phi: -pi/2 (bottom) .. pi/2 (top) on a cap centred at centreY.
        const float rad = r * std::cos(phi);
        const float y = centreY + r * std::sin(phi);
        const glm::vec2 trueNormal(std::cos(phi), std::sin(phi));
        rows.push_back({rad, y / aspect, glm::normalize(glm::vec2(trueNormal.x, trueNormal.y * aspect)),
                        (y + half) / aspect});
    };
    for (int i = 0; i <= capRows; ++i) add(-kPi / 2 + (kPi / 2) * i / capRows, -body);
    if (body > 1e-4f)
        for (int i = 0; i <= capRows; ++i) add((kPi / 2) * i / capRows, body);
    else
        for (int i = 1; i <= capRows; ++i) add((kPi / 2) * i / capRows, 0.0f);
    // The poles: a zero-radius row keeps the triangles closed.
    rows.front().radius = 0.0f;
    rows.back().radius = 0.0f;
    b.revolve(rows, seg);
    return std::move(b.mesh);
}

MeshData torus(int seg, int tube) {
    Builder b;
    const float major = 0.375f, minor = 0.125f;
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * i / seg;
        const glm::vec3 dir(std::sin(a), 0, std::cos(a));
        for (int j = 0; j <= tube; ++j) {
            const float t = 2 * kPi * j / tube;
            const glm::vec3 n = dir * std::cos(t) + glm::vec3(0, std::sin(t), 0);
            b.vertex(dir * major + n * minor, n, {float(i) / seg, float(j) / tube});
        }
    }
    const uint32_t stride = tube + 1;
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < tube; ++j) {
            const uint32_t a = i * stride + j;
            const uint32_t c = a + stride;
            // Around the ring, then round the tube (outward, then up) faces outward.
            b.quad(a, c, c + 1, a + 1);
        }
    return std::move(b.mesh);
}

}  // namespace

float capsuleAspectBucket(float heightOverDiameter) {
    if (!std::isfinite(heightOverDiameter)) return 2.0f;
    return std::clamp(std::round(heightOverDiameter * 10.0f) / 10.0f, 1.0f, 8.0f);
}

MeshData buildMesh(MeshShape shape, float aspect, Detail detail) {
    const bool full = detail == Detail::Full;
    // Multiples of 4, so every shape reaches its box on both axes.
    const int seg = full ? 12 : detail == Detail::Low ? 8 : 4;
    const int capRows = full ? 3 : detail == Detail::Low ? 2 : 1;
    switch (shape) {
        case MeshShape::Box: return box();
        case MeshShape::Plane: return plane();
        case MeshShape::Cylinder: return cylinder(seg);
        case MeshShape::Capsule: return roundBody(std::max(1.0f, aspect), seg, capRows);
        case MeshShape::Sphere: return roundBody(1.0f, seg, capRows);
        case MeshShape::Cone: return cone(seg);
        case MeshShape::Torus: return full ? torus(20, 8) : detail == Detail::Low ? torus(12, 8) : torus(8, 4);
        case MeshShape::Quad: return quad();
    }
    return box();
}

}  // namespace qb
