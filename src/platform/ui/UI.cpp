/*
 * Turns anchors, size, offset and pivot into one rectangle inside the parent's.
 */
#include "platform/ui/UI.h"

namespace qb {

glm::vec4 UIRect::canvasRect(glm::vec2 parentSize, glm::vec2 parentOrigin) const {
    const glm::vec2 lo = parentOrigin + anchorMin * parentSize;
    const glm::vec2 hi = parentOrigin + anchorMax * parentSize;
    const glm::vec2 span = hi - lo;
    const glm::vec2 sz = span + size;
    const glm::vec2 reference = lo + (hi - lo) * pivot;
    const glm::vec2 pivotPos = reference + anchoredPosition;
    // Parent width 1080, centred anchors and pivot, size 100, no offset: x is 540 - 50 = 490.
    const glm::vec2 origin = pivotPos - sz * pivot;
    return {origin.x, origin.y, sz.x, sz.y};
}

}  // namespace qb
