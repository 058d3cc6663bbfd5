// Inset views on the real renderer: a figure on a stage kept out of the world draws inside its
// UI rectangle only, over the UI beneath it and under the UI above it, lit (its sunny side
// brighter than its shaded one), never in the world's own view, and a turn of the figure
// shows.
#include <gtest/gtest.h>

#include <cmath>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "ShotPixels.h"
#include "platform/render/Figure.h"
#include "platform/render/InsetView.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UILayout.h"

namespace rendertest {
namespace {

constexpr int kW = 270, kH = 480;

class InsetViewTest : public GlTest {};

// The figure's yellow, lit or shaded; nothing else in these scenes is.
bool yellowish(glm::vec4 c) { return c.r > c.b + 0.3f && c.g > c.b + 0.25f; }

glm::vec4 at(const qb::Image& shot, float x, float y) { return shot.get(int(x), kH - 1 - int(y)); }

struct Stage {
    qb::GameObject* figure = nullptr;
    qb::UIImage* holder = nullptr;
    qb::UIImage* above = nullptr;
};

// A grey holder right of the middle, above it, with a yellow figure in its inset view, and a green strip over
// the holder's bottom (drawn after the inset, so over it).
Stage buildStage(qb::Engine& e) {
    Stage s;
    auto& stage = e.createObject("Stage");
    stage.setActive(false);
    s.figure = &e.createObject("Figure", &stage);
    auto& body = addMesh(*s.figure, qb::MeshShape::Capsule, {0.8f, 1.8f, 0.8f}, {0.95f, 0.85f, 0.1f, 1});
    body.offset = {0, 0.9f, 0};
    s.figure->add<qb::Figure>();
    s.holder = &uiPanel(e, nullptr, {270, 480}, {500, 900}, {0.5f, 0.5f, 0.5f, 1});
    auto& inset = s.holder->gameObject().add<qb::InsetView>();
    inset.stage = &stage;
    inset.eye = {0, 1.2f, -5};
    inset.target = {0, 0.9f, 0};
    inset.fieldOfView = 25;
    inset.lightDirection = {1, -0.5f, 0.3f};   // from the left of the picture
    s.above = &uiPanel(e, &s.holder->gameObject(), {0, -350}, {500, 200}, {0.1f, 0.8f, 0.2f, 1});
    return s;
}

TEST_F(InsetViewTest, TheFigureDrawsInsideItsRectangleBetweenTheUiBeneathAndAbove) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    buildTinyScene(engine);   // a world of its own: ground, two boxes, a camera
    Stage s = buildStage(engine);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    const qb::Image shot = renderer.capture(kW, kH);
    ASSERT_FALSE(shot.empty()) << renderer.problem();

    const glm::vec4 r = qb::uiRectOf(s.holder->gameObject(), kW, kH);
    const glm::vec4 strip = qb::uiRectOf(s.above->gameObject(), kW, kH);
    const glm::vec4 middle{r.x, strip.y + strip.w, r.z, r.w - strip.w - (strip.y - r.y)};
    EXPECT_GT(shareOf(shot, middle, yellowish), 0.05) << "the figure shows in the holder";
    EXPECT_GT(shareOf(shot, middle, [](glm::vec4 c) { return std::abs(c.r - 0.5f) < 0.03f && std::abs(c.g - 0.5f) < 0.03f; }),
              0.3) << "the holder's own grey round it";
    EXPECT_GT(shareOf(shot, strip, greenish), 0.97) << "the UI above the inset covers it";
    // Outside the holder: the world as its camera sees it, without the stage's figure (which
    // stands at the world's origin, in the middle of the world's view).
    EXPECT_EQ(shareOf(shot, {0, 0, r.x, kH}, yellowish), 0.0);
    EXPECT_EQ(shareOf(shot, {0, 0, kW, r.y}, yellowish), 0.0);
    const glm::ivec2 origin = pixelOf(engine, {0, 0.9f, 0}, kW, kH);
    EXPECT_LT(float(origin.x), r.x) << "the origin is in sight, outside the holder";
    EXPECT_TRUE(greenish(shot.get(origin.x, origin.y))) << "the world's ground where the stage stands";

    // Lit: the side towards the light brighter than the far side.
    auto brightness = [&](float fx) {
        float best = 0;
        for (int y = int(middle.y); y < int(middle.y + middle.w); ++y) {
            const glm::vec4 c = at(shot, r.x + r.z * fx, float(y));
            if (yellowish(c)) best = std::max(best, c.r + c.g);
        }
        return best;
    };
    EXPECT_GT(brightness(0.43f), brightness(0.57f) + 0.05f);
}

TEST_F(InsetViewTest, ATurnOfTheFigureShowsAndAStageWithoutFiguresDrawsNothing) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    Stage s = buildStage(engine);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    const qb::Image facing = renderer.capture(kW, kH);
    s.figure->transform().setLocalEulerAngles({0, 90, 0});
    const qb::Image side = renderer.capture(kW, kH);
    ASSERT_FALSE(facing.empty());
    ASSERT_EQ(facing.rgba.size(), side.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < facing.rgba.size(); i += 4)
        differ += facing.rgba[i] != side.rgba[i] || facing.rgba[i + 1] != side.rgba[i + 1];
    EXPECT_GT(differ, 200u) << "its eyes went round to the side";

    s.figure->get<qb::MeshRenderer>()->visible = false;
    const qb::Image empty = renderer.capture(kW, kH);
    const glm::vec4 r = qb::uiRectOf(s.holder->gameObject(), kW, kH);
    EXPECT_EQ(shareOf(empty, r, yellowish), 0.0);
}

}  // namespace
}  // namespace rendertest
