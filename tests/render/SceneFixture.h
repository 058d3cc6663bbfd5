#pragma once
// A small scene for render tests and the benchmark's sanity: a camera looking down on a green
// ground with a red box on the left and a blue box on the right, a sun, and a magenta label
// at the top of the screen. Helpers to find where a world point lands in a screenshot.
#include <glm/glm.hpp>

#include "platform/components/Camera.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/ui/UI.h"

namespace rendertest {

struct TinyScene {
    qb::GameObject* camera = nullptr;
    qb::GameObject* redBox = nullptr;
    qb::GameObject* blueBox = nullptr;
    qb::GameObject* label = nullptr;
    qb::UIText* text = nullptr;
};

inline qb::MeshRenderer& addMesh(qb::GameObject& o, qb::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
    auto& m = o.add<qb::MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.material().setColor("_Color", colour);
    return m;
}

inline TinyScene buildTinyScene(qb::Engine& e) {
    TinyScene s;
    s.camera = &e.createObject("Camera");
    s.camera->transform().setPosition({0, 9, -9});
    s.camera->transform().setLocalEulerAngles({45, 0, 0});
    auto& cam = s.camera->add<qb::Camera>();
    cam.fieldOfView = 50;
    cam.background = {0.55f, 0.78f, 0.95f, 1};

    auto& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, 30, 0});
    sun.add<qb::Light>();

    auto& ground = e.createObject("Ground");
    addMesh(ground, qb::MeshShape::Plane, {20, 1, 20}, {0.3f, 0.75f, 0.35f, 1});

    s.redBox = &e.createObject("Red");
    s.redBox->transform().setPosition({-2.5f, 1, 0});
    addMesh(*s.redBox, qb::MeshShape::Box, {2, 2, 2}, {0.9f, 0.15f, 0.12f, 1});
    s.blueBox = &e.createObject("Blue");
    s.blueBox->transform().setPosition({2.5f, 1, 0});
    addMesh(*s.blueBox, qb::MeshShape::Box, {2, 2, 2}, {0.12f, 0.25f, 0.95f, 1});

    auto& canvas = e.createObject("Canvas");
    s.label = &e.createObject("Label", &canvas);
    auto& rect = s.label->add<qb::UIRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0, -100};
    rect.size = {800, 160};
    s.text = &s.label->add<qb::UIText>();
    s.text->text = "LEVEL 12";
    s.text->fontSize = 110;
    s.text->bold = true;
    s.text->color = {1, 0, 1, 1};
    return s;
}

// Where a world point shows in an image of w x h (x right, y down from the top).
glm::ivec2 pixelOf(qb::Engine& e, glm::vec3 world, int w, int h);

// Colour tests without exact values: which primary dominates, by a clear margin.
inline bool reddish(glm::vec4 c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }
inline bool bluish(glm::vec4 c) { return c.b > c.r + 0.25f && c.b > c.g + 0.2f; }
inline bool greenish(glm::vec4 c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
inline bool magentaish(glm::vec4 c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.35f; }

}  // namespace rendertest
