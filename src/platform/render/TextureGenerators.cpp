/*
 * Computes each image pixel by pixel from formulas. Surfaces go through paint(), which asks a
 * function for the colour at integer pixel coordinates. Most sprites go through sprite(), which
 * turns a signed distance (negative inside, in half-size units) into one pixel of soft edge, so
 * the shape helpers have to return distances at that scale. stockSprite() picks the shape by name
 * and builds the coloured or faded ones itself.
 */
#include "platform/render/TextureGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/Hash.h"

namespace qb::textures {
namespace {

constexpr float kPi = glm::pi<float>();

template <class F>
Image paint(int size, F colourAt) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.set(x, y, colourAt(x, y));
    return img;
}

// Signed distances, in sprite space (-1..1, y up).
float circle(glm::vec2 p, float r) { return glm::length(p) - r; }
// `half` includes the rounding: the box is shrunk by `round` and the distance then grown by it.
// With half 0.5 and round 0.1, the point (0.5, 0) gives q.x = 0.1 and a distance of 0, so it lies
// on the edge.
float box(glm::vec2 p, glm::vec2 half, float round = 0.0f) {
    const glm::vec2 q = glm::abs(p) - half + round;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// `width` is the radius of the stroke, half its thickness, and the ends come out round. The clamp
// keeps the nearest point between a and b, which must differ or the division is by zero.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}
// Keeps the smallest squared distance to an edge and flips the sign for each edge crossed at the
// point's height, so concave outlines and either winding work. The list must not be empty.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end is tested with >= and the other with <, so a vertex exactly at the point's
        // height is not counted for both of its edges.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float unite(float a, float b) { return std::min(a, b); }
// Inside the result means inside a and outside b.
float subtract(float a, float b) { return std::max(a, -b); }

// Even vertices lie on the outer radius, odd ones on the inner, starting straight up. Five points
// give ten vertices 36 degrees apart.
std::vector<glm::vec2> starPoints(int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * i / points;
        const float r = i % 2 ? inner : outer;
        v.push_back({r * std::sin(a), r * std::cos(a)});
    }
    return v;
}

float heart(glm::vec2 p) {
    // A heart of height ~1 standing on the origin, scaled to the sprite.
    const float k = 1.55f;
    // Puts the lower tip at (0, -0.78) of the sprite: there q is 0 and so is the distance.
    glm::vec2 q = (p + glm::vec2(0, 0.78f)) / k;
    q.x = std::abs(q.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    float d;
    // Above the line x + y = 1 the edge is the lobe's arc; below it, the nearer of the notch at
    // (0, 1) and the slanted side. Only the right half is described, since x was mirrored.
    if (q.y + q.x > 1.0f) d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    else
        d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
            (q.x - q.y > 0 ? 1.0f : -1.0f);
    // Undoes the division by k, without which the soft edge would be wider than a pixel.
    return d * k;
}

float gear(glm::vec2 p) {
    const float a = std::atan2(p.y, p.x);
    // The cosine peaks eight times a turn, and smoothstep flattens it into teeth: the radius is
    // 0.86 at angle 0 and 0.66 at 22.5 degrees.
    const float teeth = 0.5f + 0.5f * std::cos(a * 8.0f);
    const float outer = 0.66f + 0.2f * glm::smoothstep(0.35f, 0.65f, teeth);
    return subtract(glm::length(p) - outer, circle(p, 0.3f));
}

float speaker(glm::vec2 p) {
    const float body = polygon(p, {{-0.8f, -0.3f}, {-0.45f, -0.3f}, {0.05f, -0.7f}, {0.05f, 0.7f}, {-0.45f, 0.3f}, {-0.8f, 0.3f}});
    return body;
}
float waves(glm::vec2 p) {
    // 1e9 stands for "no shape here", which any real distance beats in a minimum.
    float d = 1e9f;
    for (float r : {0.42f, 0.72f}) {
        const glm::vec2 q = p - glm::vec2(0.05f, 0.0f);
        const float ring = std::abs(glm::length(q) - r) - 0.07f;
        // Keeps each ring only within 0.75 radians, about 43 degrees, either side of straight
        // right.
        const float wedge = std::abs(std::atan2(q.y, q.x)) > 0.75f ? 1e9f : ring;
        d = std::min(d, q.x > 0 ? wedge : 1e9f);
    }
    return d;
}

}  // namespace

Image solid(int size, glm::vec4 colour) {
    return paint(size, [&](int, int) { return colour; });
}

Image checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    // Both guards keep the divisor at 1 or more, even for zero cells or more cells than pixels.
    // With size 128 and 2 cells a cell is 64 pixels, so (70, 10) sums to 1 and takes b.
    const int cell = std::max(1, size / std::max(1, cells));
    return paint(size, [&](int x, int y) { return ((x / cell + y / cell) % 2) ? b : a; });
}

