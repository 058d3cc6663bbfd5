// Shadows on the floor: where the framebuffer has a stencil buffer, the casters are laid flat
// on the floor along the light instead of the floor reading the shadow map under every pixel.
// The picture must be the one the map gives: as dark in shade, as bright in the sun, and where
// two shadows overlap, shaded once.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "platform/render/Gl.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"

namespace rendertest {

void keep(const qb::Image& shot, const char* name);

namespace {

constexpr int kW = 270, kH = 480;

// The same frame drawn into a target with colour and depth but no stencil: the floor then
// reads the map.
qb::Image drawnWithTheMap(qb::Renderer& r) {
    qb::OffscreenTarget target(false);
    EXPECT_TRUE(target.resize(kW, kH));
    r.drawFrame(kW, kH);
    qb::Image out = target.read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return out;
}

class FloorShadows : public GlTest {};

TEST_F(FloorShadows, LaidOnTheFloorTheyShadeItAsTheMapDoesAndOverlapsOnce) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    TinyScene s = buildTinyScene(engine);
    // The sun behind the scene, so that shadows fall towards the camera; two pillars, the
    // second standing in the first's shadow, so that beyond it both shadows fall on the same
    // ground.
    for (qb::Light* sun : engine.findComponents<qb::Light>()) sun->gameObject().transform().setLocalEulerAngles({55, 200, 0});
    const qb::SceneView first = qb::collectScene(engine, float(kW) / float(kH));
    const glm::vec3 light = first.lightDirection;
    const glm::vec2 along = glm::normalize(glm::vec2(light.x, light.z));
    const float reach = 3.0f * glm::length(glm::vec2(light.x, light.z)) / -light.y;   // a 3 m pillar's shadow
    const glm::vec2 a(0.0f, 1.0f), b = a + along * (0.5f * reach);
    for (const glm::vec2 at : {a, b}) {
        auto& pillar = engine.createObject("Pillar");
        pillar.transform().setPosition({at.x, 1.5f, at.y});
        addMesh(pillar, qb::MeshShape::Box, {0.4f, 3.0f, 0.4f}, {0.9f, 0.85f, 0.8f, 1});
    }
    s.text->text = "";
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    ASSERT_TRUE(renderer.ready()) << renderer.problem();
    engine.frame(1.0 / 60);

    std::string error;
    const qb::Image laid = renderer.capture(kW, kH, &error);   // the capture target has a stencil buffer
    ASSERT_FALSE(laid.empty()) << error;
    const qb::Image mapped = drawnWithTheMap(renderer);
    keep(laid, "floor_shadow_laid");
    keep(mapped, "floor_shadow_map");

    auto ground = [&](glm::vec2 p) { return pixelOf(engine, {p.x, 0.0f, p.y}, kW, kH); };
    const struct {
        const char* where;
        glm::vec2 at;
        bool shaded;
    } points[] = {{"in the first pillar's shadow", a + along * (0.25f * reach), true},
                  {"in both shadows", a + along * (0.85f * reach), true},
                  {"in the sun, near the camera", {0.3f, -3.5f}, false},
                  {"in the sun, nearer still", {0.0f, -5.5f}, false}};
    const glm::vec4 sunny = mapped.get(ground(points[2].at).x, ground(points[2].at).y);
    for (const auto& p : points) {
        const glm::ivec2 px = ground(p.at);
        const glm::vec4 want = mapped.get(px.x, px.y), got = laid.get(px.x, px.y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 6.0f / 255.0f) << p.where << " at " << px.x << "," << px.y;
        if (p.shaded) {
            EXPECT_LT(got.g, sunny.g - 0.08f) << p.where;
        }
    }

    // Over the whole ground the two agree but for the shadows' edges (the map's are a texel soft).
    int differing = 0, counted = 0;
    for (int y = kH / 2; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2, ++counted) {
            const glm::vec4 d = laid.get(x, y) - mapped.get(x, y);
            differing += glm::max(glm::abs(d.r), glm::max(glm::abs(d.g), glm::abs(d.b))) > 12.0f / 255.0f;
        }
    EXPECT_LT(differing, counted / 50);
}

}  // namespace
}  // namespace rendertest
