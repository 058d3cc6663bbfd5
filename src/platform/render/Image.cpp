/*
 * Converts single pixels between 0..1 floats and bytes; x and y must lie inside the image.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace qb {

void Image::set(int x, int y, glm::vec4 c) {
    uint8_t* p = at(x, y);
    // 0.5 gives 127.5, stored as 128.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

glm::vec4 Image::get(int x, int y) const {
    const uint8_t* p = at(x, y);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace qb