Image stripes(int size, int count, glm::vec4 a, glm::vec4 b, bool diagonal) {
    // A period is one stripe of a and one of b. Moving a whole image along x or y adds `count`
    // periods, so diagonal stripes meet at the borders too.
    const float period = float(size) / std::max(1, count);
    return paint(size, [&](int x, int y) {
        const float t = diagonal ? float(x + y) : float(x);
        return std::fmod(t, period) < period * 0.5f ? a : b;
    });
}

Image grid(int size, int cells, float lineFraction, glm::vec4 base, glm::vec4 line) {
    const float cell = float(size) / std::max(1, cells);
    // Lines run only along the left and top of a cell; the next cell, or the repeated image,
    // closes it. 128 pixels, one cell and 0.06 give 7.68, which covers pixels 0 to 7.
    const float w = std::max(1.0f, cell * lineFraction);
    return paint(size, [&](int x, int y) {
        return (std::fmod(float(x), cell) < w || std::fmod(float(y), cell) < w) ? line : base;
    });
}

Image dots(int size, int cells, float radiusFraction, glm::vec4 base, glm::vec4 dot) {
    const float cell = float(size) / std::max(1, cells);
    return paint(size, [&](int x, int y) {
        // Offset of the pixel's centre from the middle of its cell.
        const glm::vec2 c(std::fmod(x + 0.5f, cell) - cell * 0.5f, std::fmod(y + 0.5f, cell) - cell * 0.5f);
        const float t = glm::clamp(cell * radiusFraction - glm::length(c) + 0.5f, 0.0f, 1.0f);
        return glm::mix(base, dot, t);
    });
}

Image noise(int size, glm::vec4 base, float amount, uint32_t seed) {
    return paint(size, [&](int x, int y) {
        // The hash's low 16 bits become 0..1. One value shifts all three channels, so speckles
        // change brightness and not hue.
        const float n = float(hash(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ hash(seed)) & 0xFFFF) / 65535.0f;
        const glm::vec3 c = glm::vec3(base) + (n * 2.0f - 1.0f) * amount;
        return glm::vec4(c, base.a);
    });
}

Image bricks(int size, int rows, glm::vec4 brick, glm::vec4 mortar) {
    const int h = std::max(2, size / std::max(1, rows));
    // For 128 pixels and 4 rows, bricks are 64 by 32 with 3 pixels of mortar on their top and
    // left. Odd rows slide by half a brick, 32 pixels.
    const int w = h * 2;
    const int line = std::max(1, h / 10);
    return paint(size, [&](int x, int y) {
        const int row = y / h;
        const int xs = (x + (row % 2) * (w / 2)) % size;
        return (y % h < line || xs % w < line) ? mortar : brick;
    });
}

Image planks(int size, int count, glm::vec4 wood, glm::vec4 seam) {
    const int w = std::max(2, size / std::max(1, count));
    return paint(size, [&](int x, int y) {
        if (x % w < std::max(1, w / 16)) return seam;
        // Faint grain along the plank, different per plank.
        const float grain = 0.04f * std::sin(y * 0.15f + float(hash(uint32_t(x / w)) % 100));
        return glm::vec4(glm::vec3(wood) * (1.0f + grain), wood.a);
    });
}

