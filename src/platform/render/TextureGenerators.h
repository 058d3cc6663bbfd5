#pragma once
// Generators of the stock textures and sprites: square RGBA images of `size` pixels.
// Surfaces repeat seamlessly; sprites are white (or the given colours) on a clear background,
// with one pixel of anti-aliased edge.
//
// Limits: CPU only, made once per name; sizes are powers of two by convention, not required.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace qb::textures {

Image solid(int size, glm::vec4 colour);
Image checker(int size, int cells, glm::vec4 a, glm::vec4 b);
// `count` stripes across; diagonal ones run at 45 degrees and still repeat seamlessly.
Image stripes(int size, int count, glm::vec4 a, glm::vec4 b, bool diagonal);
Image grid(int size, int cells, float lineFraction, glm::vec4 base, glm::vec4 line);
Image dots(int size, int cells, float radiusFraction, glm::vec4 base, glm::vec4 dot);
// Speckles of +-amount around `base`, from a fixed hash of the pixel and `seed`.
Image noise(int size, glm::vec4 base, float amount, uint32_t seed);
Image bricks(int size, int rows, glm::vec4 brick, glm::vec4 mortar);
Image planks(int size, int count, glm::vec4 wood, glm::vec4 seam);
// Top to bottom.
Image gradient(int size, glm::vec4 top, glm::vec4 bottom);

// A signed distance (in units of the half-size: the image spans -1..1, y up) turned into a
// white sprite with a clear outside.
template <class Shape>
Image sprite(int size, Shape distance) {
    Image img(size, size);
    const float pixel = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
            const float d = distance(p);
            const float a = glm::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            img.set(x, y, {1, 1, 1, a});
        }
    return img;
}

// The stock sprites by name ("circle", "star", ...; see TextureLibrary.h); an empty image for
// an unknown name.
Image stockSprite(const char* name, int size);

}  // namespace qb::textures
