/*
 * Finds the size at which a text fits its rectangle by measuring, shrinking and measuring again,
 * then turns the last measurement into the inked rectangle in whole-pixel steps.
 */
#include "platform/render/UITextPlace.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UI.h"

namespace qb {

std::optional<PlacedText> placeText(const UIElement& e, const TextMeasure& measure) {
    const UIText* t = e.text;
    if (!t || t->text.empty()) return std::nullopt;
    PlacedText p;
    p.align = t->align == UIText::Align::Left    ? TextAlign::Left
              : t->align == UIText::Align::Right ? TextAlign::Right
                                                 : TextAlign::Center;
    p.wrapWidth = e.rect.z >= 1.0f ? static_cast<int>(e.rect.z) : 0;
    p.pixelSize = std::max(1, static_cast<int>(std::lround(t->fontSize * e.scale)));
    const TextMetrics* m = measure(p.pixelSize, p.wrapWidth, p.align);
    // The wrap width stays fixed while the size shrinks. A 160 px wide block in a 100 px rectangle
    // gives fit 0.625, so size 30 becomes floor(18.75) = 18. Sizes already at 4 or below leave
    // first, so max(4, ...) cannot enlarge them.
    for (int tries = 0; m && tries < 3; ++tries) {
        const float fit = std::min(e.rect.z >= 1.0f ? e.rect.z / m->fullWidth : 1.0f,
                                   e.rect.w >= 1.0f ? e.rect.w / m->fullHeight : 1.0f);
        if (fit >= 1.0f || p.pixelSize <= 4) break;
        p.pixelSize = std::max(4, static_cast<int>(std::floor(p.pixelSize * fit)));
        m = measure(p.pixelSize, p.wrapWidth, p.align);
    }
    if (!m) return std::nullopt;
    p.metrics = m;
    // The block in the rectangle, then its inked part in the block (rows from the top).
    float x = e.rect.x;
    if (p.align == TextAlign::Center) x += (e.rect.z - m->fullWidth) * 0.5f;
    else if (p.align == TextAlign::Right) x += e.rect.z - m->fullWidth;
    const float top = e.rect.y + (e.rect.w + m->fullHeight) * 0.5f;
    const float inkX = std::round(x) + m->offsetX;
    // Metrics count rows down from the block's top while y grows upwards, hence the subtractions.
    const float inkY = std::round(top) - m->offsetY - m->height;
    p.ink = {inkX, inkY, static_cast<float>(m->width), static_cast<float>(m->height)};
    return p;
}

}  // namespace qb
