#pragma once
// What one frame's mesh draws are, worked out on the CPU from the scene view: which meshes the
// camera sees, which cast shadows into the light's box, at which level of detail, with which
// shader features, grouped into instanced batches in drawing order.
//
// Rules:
//   - culled against the camera's frustum (bounding spheres); shadow casters against the
//     light's box; planes cast no shadow (they are floors), nor do transparent meshes
//   - a shape smaller than kLowDetailPixels of radius on screen is drawn with the low detail
//     mesh, smaller than kTinyDetailPixels with the tiny one; casters one step coarser (low,
//     tiny below kLowDetailPixels)
//   - opaque batches: small things first and meshes larger than kLargeRadius last (mostly
//     covered, their hidden pixels then fail the depth test before shading), grouped by
//     features, mesh and texture; within a batch a figure's pieces near to far (the rest keep
//     their order); transparent meshes far to near, in runs of the same kind
//   - features per batch: kShadows for the frame, kFog for meshes that reach past the
//     haze's start (the land far off, not the floor under the figures), kTextured for meshes
//     with a texture, kGlint for glinting or rimmed ones, kSeeThrough for those opening round
//     the sight points (only they pay for the dither); unlit meshes (kUnlit) take neither
//     shadows nor light
//   - with `floorShadows`: the floors (large, thin boxes and planes lying level, their tops
//     within kFloorBand of the widest one's: the ground and the land round it, not a wall's
//     cap) go to their own list, without the shadow map, while there are at most
//     kMostLaidCasters casters: the renderer darkens them where the casters, laid flat along
//     the light, cover them; the casters are then listed every frame
//   - a figure's detail pieces are left out when the figure is smaller on screen than their
//     `dropBelowPixels`; outlines and on-top meshes go to their own lists; shadow-only
//     meshes (a figure's plain capsule) only cast, and only while the figure has at least
//     kBlobOnlyPixels of radius on screen (farther, the blob at its feet is its shadow)
//
// Limits: CPU only; the renderer turns texture indices into GL textures.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SceneView.h"

namespace qb {

// Shader features a draw pays for (the scene program's #defines, Shaders.h). kFlat is not in
// the lists: the renderer adds it for flat-faced shapes (box, plane, quad) that are lit without
// glint, whose faces are lit alike all over, once per face rather than once per pixel.
enum Feature { kShadows = 1, kTextured = 2, kGlint = 4, kFog = 8, kUnlit = 16, kFlat = 32, kSeeThrough = 64 };

inline constexpr float kLowDetailPixels = 28.0f;
inline constexpr float kTinyDetailPixels = 8.0f;
inline constexpr float kBlobOnlyPixels = 10.0f;   // of a figure's radius: smaller, it casts no shadow
inline constexpr float kLargeRadius = 8.0f;   // metres
inline constexpr float kFogStart = 70.0f, kFogEnd = 260.0f;   // metres, within the far clip
inline constexpr float kFloorThickness = 0.5f;   // metres: thicker slabs are not floors
inline constexpr float kFloorBand = 0.1f;        // metres about the widest floor's top
// Laying the casters on the floor draws each of them again: past this many, that costs more
// than reading the map under the floor (measured: a gain with 72 casters, a loss with 523).
inline constexpr int kMostLaidCasters = 200;

// One mesh drawn: what the instance attributes carry.
struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 sizeTile;   // world size xyz (metres), metres per texture repeat (0 = stretch)
    glm::vec4 misc;       // glint, rim, see-through (0..1), 0
};

// A run of instances drawn with one call.
struct Batch {
    MeshKey mesh;
    int texture = -1;   // index into SceneView::textures, -1 for none
    int features = 0;
    size_t first = 0, count = 0;
    float reach = 0.0f;   // metres from the camera to the farthest point of its instances
    bool inShadowBox = false;   // some instance reaches into the light's box (the shadow map)
};

struct DrawLists {
    std::vector<InstanceData> instances;   // every batch's instances, back to back
    std::vector<Batch> opaque, casters, transparent;
    std::vector<Batch> outlines, overlay;   // inverted hulls after the opaque; last, over everything
    std::vector<Batch> floors;   // level floors, when asked for: drawn after the opaque
    float floorHeight = 0.0f;    // the highest of the floors' tops (metres), where shadows are laid
    int seen = 0, castersCount = 0;
    long long triangles = 0;   // filled in by the renderer, which knows the meshes
    bool fog = false;
};

struct DrawListInput {
    int screenHeight = 1;                 // pixels, for sizes on screen
    bool shadows = false;                 // the frame's meshes read the shadow map
    bool castShadows = false;             // the map is redrawn this frame: list the casters
    bool floorShadows = false;            // floors apart, shadowed by the casters laid on them (listed then)
    glm::mat4 lightViewProj{1.0f};
    std::vector<float> tileMetres;        // per SceneView::textures entry
};

DrawLists buildDrawLists(const SceneView& view, const DrawListInput& in);

}  // namespace qb
