// The real renderer on a real GL (Mesa under Xvfb): a tiny scene and a label drawn offscreen
// and read back. No pixel-exact comparisons: colours by which primary dominates, places by
// projecting the scene's own points, text by where its pixels fall.
#include <gtest/gtest.h>

#include <set>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "platform/input/Screen.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/ui/UILayout.h"

namespace rendertest {

glm::ivec2 pixelOf(qb::Engine& e, glm::vec3 world, int w, int h) {
    const qb::SceneView v = qb::collectScene(e, float(w) / float(h));
    const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {int((ndc.x * 0.5f + 0.5f) * w), int((0.5f - ndc.y * 0.5f) * h)};
}

// Set QB_RENDER_TEST_SHOTS to a folder to keep the test's screenshots for a look.
void keep(const qb::Image& shot, const char* name) {
    if (const char* dir = std::getenv("QB_RENDER_TEST_SHOTS")) qb::writePng(std::string(dir) + "/" + name + ".png", shot);
}

namespace {

constexpr int kW = 270, kH = 480;

class RenderScene : public GlTest {};

TEST_F(RenderScene, DrawsTheBoxesOnTheGroundAndTheLabelInItsRectangle) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    TinyScene s = buildTinyScene(engine);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    ASSERT_TRUE(renderer.ready()) << renderer.problem();
    engine.frame(1.0 / 60);
    std::string error;
    const qb::Image shot = renderer.capture(kW, kH, &error);
    ASSERT_FALSE(shot.empty()) << error;
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    keep(shot, "tiny_scene");

    // Not blank: many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            const uint8_t* p = shot.at(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    EXPECT_GT(colours.size(), 20u);

    // Each box's colour where its top face is, the ground's beside them, the sky above it all.
    const glm::ivec2 red = pixelOf(engine, {-2.5f, 2.0f, 0.0f}, kW, kH);
    const glm::ivec2 blue = pixelOf(engine, {2.5f, 2.0f, 0.0f}, kW, kH);
    const glm::ivec2 ground = pixelOf(engine, {0.0f, 0.0f, -4.0f}, kW, kH);
    EXPECT_LT(red.x, blue.x);
    EXPECT_TRUE(reddish(shot.get(red.x, red.y))) << red.x << "," << red.y;
    EXPECT_TRUE(bluish(shot.get(blue.x, blue.y))) << blue.x << "," << blue.y;
    EXPECT_TRUE(greenish(shot.get(ground.x, ground.y))) << ground.x << "," << ground.y;

    // The label: its pixels inside its rectangle only, and enough of them to be text.
    const glm::vec4 r = qb::uiRectOf(*s.label, kW, kH);   // origin bottom left
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!magentaish(shot.get(x, y))) continue;
            const float fy = float(kH - 1 - y) + 0.5f, fx = x + 0.5f;
            const bool in = fx >= r.x - 1 && fx <= r.x + r.z + 1 && fy >= r.y - 1 && fy <= r.y + r.w + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderScene, HidingAMeshOrTheCameraRemovesItFromTheFrame) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    TinyScene s = buildTinyScene(engine);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    engine.frame(1.0 / 60);
    const glm::ivec2 red = pixelOf(engine, {-2.5f, 2.0f, 0.0f}, kW, kH);
    s.redBox->get<qb::MeshRenderer>()->visible = false;
    s.blueBox->setActive(false);
    qb::Image shot = renderer.capture(kW, kH);
    keep(shot, "tiny_scene_hidden");
    EXPECT_FALSE(reddish(shot.get(red.x, red.y)));
    const glm::ivec2 blue = pixelOf(engine, {2.5f, 2.0f, 0.0f}, kW, kH);
    int bluePixels = 0, redPixels = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) redPixels += reddish(shot.get(x, y));
    for (int y = blue.y - 10; y <= blue.y + 10; ++y)
        for (int x = blue.x - 10; x <= blue.x + 10; ++x)
            if (x >= 0 && y >= 0 && x < kW && y < kH) bluePixels += bluish(shot.get(x, y));
    EXPECT_EQ(redPixels, 0);
    EXPECT_EQ(bluePixels, 0);

    // No camera: no scene, the UI still draws.
    s.camera->setActive(false);
    shot = renderer.capture(kW, kH);
    int green = 0, magenta = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            green += greenish(shot.get(x, y));
            magenta += magentaish(shot.get(x, y));
        }
    EXPECT_EQ(green, 0);
    EXPECT_GT(magenta, 20);
}

}  // namespace
}  // namespace rendertest
