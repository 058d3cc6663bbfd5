/*
 * Draws small procedural images pixel by pixel on the CPU and hands the library one named
 * generator for each. Most generators are a colour function passed to a shared painting loop,
 * which supplies the pixel's position and index, clamps the colour and stores it. Smooth shapes
 * are worked out from the position, while grain comes from hashing the index. Nothing is random
 * and the lambdas capture nothing, so a texture comes out the same whenever its generator runs.
 */
#include "platform/render/LookTextures.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/TextureGenerators.h"
#include "platform/render/TextureLibrary.h"

namespace qb {
namespace {

constexpr float kPi = glm::pi<float>();

// Repeatable noise from 0 to 1 inclusive. The arithmetic is unsigned so that overflow wraps by
// definition; callers pass different seeds to get unrelated patterns at the same pixel.
float hash01(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Paints a square image from a function of the pixel's place in -1..1 (y up).
template <class F>
Image paint(int size, F colourAt) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, with row 0 at the top: for size 64, pixel (0, 0) gives about
            // (-0.984, 0.984).
            const glm::vec2 p((x + 0.5f) / size * 2.0f - 1.0f, 1.0f - (y + 0.5f) / size * 2.0f);
            // Colour functions may overshoot: the puddle's tone can pass 1 and is cut back here.
            img.set(x, y, glm::clamp(colourAt(p, x, y), 0.0f, 1.0f));
        }
    return img;
}

// Eased step from 0 at a to 1 at b. Passing a greater than b gives a falling step, which the
// puddle relies on; a and b must differ.
float smooth(float a, float b, float x) {
    const float t = glm::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void registerLookTextures(TextureLibrary& library) {
    library.registerGenerator("lookBlob", [] {
        return paint(64, [](glm::vec2 p, int, int) {
            const float r = glm::length(p);
            // The clamp matters in the corners, where r exceeds 1 and a negative base would make
            // pow return NaN.
            const float a = std::pow(glm::clamp(1.0f - r, 0.0f, 1.0f), 1.3f);
            return glm::vec4(1, 1, 1, a);
        });
    });
    library.registerGenerator("lookCone", [] {
        return paint(128, [](glm::vec2 p, int, int) {
            const glm::vec2 q = p - glm::vec2(0.0f, -1.0f);
            const float d = glm::length(q) / 2.0f;
            // x comes first in atan2, so the angle is measured from straight up; 30 degrees either
            // side makes the fan.
            const float angle = std::abs(std::atan2(q.x, q.y)) * 180.0f / kPi;
            const float side = 1.0f - smooth(24.0f, 30.0f, angle);
            // The last factor fades in the tip, so the fan doesn't start at full strength.
            const float a = side * std::pow(glm::clamp(1.0f - d, 0.0f, 1.0f), 0.9f) * smooth(0.0f, 0.08f, d);
            return glm::vec4(1, 1, 1, a);
        });
    });
    library.registerGenerator("lookEye", [] {
        // Laid out for a sphere's own mapping: across is round the sphere (its front at the
        // left and right edges), down is from its bottom to its top.
        Image img(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float u = (x + 0.5f) / 64.0f, v = (y + 0.5f) / 64.0f;
                // The sine below repeats on the far side (0 at u = 0 and at u = 0.5), so without
                // this sign test a second pupil would appear at the back.
                const float front = std::cos(2.0f * kPi * u);
                const glm::vec2 q(std::sin(2.0f * kPi * u), 2.0f * v - 1.0f);
                const float pupil = glm::length((q - glm::vec2(0.0f, -0.12f)) / glm::vec2(0.52f, 0.46f));
                const float shine = glm::length(q - glm::vec2(0.2f, 0.12f)) / 0.16f;
                glm::vec4 c(1.0f);
                if (front > 0.0f && pupil < 1.0f) c = glm::vec4(0.08f, 0.07f, 0.1f, 1.0f);
                // Tested after the pupil because the shine lies inside it and must win.
                if (front > 0.0f && shine < 1.0f) c = glm::vec4(1.0f);
                img.set(x, y, c);
            }
        return img;
    });
    library.registerGenerator("lookRipple", [] {
        return paint(64, [](glm::vec2 p, int, int) {
            const float r = glm::length(p);
            // A bell curve peaking at r = 0.85 and down to about 0.37 at 0.77 and 0.93.
            const float k = (r - 0.85f) / 0.08f;
            return glm::vec4(1, 1, 1, std::exp(-k * k));
        });
    });
    library.registerGenerator("lookPuddle", [] {
        return paint(128, [](glm::vec2 p, int, int) {
            const float r = glm::length(p);
            const float a = std::atan2(p.y, p.x);
            // Whole multiples of the angle make the outline meet itself at plus and minus pi. The
            // edge stays below 0.94, inside the image.
            const float edge = 0.82f + 0.07f * std::sin(3.0f * a + 0.5f) + 0.05f * std::sin(5.0f * a + 2.0f);
            const float inside = smooth(edge, edge - 0.12f, r);
            const float shine = smooth(0.28f, 0.05f, glm::length(p - glm::vec2(-0.35f, 0.35f)));
            const float tone = 0.8f + 0.2f * smooth(edge, 0.2f, r) + 0.25f * shine;
            return glm::vec4(tone, tone, tone, inside * 0.92f);
        });
    });
    library.registerGenerator("lookHazard", [] {
        return paint(64, [](glm::vec2 p, int, int) {
            // The 4 keeps the sum positive, since fmod keeps the sign of a negative input and the
            // stripes would break there.
            const float band = std::fmod(p.x + p.y + 4.0f, 1.0f);
            return band < 0.5f ? glm::vec4(1.0f, 0.8f, 0.1f, 1) : glm::vec4(0.12f, 0.11f, 0.12f, 1);
        });
    }, {1.0f});
    library.registerGenerator("lookGrass", [] {
        return paint(128, [](glm::vec2 p, int x, int y) {
            const float stripe = p.x < 0.0f ? 1.0f : 0.93f;
            const float blades = 0.03f * (hash01(x, y, 3) - 0.5f) + 0.02f * (hash01(x / 4, y / 4, 9) - 0.5f);
            const float v = stripe + blades;
            return glm::vec4(v, v, v, 1);
        });
    }, {8.0f});
    library.registerGenerator("lookSand", [] {
        return paint(128, [](glm::vec2, int x, int y) {
            const float v = 0.96f + 0.05f * (hash01(x, y, 5) - 0.5f) + 0.03f * (hash01(x / 8, y / 8, 6) - 0.5f);
            return glm::vec4(v, v, v * 0.98f, 1);
        });
    }, {3.0f});
    library.registerGenerator("lookConcrete", [] {
        return paint(128, [](glm::vec2 p, int x, int y) {
            // Two slabs each way; seams also fall on the image's borders, where half of each joins
            // the next repeat.
            const glm::vec2 cell = glm::abs(glm::fract((p + 1.0f) * 1.0f) - 0.5f);
            const float seam = std::max(cell.x, cell.y) > 0.485f ? 0.82f : 1.0f;
            const float v = seam * (0.95f + 0.05f * hash01(x / 3, y / 3, 7) + 0.02f * (hash01(x, y, 8) - 0.5f));
            return glm::vec4(v, v, v, 1);
        });
    }, {4.0f});
    library.registerGenerator("lookCrate", [] {
        return paint(128, [](glm::vec2 p, int x, int y) {
            const float grain = 0.96f + 0.04f * hash01(x, y / 6, 11);
            const bool frame = std::abs(p.x) > 0.8f || std::abs(p.y) > 0.8f;
            const bool brace = std::abs(p.x - p.y) < 0.13f && !frame;
            // Seams start at p.y of about -0.47, 0.07 and 0.60; the one at -1 is hidden by the
            // frame.
            const bool seam = !frame && !brace && std::abs(std::fmod(p.y + 1.0f, 0.533f) - 0.0f) < 0.03f;
            float v = frame || brace ? 0.8f : 1.0f;
            if (seam) v = 0.62f;
            if (frame && (std::abs(std::abs(p.x) - 0.8f) < 0.025f || std::abs(std::abs(p.y) - 0.8f) < 0.025f)) v = 0.6f;
            return glm::vec4(glm::vec3(v * grain), 1);
        });
    });
    library.registerGenerator("lookLeaves", [] {
        return paint(64, [](glm::vec2, int x, int y) {
            const float clump = hash01(x / 6, y / 6, 13);
            const float v = 0.82f + 0.18f * clump + 0.06f * (hash01(x, y, 14) - 0.5f);
            return glm::vec4(v, v, v, 1);
        });
    }, {1.5f});
    library.registerGenerator("lookBoard", [] {
        return paint(64, [](glm::vec2 p, int x, int y) {
            // Grooves start at p.x = -1, -0.5, 0 and 0.5, each one pixel wide at this size.
            const float groove = std::abs(std::fmod(p.x + 1.0f, 0.5f)) < 0.04f ? 0.7f : 1.0f;
            const float v = groove * (0.93f + 0.07f * hash01(x / 2, y / 9, 15));
            return glm::vec4(v, v, v, 1);
        });
    });
}

}  // namespace qb
