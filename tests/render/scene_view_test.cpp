// What the renderer takes from the scene: which camera, light and meshes, with which matrices,
// colours and textures; poses from animator flags; the shadow map's fit.
#include <gtest/gtest.h>

#include "characters/CharacterPoses.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/render/SceneView.h"
#include "platform/render/ShadowMap.h"

namespace {

// Each test builds a small scene in an Engine of its own, mostly through this helper, then passes
// it to collectScene and checks the SceneView that comes back. The helper returns the new
// renderer, so a caller can still set its shape, size or material, and those settings must be in
// place before the scene is collected. A view is a snapshot: the animator test collects again
// after each clock change. The shadow test goes one step further and hands the view to
// ShadowMap::fit.
qb::MeshRenderer& mesh(qb::Engine& e, const char* name, glm::vec3 at, qb::GameObject* parent = nullptr) {
    qb::GameObject& o = e.createObject(name, parent);
    o.transform().setPosition(at);
    return o.add<qb::MeshRenderer>();
}

TEST(SceneView, TakesTheFirstActiveCameraAndLightAndTheShownMeshes) {
    qb::Engine e;
    qb::GameObject& off = e.createObject("OffCamera");
    off.add<qb::Camera>().fieldOfView = 20;
    // This camera was created first, so a search that overlooked the active flag would pick it and
    // the camera position below would not match.
    off.setActive(false);
    qb::GameObject& cam = e.createObject("Camera");
    cam.transform().setPosition({0, 5, -10});
    cam.add<qb::Camera>();
    qb::GameObject& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({90, 0, 0});   // straight down
    sun.add<qb::Light>().intensity = 0.5f;

    auto& shown = mesh(e, "Shown", {1, 0, 0});
    shown.material().setColor("_Color", {1, 0, 0, 0.3f});   // opaque: alpha ignored
    shown.material().setTexture("_MainTex", "checker");
    auto& glass = mesh(e, "Glass", {2, 0, 0});
    glass.material().transparent = true;
    glass.material().setColor("_Color", {0, 0, 1, 0.3f});
    glass.material().setTexture("_MainTex", "checker");
    mesh(e, "Invisible", {3, 0, 0}).visible = false;
    mesh(e, "Disabled", {4, 0, 0}).setEnabled(false);
    // A transparent mesh with alpha 0 is dropped altogether, while Glass at alpha 0.3 stays.
    auto& clear = mesh(e, "FullyClear", {5, 0, 0});
    clear.material().transparent = true;
    clear.material().setColor("_Color", {1, 1, 1, 0});

    const qb::SceneView v = qb::collectScene(e, 0.5f);
    ASSERT_TRUE(v.hasCamera);
    EXPECT_EQ(v.cameraPosition, glm::vec3(0, 5, -10));
    ASSERT_TRUE(v.hasLight);
    // The light's direction is the way it travels: forward (0, 0, 1) pitched by 90 degrees becomes
    // (0, -1, 0). Its intensity of 0.5 is already multiplied into the colour.
    EXPECT_NEAR(v.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_NEAR(v.lightColor.r, 0.5f, 1e-5f);
    // Five meshes go in and two come out. The opaque one is first both by creation and by
    // transparency, so this test does not tell which of the two sets the order.
    ASSERT_EQ(v.items.size(), 2u);
    EXPECT_EQ(v.items[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(v.items[0].transparent);
    EXPECT_TRUE(v.items[1].transparent);
    EXPECT_FLOAT_EQ(v.items[1].color.a, 0.3f);
    EXPECT_FALSE(v.items[1].castsShadow);
    // Both materials name the same texture, so it is listed once and both items hold index 0 into
    // that list.
    ASSERT_EQ(v.textures, std::vector<std::string>{"checker"});
    EXPECT_EQ(v.items[0].texture, 0);
    EXPECT_EQ(v.items[1].texture, 0);

    // The camera looks along +Z with +X on the right: a point ahead and to the right of it
    // projects into the right half, in front.
    const glm::vec4 c = v.projection * v.view * glm::vec4(3, 5, 0, 1);
    // Seen from the camera at (0, 5, -10), the point (3, 5, 0) is 3 to the right and 10 ahead. A
    // positive w puts it in front, and a mirrored view would make x / w negative.
    EXPECT_GT(c.w, 0.0f);
    EXPECT_GT(c.x / c.w, 0.0f);
}

TEST(SceneView, MeshesScaleByTheirSizeAndCapsulesKeepTheirProportions) {
    qb::Engine e;
    e.createObject("Camera").add<qb::Camera>();
    qb::GameObject& agent = e.createObject("Agent");
    agent.transform().setLocalScale({2, 2, 2});
    auto& body = mesh(e, "Body", {0, 0, 0}, &agent);
    body.shape = qb::MeshShape::Capsule;
    body.size = {0.5f, 1.0f, 0.5f};
    body.offset = {0, 0.5f, 0};
    const qb::SceneView v = qb::collectScene(e, 1.0f);
    ASSERT_EQ(v.items.size(), 1u);
    const qb::DrawItem& d = v.items[0];
    // Size times the parent's scale: (0.5, 1, 0.5) * 2 = (1, 2, 1). The capsule's aspect is height
    // over width, 2 / 1.
    EXPECT_EQ(d.worldSize, glm::vec3(1, 2, 1));
    EXPECT_FLOAT_EQ(d.mesh.aspect, 2.0f);
    // The offset is in the object's own units (scaled with it).
    EXPECT_NEAR(d.centre.y, 1.0f, 1e-5f);
    // Column 1 of the matrix is the mesh's Y axis. Its length equals the world height of 2, so
    // size and scale are both in the matrix already.
    EXPECT_NEAR(glm::length(glm::vec3(d.model[1])), 2.0f, 1e-5f);
}

TEST(SceneView, AnimatorFlagsPoseEverythingBelowTheirObject) {
    const struct {
        const char* flag;
        float minY, maxY;   // the body's height range over one second of animation
    } rows[] = {{"Win", 0.0f, 0.35f}, {"Swim", -0.3f, -0.2f}, {"Walk", 0.0f, 0.07f}, {"", 0.0f, 0.0f}};
    for (const auto& r : rows) {
        // A fresh engine for each row keeps one row's flag from posing the next. The last row sets
        // no flag and expects the body to stay at height 0.
        qb::Engine e;
        e.createObject("Camera").add<qb::Camera>();
        qb::GameObject& ch = e.createObject("Character");
        auto& anim = ch.add<qb::Animator>();
        game::nameCharacterPoses(anim);
        if (*r.flag) anim.setBool(r.flag, true);
        mesh(e, "Body", {0, 0, 0}, &ch);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 60; ++i) {
            // The clock is set by hand instead of running frames, so the samples fall at exactly 0
            // to 59/60 of a second.
            anim.clock = i / 60.0f;
            const float y = qb::collectScene(e, 1.0f).items[0].centre.y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        EXPECT_NEAR(lo, r.minY, 0.02f) << r.flag;
        EXPECT_NEAR(hi, r.maxY, 0.02f) << r.flag;
    }
}

TEST(ShadowMap, TheLightSeesEverythingTheCameraSees) {
    qb::Engine e;
    qb::GameObject& cam = e.createObject("Camera");
    // From 14 up, pitched down by 50 degrees, the view's middle meets the ground 14 / tan(50°),
    // about 11.7, ahead: near z = -0.3, among the walls.
    cam.transform().setPosition({0, 14, -12});
    cam.transform().setLocalEulerAngles({50, 0, 0});
    cam.add<qb::Camera>().fieldOfView = 60;
    qb::GameObject& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.add<qb::Light>();
    mesh(e, "Ground", {0, 0, 0}).size = {40, 1, 40};
    // This reaches the ground as the newest object, so it must stay before the loop that adds the
    // walls.
    e.objects().back()->get<qb::MeshRenderer>()->shape = qb::MeshShape::Plane;
    // Six columns at x = -15 to 15 and, by integer division, five rows at z = -14 to 14.
    for (int i = 0; i < 30; ++i) mesh(e, "Wall", {float(i % 6) * 6 - 15, 1, float(i / 6) * 7 - 14}).size = {3, 2, 0.4f};

    const qb::SceneView v = qb::collectScene(e, 540.0f / 960.0f);
    const glm::mat4 light = qb::ShadowMap::fit(v, 1024);
    const glm::mat4 camera = v.projection * v.view;
    int seen = 0;
    for (const qb::DrawItem& d : v.items) {
        if (d.mesh.shape == qb::MeshShape::Plane) continue;
        const glm::vec4 c = camera * glm::vec4(d.centre, 1);
        // The w test comes first: it keeps points behind the camera, and a division by zero, out
        // of the two tests after it.
        if (c.w <= 0 || std::abs(c.x / c.w) > 1 || std::abs(c.y / c.w) > 1) continue;
        ++seen;
        const glm::vec4 l = light * glm::vec4(d.centre, 1);
        // There is no division by w here, which is right as long as the light's matrix is
        // orthographic and leaves w at 1.
        EXPECT_LE(std::abs(l.x), 1.0f);
        EXPECT_LE(std::abs(l.y), 1.0f);
        EXPECT_LE(std::abs(l.z), 1.0f);
    }
    // Without this the test would also pass if no wall were in view and nothing had been compared.
    EXPECT_GT(seen, 5);
    // Nearer the sun means smaller depth.
    const glm::vec3 p(0, 0, 0);
    const float zNear = (light * glm::vec4(p - v.lightDirection, 1)).z;
    const float zFar = (light * glm::vec4(p + v.lightDirection, 1)).z;
    EXPECT_LT(zNear, zFar);
}

}  // namespace
