#pragma once
// What the renderer draws this frame, gathered from the scene objects (CPU only, no GL):
// the first active camera, the first active light, every visible mesh with its world matrix,
// colour and texture, and every particle effect with live particles.
//
// Recipe (the renderer, once per frame):
//   qb::SceneView view = qb::collectScene(engine, width / float(height));
//   for (const qb::DrawItem& d : view.items) ...
//
// Rules:
//   - a mesh draws when its MeshRenderer is enabled, `visible`, and its object active in the
//     hierarchy; its first material gives colour ("_Color"), texture ("_MainTex"), transparency
//     (then "_Color"'s alpha blends) and glint
//   - the world matrix is the transform's, times the renderer's offset and size; characters
//     with an Animator are posed by the flags it names for its poses (the stride bobs, the
//     sink sinks and sways, the spin jumps, none breathes) from its `clock`
//   - the camera looks along its object's forward (+Z) with +X to the right, as the transform
//     describes (a left-handed view); the light shines along its object's forward
//   - a mesh's seeThrough (and that of the LookParts beside it) opens it round the camera's
//     sight points (SightCircles.h)
//   - a Figure on a body mesh's object draws the whole character in its place (Figure.h); the
//     pieces of LookParts draw with their object's mesh (LookParts.h); the first Sky colours
//     the background and the fog (Sky.h)
//   - without an active camera nothing of the scene draws (the UI still does)
//
// Limits: one material per mesh (our shapes have one surface); no per-object layers.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/components/MeshRenderer.h"
#include "platform/render/LookPieces.h"
#include "platform/render/MeshData.h"

namespace qb {

class Engine;
class ParticleEffect;

// Which GPU mesh: the shape, for capsules their rounded aspect, and the level of detail.
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    float aspect = 0.0f;   // capsules only, else 0
    Detail detail = Detail::Full;
    friend bool operator==(const MeshKey&, const MeshKey&) = default;
    int index() const {
        return (static_cast<int>(shape) * 1000 + static_cast<int>(aspect * 10.0f + 0.5f)) * 4 + static_cast<int>(detail);
    }
};

struct DrawItem {
    MeshKey mesh;
    int texture = -1;            // index into SceneView::textures, -1 for none
    bool transparent = false;
    bool castsShadow = true;
    glm::mat4 model{1.0f};       // unit mesh to world
    glm::vec4 color{1.0f};
    glm::vec3 worldSize{1.0f};   // size times the transform's scale (metres), for tiling
    float glint = 0.0f;
    glm::vec3 centre{0.0f};      // world bounding sphere
    float radius = 0.0f;
    glm::vec3 halfExtent{0.0f};  // world axis-aligned box about the centre (tight for flat floors)
    float rim = 0.0f;            // a bright edge where the surface turns away from the viewer
    bool unlit = false;          // its own colour, no light or shadow
    bool onTop = false;          // drawn last, over everything (the player's badge)
    bool outline = false;        // an inverted hull: only its inside faces draw
    bool shadowOnly = false;     // casts a shadow, never drawn itself
    Detail finest = Detail::Full;   // the most detailed mesh it is ever drawn with
    float dropBelowPixels = 0.0f;   // left out when `figureRadius` covers fewer pixels on screen
    float figureRadius = 0.0f;
    float seeThrough = 0.0f;        // 0..1: how far it opens round the sight points
};

struct SceneView {
    bool hasCamera = false;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 background{0.55f, 0.78f, 0.95f, 1.0f};
    float nearClip = 0.3f, farClip = 300.0f;
    std::vector<glm::vec3> sightPoints;   // the camera's (Camera::sightPoints), world
    float sightRadius = 0.0f;             // metres

    bool hasLight = false;
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};   // unit, the way the light travels
    glm::vec3 lightColor{1.0f};
    bool shadows = false;

    std::vector<std::string> textures;   // names used this frame
    std::vector<DrawItem> items;
    bool hasSky = false;
    glm::vec4 skyTop{0.3f, 0.55f, 0.92f, 1.0f}, skyHorizon{0.78f, 0.9f, 0.98f, 1.0f};
    float skyClouds = 0.0f;
    float flash = 0.0f;                  // 0..1: the red flash at the edges (the steered figure slumped)
    float time = 0.0f;                   // seconds of game time, for moving looks

    std::vector<LookEffect> lookEffects;   // catches' puffs and stars, releases, pads' sparks
    struct Floating {
        std::string text;
        glm::vec3 at{0.0f};   // world, where its middle is now
        float rise = 0.0f;    // metres it has risen so far (stacking may lift it further)
        float alpha = 1.0f;
    };
    std::vector<Floating> floating;        // FloatingTexts over the player's own character
    std::vector<const ParticleEffect*> effects;
    std::vector<glm::mat4> effectMatrices;   // world matrix of each effect's object
};

SceneView collectScene(Engine& engine, float aspect);

class Figure;
// Adds one figure's pieces to `out`, drawn at `bodyWorld` (the body's world matrix), unposed.
void addFigure(const Figure& f, const MeshRenderer& body, const glm::mat4& bodyWorld, SceneView& out);

// The pose an Animator's flags give at `clock` seconds, in its object's local space.
glm::mat4 animatorPose(bool walk, bool swim, bool win, float clock);

}  // namespace qb
