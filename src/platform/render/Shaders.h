#pragma once
// The renderer's GLSL ES 3.00 programs, each put together from shared pieces (the version
// line, what passes between the stages written once for both, a mesh instance's model
// matrix, a tinted texture lookup) and its own.
//   scene(features)   lit meshes, one instance per mesh, in variants: the Feature bits of
//                     DrawLists.h (kShadows, kTextured, kGlint, kFog, kUnlit, kFlat,
//                     kSeeThrough: SightCircles.h) become
//                     #defines
//   shadow()          depth of shadow casters as the light sees them
//   floorShadow()     shadow casters laid flat on the floor along the light, darkening it
//   sky()             the sky's gradient and clouds behind the scene (a screen-filling quad)
//   flash()           the red flash at the screen's edges (the same quad)
//   particle()        camera-facing or tumbling quads of particles
//   ui(plain)         UI quads: rounded rectangles, sprites and text; `plain` for quads of
//                     one colour (no texture read)
//
// Recipe: const auto t = qb::shaders::scene(kShadows | kFog);
//         GLuint p = qb::gl::buildProgram(t.vertex.c_str(), t.fragment.c_str(), error);
#include <string>

namespace qb::shaders {

struct ProgramText {
    std::string vertex, fragment;
};

ProgramText scene(int features);
ProgramText shadow();
ProgramText floorShadow();
ProgramText sky();
ProgramText flash();
ProgramText particle();
ProgramText ui(bool plain = false);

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
