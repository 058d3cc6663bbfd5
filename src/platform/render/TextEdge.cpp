#include "platform/render/TextEdge.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace qb {
namespace {

struct Copy {
    int dx, dy;   // pixels, right and down
};

// Where the copies under the text sit and how they look, for a text of `pixelSize`.
struct EdgeLook {
    std::vector<Copy> copies;
    glm::vec3 colour{0.0f};
    float alpha = 0.0f;   // of each copy
};

EdgeLook lookOf(TextEdge edge, int pixelSize) {
    EdgeLook look;
    if (edge == TextEdge::Outline) {
        // Eight copies round the text, a pixel lower than even: it reads on any ground.
        const float d = std::max(2.0f, std::round(static_cast<float>(pixelSize) / 22.0f));
        for (const glm::vec2 o : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1),
                                  glm::vec2(-0.7f, -0.7f), glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, 0.7f),
                                  glm::vec2(0.7f, 0.7f)})
            look.copies.push_back({static_cast<int>(std::round(o.x * d)), 1 - static_cast<int>(std::round(o.y * d))});
        look.colour = {0.05f, 0.06f, 0.12f};
        look.alpha = 0.75f;
    } else if (edge == TextEdge::Drop) {
        const float drop = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 18.0f));
        look.copies.push_back({0, static_cast<int>(drop)});
        look.alpha = 0.3f;
    }
    return look;
}

}  // namespace

EdgedText bakeEdge(const std::vector<uint8_t>& rgba, int width, int height, int pixelSize, TextEdge edge) {
    const EdgeLook look = lookOf(edge, pixelSize);
    EdgedText out;
    for (const Copy& c : look.copies) out.pad = std::max({out.pad, std::abs(c.dx), std::abs(c.dy)});
    const int w = width + 2 * out.pad, h = height + 2 * out.pad;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    auto ink = [&](int x, int y) {   // coverage of the text at a pixel of the padded image
        x -= out.pad;
        y -= out.pad;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The copies laid over each other, then the text over them, as one pixel.
            float clear = 1.0f;
            for (const Copy& c : look.copies) clear *= 1.0f - look.alpha * ink(x - c.dx, y - c.dy);
            const float under = 1.0f - clear, over = ink(x, y);
            const float alpha = over + under * (1.0f - over);
            const glm::vec3 colour = alpha > 0.0f ? (glm::vec3(over) + look.colour * (under * (1.0f - over))) / alpha : glm::vec3(1.0f);
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(colour[k], 0.0f, 1.0f) * 255.0f));
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    return out;
}

}  // namespace qb
