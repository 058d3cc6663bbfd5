#pragma once
// Reading what a render test drew: the share of a rectangle's pixels that pass a test, and a
// plain UI panel to draw.
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/ui/UI.h"

namespace rendertest {

// Share of the pixels of `rect` (pixels: x, y from the bottom left, width, height) that pass
// `test`, given the colour as 0..1 (glm::vec4) or as bytes (int r, g, b). Pixels outside the
// image do not count.
template <class Test>
double shareOf(const qb::Image& image, glm::vec4 rect, Test test) {
    int hits = 0, all = 0;
    for (int y = int(rect.y); y < int(rect.y + rect.w); ++y)
        for (int x = int(rect.x); x < int(rect.x + rect.z); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const uint8_t* p = &image.rgba[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4];
            if constexpr (std::is_invocable_v<Test, glm::vec4>)
                hits += test(glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f);
            else
                hits += test(p[0], p[1], p[2]);
            ++all;
        }
    return all ? double(hits) / all : 0.0;
}

// A plain coloured panel of `size` reference units at `pos` from its parent's middle.
inline qb::UIImage& uiPanel(qb::Engine& e, qb::GameObject* parent, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
    auto& o = e.createObject("Panel", parent);
    auto& r = o.add<qb::UIRect>();
    r.anchoredPosition = pos;
    r.size = size;
    auto& img = o.add<qb::UIImage>();
    img.color = colour;
    return img;
}

}  // namespace rendertest
