// UI and effects on the real renderer: filled bars draw their fill, rounded panels their
// corners, a held button looks pressed, confetti shows while it flies; a screenshot too large
// for the GL says so.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "ShotPixels.h"
#include "platform/components/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UILayout.h"

namespace rendertest {
namespace {

constexpr int kW = 270, kH = 480;

class RenderUI : public GlTest {};

qb::UIImage& panel(qb::Engine& e, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
    return uiPanel(e, nullptr, pos, size, colour);
}

// Pixel (x from the left, y from the bottom, as UI rectangles count).
glm::vec4 at(const qb::Image& shot, float x, float y) { return shot.get(int(x), kH - 1 - int(y)); }

TEST_F(RenderUI, FilledBarsRoundedPanelsAndPressedButtons) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    qb::UIImage& bar = panel(engine, {0, 600}, {800, 100}, {0.1f, 0.8f, 0.2f, 1});
    bar.filled = true;
    bar.fillAmount = 0.5f;
    qb::UIImage& round = panel(engine, {0, 0}, {600, 600}, {0.9f, 0.2f, 0.2f, 1});
    round.cornerRadius = 200;
    qb::UIImage& up = panel(engine, {-250, -600}, {300, 200}, {0.2f, 0.4f, 1.0f, 1});
    qb::UIImage& held = panel(engine, {250, -600}, {300, 200}, {0.2f, 0.4f, 1.0f, 1});
    held.gameObject().add<qb::Button>().pressedLook = true;
    up.gameObject().add<qb::Button>();

    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    const qb::Image shot = renderer.capture(kW, kH);
    ASSERT_FALSE(shot.empty());

    const glm::vec4 b = qb::uiRectOf(bar.gameObject(), kW, kH);
    EXPECT_TRUE(greenish(at(shot, b.x + b.z * 0.25f, b.y + b.w * 0.5f)));
    EXPECT_FALSE(greenish(at(shot, b.x + b.z * 0.75f, b.y + b.w * 0.5f)));

    const glm::vec4 r = qb::uiRectOf(round.gameObject(), kW, kH);
    EXPECT_TRUE(reddish(at(shot, r.x + r.z * 0.5f, r.y + r.w * 0.5f)));
    EXPECT_TRUE(reddish(at(shot, r.x + 3, r.y + r.w * 0.5f)));   // the middle of an edge is in
    EXPECT_FALSE(reddish(at(shot, r.x + 2, r.y + 2)));          // the corner is cut

    const glm::vec4 u = qb::uiRectOf(up.gameObject(), kW, kH), h = qb::uiRectOf(held.gameObject(), kW, kH);
    const glm::vec4 upColour = at(shot, u.x + u.z / 2, u.y + u.w / 2), heldColour = at(shot, h.x + h.z / 2, h.y + h.w / 2);
    EXPECT_LT(heldColour.b, upColour.b - 0.05f);   // darker
    EXPECT_TRUE(bluish(at(shot, u.x + 1, u.y + u.w / 2)));
    EXPECT_FALSE(bluish(at(shot, h.x + 1, h.y + h.w / 2)));   // smaller: its edge moved in
}

TEST_F(RenderUI, ConfettiShowsWhileItFliesAndNotAfterAClearingStop) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    buildTinyScene(engine);
    auto& fx = engine.createObject("Confetti").add<qb::ParticleEffect>();
    fx.style = qb::ParticleEffect::Style::Confetti;
    fx.gameObject().transform().setPosition({0, 1, 2});
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    // Pieces are the palette's pure colours; count the pixels that are neither scene nor sky.
    auto pieces = [&] {
        const qb::Image shot = renderer.capture(kW, kH);
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const glm::vec4 c = shot.get(x, y);
                n += (c.r > 0.9f && c.g > 0.7f && c.b < 0.3f) || (c.r > 0.9f && c.g < 0.6f && c.b > 0.6f);   // yellow, pink
            }
        return n;
    };
    const int before = pieces();
    fx.play();
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_GT(pieces(), before + 20);
    fx.stop(true);
    EXPECT_LE(pieces(), before);
}

TEST_F(RenderUI, AScreenshotTooLargeForTheGlSaysSo) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    std::string error;
    EXPECT_TRUE(renderer.capture(100000, 10, &error).empty());
    EXPECT_NE(error.find("cannot be drawn"), std::string::npos) << error;
    EXPECT_TRUE(renderer.capture(0, 10, &error).empty());
}

}  // namespace
}  // namespace rendertest
