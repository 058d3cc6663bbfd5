// A text is drawn exactly where its measurement says (what the driver's UI dump reports):
// wrapped, drawn smaller to fit or as authored, the lit pixels of the real frame lie in the
// measured inked rectangle and reach its edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "GlFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRaster.h"
#include "platform/render/UITextPlace.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace rendertest {
namespace {

constexpr int kW = 540, kH = 960;

class UITextPlace : public GlTest {};

TEST_F(UITextPlace, TheLitPixelsAreTheMeasuredInk) {
    QB_REQUIRE_GL();
    const struct {
        const char* text;
        float fontSize;
        glm::vec2 size;
    } rows[] = {
        {"VIBRATION", 46, {600, 120}},                      // as authored
        {"UHHHHHHH...YOU ARE CAUGHT ..!", 72, {800, 240}},  // wrapped onto two lines
        {"LEVEL COMPLETE!", 120, {500, 100}},               // drawn smaller until it fits
    };
    for (const auto& row : rows) {
        qb::Engine engine;
        auto& plate = engine.createObject("Plate");
        plate.add<qb::UIRect>().size = {1000, 1000};
        plate.add<qb::UIImage>().color = {0, 0, 0, 1};
        auto& label = engine.createObject("Label", &plate);
        auto& r = label.add<qb::UIRect>();
        r.size = row.size;
        auto& t = label.add<qb::UIText>();
        t.text = row.text;
        t.fontSize = row.fontSize;
        t.bold = true;

        qb::TextRaster raster;
        const auto elements = qb::layoutUI(engine, kW, kH);
        const auto it = std::find_if(elements.begin(), elements.end(), [](const qb::UIElement& e) { return e.text; });
        ASSERT_NE(it, elements.end());
        const auto placed = qb::placeText(*it, [&](int px, int wrap, qb::TextAlign a) {
            return raster.measure(t.text, px, t.bold, wrap, a);
        });
        ASSERT_TRUE(placed) << row.text;

        auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
        const qb::Image shot = renderer.capture(kW, kH);
        ASSERT_FALSE(shot.empty());
        // The lit pixels' bounds, x from the left and y from the bottom like UI rectangles.
        int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (shot.get(x, kH - 1 - y).g > 0.25f) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << row.text << ": nothing drawn";
        const glm::vec4 ink = placed->ink;
        EXPECT_NEAR(x0, ink.x, 2) << row.text;
        EXPECT_NEAR(y0, ink.y, 2) << row.text;
        EXPECT_NEAR(x1 + 1, ink.x + ink.z, 2) << row.text;
        EXPECT_NEAR(y1 + 1, ink.y + ink.w, 2) << row.text;
        EXPECT_LE(ink.z, it->rect.z + 0.5f) << row.text << ": fits its rectangle's width";
        EXPECT_LE(ink.w, it->rect.w + 0.5f) << row.text << ": and its height";
    }
}

}  // namespace
}  // namespace rendertest
