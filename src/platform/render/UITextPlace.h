#pragma once
// Where a UI text lands on screen, worked out once for the drawer and for anyone who needs to
// know the extent of what is drawn (the driver's UI dump): the UIText's size (reference units)
// times the canvas scale, wrapped at its rectangle's width, drawn smaller (up to three steps)
// until the whole block fits the rectangle, aligned left, centre or right and always centred
// vertically.
//
// Recipe:
//   auto placed = qb::placeText(element, [&](int px, int wrap, qb::TextAlign a) {
//       return raster.measure(text.text, px, text.bold, wrap, a); });
//   if (placed) draw(placed->ink);   // pixels, origin bottom left
//
// Limits: a text too long for its rectangle even at the smallest step is drawn at that step,
// overflowing; the measure function decides what "size" means (both callers use TextRaster).
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/TextRaster.h"
#include "platform/ui/UILayout.h"

namespace qb {

struct PlacedText {
    int pixelSize = 0;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Center;
    const TextMetrics* metrics = nullptr;   // of the size drawn, as the measure function gave it
    glm::vec4 ink{0.0f};                    // the inked part: x, y (bottom left), width, height in pixels
};

using TextMeasure = std::function<const TextMetrics*(int pixelSize, int wrapWidth, TextAlign align)>;

// Nothing for an element without a shown, non-empty text, or when the measure gives nothing.
std::optional<PlacedText> placeText(const UIElement& element, const TextMeasure& measure);

}  // namespace qb
