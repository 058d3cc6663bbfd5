#pragma once
// A small 3D view inside the UI: a camera looking at a stage of its own, drawn into the
// rectangle of the UI object that carries it, after that object's own image and everything
// drawn before it, and before its children and everything after it (UILayout.h's order).
//
// The stage is an object tree kept out of the world: keep its root inactive, so the scene,
// the game's searches and the world's camera never see it, and the inset view draws the
// figures under it all the same (those whose own objects are active below the root).
//
// Recipe (on a UI object with a UIRect):
//   qb::GameObject& stage = engine.createObject("Stage");   // figures built under it
//   stage.setActive(false);
//   auto& inset = panel.add<qb::InsetView>();
//   inset.stage = &stage;
//   inset.eye = {0, 1.2f, -4}; inset.target = {0, 0.9f, 0};
//
// Lit by its own light (no shadows, no sky, no fog); the rectangle's depth is cleared, its
// colours are the UI's beneath it.
//
// Limits: draws Figures only (Figure.h), not plain meshes or particles; one stage per view.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/SceneView.h"

namespace qb {

class InsetView : public Component {
public:
    Handle<GameObject> stage;
    glm::vec3 eye{0.0f, 1.0f, -4.0f};     // the camera, in the stage's world
    glm::vec3 target{0.0f, 1.0f, 0.0f};   // where it looks
    float fieldOfView = 30.0f;            // degrees across the rectangle's narrower side
    glm::vec3 lightDirection{0.35f, -0.8f, 0.5f};   // the way the light travels
    glm::vec3 lightColor{1.0f};
};

// What an inset view draws, as the renderer's frame would gather it; no camera when it has
// no stage or nothing to draw.
SceneView insetScene(const InsetView& inset, float aspect);

}  // namespace qb
