#pragma once
// An RGBA image in memory: 8 bits per channel, rows from the top, no padding. Textures made by
// our own code, screenshots read back from the renderer and text rendered by the font layer
// all travel as one of these.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace qb {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, row 0 is the top row

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Colour channels 0..1.
    void set(int x, int y, glm::vec4 c);
    glm::vec4 get(int x, int y) const;
};

}  // namespace qb
