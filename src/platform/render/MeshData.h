#pragma once
// The shapes the renderer draws, built by our own code: position, normal and texture
// coordinate per vertex, triangles as index triples.
//
// Every shape fits a 1 x 1 x 1 box centred on the origin (the renderer scales it by the
// MeshRenderer's size, then by the transform): Box; Plane (in XZ at y = 0, facing +Y);
// Cylinder, Capsule, Cone (axis Y); Sphere; Torus (ring in XZ); Quad (in XY, both faces).
// A capsule's caps stay round only for its own proportions, so capsules are built per
// `aspect` = height / diameter (the renderer keeps one per rounded aspect).
//
// Winding: seen from outside, a triangle's corners a, b, c give cross(b - a, c - a) along the
// outward normal (right-handed arithmetic). The renderer's left-handed view turns that into
// clockwise on screen, so it culls with glFrontFace(GL_CW).
//
// Three levels of detail: Detail::Full (12 segments around, 20 for the torus) for what is seen
// up close, Detail::Low (8 around, fewer rings) for small or far things and for shadows,
// Detail::Tiny (4 around: a diamond) for what covers a few pixels, such as far eyes.
//
// Limits: low-poly on purpose; no tangents, no second UV set.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/components/MeshRenderer.h"

namespace qb {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;   // triangles
};

enum class Detail { Full, Low, Tiny };

// `aspect` only shapes capsules (height over diameter, at least 1).
MeshData buildMesh(MeshShape shape, float aspect = 2.0f, Detail detail = Detail::Full);

// The capsule aspect the renderer keeps a mesh for: rounded to tenths, within 1..8.
float capsuleAspectBucket(float heightOverDiameter);

}  // namespace qb
