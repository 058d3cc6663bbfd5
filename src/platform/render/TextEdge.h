#pragma once
// A text's dark edge, baked into its image once instead of drawn as copies of it under the
// text every frame: an outline all round (for a text bare over the scene) or a soft drop below
// (for a light text on a panel).
//
// Recipe:
//   qb::EdgedText e = qb::bakeEdge(pixels.rgba, w, h, pixelSize, qb::TextEdge::Outline);
//   upload(e.rgba, w + 2 * e.pad, h + 2 * e.pad);   // drawn e.pad pixels out from the ink all round
//
// The image is white ink with coverage in alpha; the edge is dark colour under it, so a tint
// colours the ink and darkens the edge a little more (an edge of a white text is exact).
// Limits: the edge's width follows the pixel size; rows run from the top.
#include <cstdint>
#include <vector>

namespace qb {

enum class TextEdge { None, Outline, Drop };

struct EdgedText {
    std::vector<uint8_t> rgba;
    int pad = 0;   // pixels added on every side
};

EdgedText bakeEdge(const std::vector<uint8_t>& rgba, int width, int height, int pixelSize, TextEdge edge);

}  // namespace qb
