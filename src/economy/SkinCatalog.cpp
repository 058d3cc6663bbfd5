/*
 * Turns a two-colour pattern into a square RGBA image in memory, and lists a skin table's texture
 * names in the table's order. For the centre of each pixel SkinPixels asks accentAt which of the
 * two colours applies, and byte converts that colour's channels to 8 bits. Nothing is kept between
 * calls, so the same pattern and size give the same image.
 */
#include "economy/SkinCatalog.h"

#include <algorithm>
#include <cmath>

namespace {

using Figure = SkinPattern::Figure;

// Whether the pixel at (u, v), both 0..1 across the image, shows the accent colour.
bool accentAt(const SkinPattern& p, float u, float v) {
    // A repeat count below 1 is treated as 1, so the image then holds one cell.
    const float n = static_cast<float>(std::max(1, p.repeats));
    const float x = u * n, y = v * n;
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    switch (p.figure) {
        case Figure::Plain: return false;
        case Figure::Stripes: return fx < 0.5f;
        case Figure::DiagonalStripes: {
            // Whole repeats across both axes keep the diagonal seamless.
            const float d = x + y;
            return d - std::floor(d) < 0.5f;
        }
        // With 4 repeats, u = 0.3 and v = 0.1 fall in column 1 and row 0; the sum is odd, so the
        // base colour shows.
        case Figure::Checks: return (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2 == 0;
        case Figure::Dots: {
            const float dx = fx - 0.5f, dy = fy - 0.5f;
            return dx * dx + dy * dy < 0.09f;   // radius 0.3 of a cell
        }
        case Figure::Zigzag: {
            const float tooth = std::abs(fx - 0.5f) * 2.0f;   // 0 in the middle of a cell, 1 at its edges
            const float band = fy - std::floor(fy);
            // The first line's centre moves from 0 to half a cell with the tooth, and the second
            // lies half a cell further on. In the middle of a cell the accent covers fy below 0.18
            // and fy between 0.32 and 0.68.
            return std::abs(band - 0.5f * tooth) < 0.18f || std::abs(band - 0.5f * tooth - 0.5f) < 0.18f;
        }
    }
    return false;
}

std::uint8_t byte(float channel) {
    // Clamping comes first so that a channel of 1.2 gives 255 instead of wrapping; 0.5 gives
    // 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::string> SkinTextureNames(const SkinTable& skins) {
    std::vector<std::string> names;
    for (const SkinEntry& s : skins) names.push_back(s.texture);
    return names;
}

SkinImage SkinPixels(const SkinPattern& pattern, int size) {
    SkinImage img;
    img.width = img.height = std::max(1, size);
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            const glm::vec4 c = accentAt(pattern, u, v) ? pattern.accent : pattern.base;
            std::uint8_t* px = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = byte(c.a);
        }
    return img;
}
