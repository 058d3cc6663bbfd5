/*
 * Builds four bars around the focused button as UI elements, placed with the same canvas scale and
 * rectangles as the rest of the UI.
 */
#include "platform/window/FocusFrame.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/ButtonFocus.h"

namespace qb {

FocusFrame::FocusFrame() { edge_.color = {1.0f, 0.82f, 0.2f, 1.0f}; }   // warm yellow, seen on every panel

std::vector<UIElement> FocusFrame::elements(int width, int height, const Engine& engine) const {
    std::vector<UIElement> out;
    const ButtonFocus* focus = engine.findService<ButtonFocus>();
    const Button* b = focus && !hidden ? focus->focused() : nullptr;
    if (!b) return out;
    const float scale = canvasFor(width, height).scale;
    const glm::vec4 r = uiRectOf(b->gameObject(), width, height);
    // Nine reference units thick: 4.5 pixels at scale 0.5, but never under 3. The equal padding
    // puts the bars just outside the button's rectangle.
    const float t = std::max(3.0f, 9.0f * scale), pad = t;
    const glm::vec4 o{r.x - pad, r.y - pad, r.z + 2 * pad, r.w + 2 * pad};
    for (const glm::vec4 bar : {glm::vec4{o.x, o.y, o.z, t}, glm::vec4{o.x, o.y + o.w - t, o.z, t},
                                glm::vec4{o.x, o.y, t, o.w}, glm::vec4{o.x + o.z - t, o.y, t, o.w}}) {
        UIElement& e = out.emplace_back();
        e.rect = bar;
        e.scale = scale;
        // Points into this FocusFrame, so the returned elements must not outlive it.
        e.image = &edge_;
    }
    return out;
}

}  // namespace qb
