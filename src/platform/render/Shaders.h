#pragma once
// The renderer's GLSL ES 3.00 programs, as source text.
//   kSceneVertex / kSceneFragment   lit meshes, one instance per mesh; without a #version line:
//                                   the renderer puts "#version 300 es" and the variant's
//                                   #defines (SHADOWS, TEXTURED, GLINT, FOG, UNLIT) in front
//   kSkyVertex / kSkyFragment       the sky's gradient and clouds behind the scene
//   kFlashFragment                  (with kSkyVertex) the red flash at the screen's edges
//   kShadowVertex / kShadowFragment depth of shadow casters as the light sees them
//   kParticleVertex / kParticleFragment   camera-facing or tumbling quads of particles
//   kUiVertex / kUiFragment         UI quads: rounded rectangles, sprites and text
namespace qb::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFlashFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Vertex attribute slots shared by the meshes and the instance buffer.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,   // 3..6: the model matrix's columns
    kColor = 7,
    kSizeTile = 8,   // world size xyz, metres per texture repeat (0 = stretch)
    kMisc = 9,       // glint, rim, 0, 0
};

}  // namespace qb::shaders
