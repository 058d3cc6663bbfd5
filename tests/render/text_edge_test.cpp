// A text's dark edge baked into its image: laid over a background, the one image must look as
// the copies of the text drawn under it, then the text, did.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/TextEdge.h"

namespace {

// A 5 x 4 "text": one fully inked pixel and one half-inked one beside it.
constexpr int kW = 5, kH = 4;
std::vector<uint8_t> smallText() {
    std::vector<uint8_t> rgba(kW * kH * 4, 255);
    for (int i = 0; i < kW * kH; ++i) rgba[i * 4 + 3] = 0;
    rgba[(1 * kW + 2) * 4 + 3] = 255;
    rgba[(1 * kW + 3) * 4 + 3] = 128;
    return rgba;
}

float inkAt(const std::vector<uint8_t>& rgba, int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return 0.0f;
    return rgba[(y * kW + x) * 4 + 3] / 255.0f;
}

glm::vec3 over(glm::vec3 under, glm::vec3 colour, float alpha) { return under * (1.0f - alpha) + colour * alpha; }

struct Copy {
    int right, down;
};

// The edge as copies of the text blended one after another under it, then the text: the way
// it was drawn before it was baked, on a grey background, at padded pixel (x, y).
glm::vec3 drawnWithCopies(const std::vector<uint8_t>& text, int pad, const std::vector<Copy>& copies, glm::vec3 colour,
                          float alpha, int x, int y) {
    glm::vec3 c(0.5f);
    for (const Copy& k : copies) c = over(c, colour, alpha * inkAt(text, x - pad - k.right, y - pad - k.down));
    return over(c, glm::vec3(1.0f), inkAt(text, x - pad, y - pad));
}

glm::vec3 drawnBaked(const qb::EdgedText& e, int x, int y) {
    const int w = kW + 2 * e.pad;
    const uint8_t* p = &e.rgba[(y * w + x) * 4];
    return over(glm::vec3(0.5f), glm::vec3(p[0], p[1], p[2]) / 255.0f, p[3] / 255.0f);
}

TEST(TextEdge, TheBakedOutlineAndDropLookAsTheCopiesUnderTheTextDid) {
    const std::vector<uint8_t> text = smallText();
    const glm::vec3 dark(0.05f, 0.06f, 0.12f);
    // At 44 pixels the outline is 2 pixels wide, a pixel lower than even; the drop 2 below.
    const std::vector<Copy> ring{{-2, 1}, {2, 1}, {0, 3}, {0, -1}, {-1, 2}, {1, 2}, {-1, 0}, {1, 0}};
    const struct {
        qb::TextEdge edge;
        std::vector<Copy> copies;
        glm::vec3 colour;
        float alpha;
        int pad;
    } cases[] = {{qb::TextEdge::Outline, ring, dark, 0.75f, 3}, {qb::TextEdge::Drop, {{0, 2}}, glm::vec3(0.0f), 0.3f, 2}};
    for (const auto& c : cases) {
        const qb::EdgedText e = qb::bakeEdge(text, kW, kH, 44, c.edge);
        ASSERT_EQ(e.pad, c.pad);
        ASSERT_EQ(e.rgba.size(), static_cast<size_t>((kW + 2 * c.pad) * (kH + 2 * c.pad) * 4));
        int edged = 0;
        for (int y = 0; y < kH + 2 * c.pad; ++y)
            for (int x = 0; x < kW + 2 * c.pad; ++x) {
                const glm::vec3 want = drawnWithCopies(text, c.pad, c.copies, c.colour, c.alpha, x, y);
                const glm::vec3 got = drawnBaked(e, x, y);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1.5f / 255.0f) << "pixel " << x << ", " << y;
                edged += glm::length(want - glm::vec3(0.5f)) > 0.01f && inkAt(text, x - c.pad, y - c.pad) == 0.0f;
            }
        EXPECT_GT(edged, 0);   // the edge shows where the text has no ink
    }
}

TEST(TextEdge, NoEdgeLeavesTheTextAsItIs) {
    const std::vector<uint8_t> text = smallText();
    const qb::EdgedText e = qb::bakeEdge(text, kW, kH, 44, qb::TextEdge::None);
    EXPECT_EQ(e.pad, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) EXPECT_NEAR(e.rgba[(y * kW + x) * 4 + 3] / 255.0f, inkAt(text, x, y), 1.0f / 255.0f);
}

}  // namespace
