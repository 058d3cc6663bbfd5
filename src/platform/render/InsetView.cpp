#include "platform/render/InsetView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/components/MeshRenderer.h"
#include "platform/render/Figure.h"

namespace qb {
namespace {

// Every figure under `o` whose objects are active below the stage's root.
void gatherFigures(const GameObject& o, SceneView& out) {
    if (const Figure* f = o.get<Figure>())
        if (const MeshRenderer* r = o.get<MeshRenderer>(); f->enabled() && r && r->enabled() && r->visible)
            if (!r->materials.empty()) addFigure(*f, *r, f->transform().worldMatrix(), out);
    for (const GameObject* c : o.children())
        if (c->activeSelf()) gatherFigures(*c, out);
}

}  // namespace

SceneView insetScene(const InsetView& inset, float aspect) {
    SceneView out;
    const GameObject* stage = inset.stage.get();
    if (!stage) return out;
    gatherFigures(*stage, out);
    if (out.items.empty()) return out;
    out.hasCamera = true;
    out.cameraPosition = inset.eye;
    glm::vec3 forward = inset.target - inset.eye;
    if (glm::length(forward) < 1e-4f) forward = {0, 0, 1};
    // Left-handed, as the world's camera: +Z forward, +X right.
    out.view = glm::lookAtLH(inset.eye, inset.eye + forward, glm::vec3(0, 1, 0));
    out.nearClip = 0.05f;
    out.farClip = std::max(50.0f, 4.0f * glm::length(forward));
    // The field of view spans the narrower side, so a tall rectangle shows its subject whole.
    aspect = std::max(aspect, 1e-3f);
    float fov = glm::radians(std::clamp(inset.fieldOfView, 1.0f, 179.0f));
    if (aspect < 1.0f) fov = 2.0f * std::atan(std::tan(0.5f * fov) / aspect);
    out.projection = glm::perspectiveLH_NO(std::min(fov, glm::radians(179.0f)), aspect, out.nearClip, out.farClip);
    out.hasLight = true;
    const float len = glm::length(inset.lightDirection);
    out.lightDirection = len > 1e-6f ? inset.lightDirection / len : glm::vec3(0, -1, 0);
    out.lightColor = inset.lightColor;
    out.shadows = false;
    return out;
}

}  // namespace qb