Image gradient(int size, glm::vec4 top, glm::vec4 bottom) {
    // Sampled at row centres, so neither end colour is reached exactly: 64 rows run from 0.008 to
    // 0.992.
    return paint(size, [&](int, int y) { return glm::mix(top, bottom, (y + 0.5f) / size); });
}

// `name` must not be null. A name listed in TextureLibrary.cpp needs a branch here, or it yields
// an empty image.
Image stockSprite(const char* name, int size) {
    const std::string n = name;
    if (n == "circle") return sprite(size, [](glm::vec2 p) { return circle(p, 0.96f); });
    // The absolute value turns a disc into a band round its edge, here from radius 0.69 to 0.95.
    if (n == "ring") return sprite(size, [](glm::vec2 p) { return std::abs(circle(p, 0.82f)) - 0.13f; });
    if (n == "star") {
        const auto v = starPoints(5, 0.98f, 0.42f);
        // Lowers the star by 0.06, since its top point reaches 0.98 but its lowest ones only 0.79.
        return sprite(size, [&](glm::vec2 p) { return polygon(p + glm::vec2(0, 0.06f), v); });
    }
    if (n == "heart") return sprite(size, heart);
    if (n == "check")
        return sprite(size, [](glm::vec2 p) {
            return unite(segment(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.14f), segment(p, {-0.2f, -0.5f}, {0.75f, 0.55f}, 0.14f));
        });
    if (n == "cross")
        return sprite(size, [](glm::vec2 p) {
            return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f), segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
        });
    // Subtracting a constant from a distance grows the shape by that much and rounds its corners.
    if (n == "play") return sprite(size, [](glm::vec2 p) { return polygon(p, {{-0.55f, -0.75f}, {0.8f, 0.0f}, {-0.55f, 0.75f}}) - 0.04f; });
    if (n == "pause")
        return sprite(size, [](glm::vec2 p) {
            return unite(box(p - glm::vec2(-0.35f, 0), {0.17f, 0.7f}, 0.06f), box(p - glm::vec2(0.35f, 0), {0.17f, 0.7f}, 0.06f));
        });
    if (n == "lock")
        return sprite(size, [](glm::vec2 p) {
            const float body = box(p - glm::vec2(0, -0.32f), {0.62f, 0.5f}, 0.1f);
            const glm::vec2 q = p - glm::vec2(0, 0.22f);
            const float shackle = q.y < 0 ? std::abs(q.x) - 0.42f > 0 ? std::max(std::abs(std::abs(q.x) - 0.34f) - 0.1f, q.y) : 1e9f
                                          : std::abs(circle(q, 0.34f)) - 0.1f;
            const float hole = circle(p - glm::vec2(0, -0.3f), 0.12f);
            // The keyhole is cut last, from body and shackle together.
            return subtract(unite(body, shackle), hole);
        });
    if (n == "gear") return sprite(size, gear);
    if (n == "coin") {
        Image img(size, size);
        const float pixel = 2.0f / size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The same mapping as in sprite(): pixel centres, with y flipped because rows run
                // down.
                const glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
                const float a = glm::clamp(0.5f - circle(p, 0.95f) / pixel, 0.0f, 1.0f);
                // Not an outline but a blend weight: the darker gold fills the band from radius
                // 0.66 to 0.78.
                const float rim = glm::clamp(0.5f - (std::abs(circle(p, 0.72f)) - 0.06f) / pixel, 0.0f, 1.0f);
                // Fades from the upper left to nothing about 0.56 away.
                const float shine = glm::clamp(1.0f - glm::length(p - glm::vec2(-0.35f, 0.4f)) * 1.8f, 0.0f, 1.0f);
                glm::vec3 c = glm::mix(glm::vec3(1.0f, 0.8f, 0.2f), glm::vec3(0.85f, 0.55f, 0.08f), rim);
                c = glm::mix(c, glm::vec3(1.0f, 0.97f, 0.75f), shine * 0.6f);
                img.set(x, y, {c, a});
            }
        return img;
    }
    if (n == "cash") {
        Image img(size, size);
        const float pixel = 2.0f / size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
                const float a = glm::clamp(0.5f - box(p, {0.95f, 0.55f}, 0.1f) / pixel, 0.0f, 1.0f);
                const float inner = glm::clamp(0.5f - (std::abs(box(p, {0.78f, 0.4f}, 0.06f)) - 0.03f) / pixel, 0.0f, 1.0f);
                const float mark = glm::clamp(0.5f - circle(p, 0.24f) / pixel, 0.0f, 1.0f);
                // Taking the larger weight keeps the border and the central disc at one shade of
                // green.
                glm::vec3 c = glm::mix(glm::vec3(0.35f, 0.8f, 0.4f), glm::vec3(0.15f, 0.55f, 0.22f), std::max(inner, mark));
                img.set(x, y, {c, a});
            }
        return img;
    }
    if (n == "arrowLeft" || n == "arrowRight") {
        // The shape points left; negating x mirrors it for the right.
        const float s = n == "arrowLeft" ? 1.0f : -1.0f;
        return sprite(size, [s](glm::vec2 p) {
            p.x *= s;
            return unite(segment(p, {-0.45f, 0.0f}, {0.3f, 0.7f}, 0.15f), segment(p, {-0.45f, 0.0f}, {0.3f, -0.7f}, 0.15f));
        });
    }
    if (n == "speaker") return sprite(size, [](glm::vec2 p) { return unite(speaker(p), waves(p)); });
    if (n == "speakerOff")
        return sprite(size, [](glm::vec2 p) {
            const glm::vec2 q = p - glm::vec2(0.55f, 0);
            return unite(speaker(p), unite(segment(q, {-0.25f, -0.25f}, {0.25f, 0.25f}, 0.08f),
                                           segment(q, {-0.25f, 0.25f}, {0.25f, -0.25f}, 0.08f)));
        });
    if (n == "vibrate")
        return sprite(size, [](glm::vec2 p) {
            // The screen is cut slightly above the middle, leaving 0.2 of frame below it and 0.12
            // above.
            const float phone = subtract(box(p, {0.32f, 0.62f}, 0.1f), box(p - glm::vec2(0, 0.04f), {0.22f, 0.46f}, 0.02f));
            float d = phone;
            for (float side : {-1.0f, 1.0f}) {
                d = unite(d, segment(p, {side * 0.55f, -0.35f}, {side * 0.55f, 0.35f}, 0.06f));
                d = unite(d, segment(p, {side * 0.78f, -0.2f}, {side * 0.78f, 0.2f}, 0.06f));
            }
            return d;
        });
    if (n == "hand")
        return sprite(size, [](glm::vec2 p) {
            const float finger = segment(p, {-0.05f, 0.0f}, {-0.05f, 0.72f}, 0.16f);
            const float palm = box(p - glm::vec2(0.12f, -0.42f), {0.42f, 0.42f}, 0.22f);
            const float tap = std::abs(circle(p - glm::vec2(-0.05f, 0.72f), 0.3f)) - 0.04f;
            // Only the part of the ring above 0.78 is kept, an arc over the fingertip.
            return unite(unite(finger, palm), p.y > 0.78f ? tap : 1e9f);
        });
    if (n == "shirt")
        return sprite(size, [](glm::vec2 p) {
            // The outline is symmetric about x = 0, so a moved point needs its mirror moved too.
            const float body = polygon(p, {{-0.45f, -0.8f}, {0.45f, -0.8f}, {0.45f, 0.25f}, {0.62f, 0.1f}, {0.9f, 0.42f},
                                           {0.45f, 0.78f}, {0.18f, 0.78f}, {0.0f, 0.6f}, {-0.18f, 0.78f}, {-0.45f, 0.78f},
                                           {-0.9f, 0.42f}, {-0.62f, 0.1f}, {-0.45f, 0.25f}});
            return body - 0.03f;
        });
    if (n == "glow") {
        Image img(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((x + 0.5f) * 2.0f / size - 1.0f, (y + 0.5f) * 2.0f / size - 1.0f);
                const float t = glm::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                // Squaring makes the fade steep near the centre and gentle at the rim: halfway
                // out, alpha is 0.25.
                img.set(x, y, {1, 1, 1, t * t});
            }
        return img;
    }
    return {};
}

}  // namespace qb::textures
