/*
 * Walks the object tree from each root down, placing rectangles in reference units and turning
 * them into pixels through a scale and offset handed down by value, so siblings never affect each
 * other. layoutUI collects what can be drawn or tapped in draw order; buttonAt reads that list
 * backwards and so depends on its order. uiRectOf repeats only the placing for a single object,
 * ignoring active state and pressed looks.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

namespace qb {
namespace {

constexpr float kPressedScale = 0.95f;
constexpr float kPressedShade = 0.82f;

struct Walker {
    const UICanvas canvas;
    std::vector<UIElement>& out;

    // `rect` is in reference units; `toPixels` maps reference points to pixels (scale about a
    // pressed button's centre included).
    struct Map {
        float scale;
        glm::vec2 offset;
        glm::vec2 apply(glm::vec2 p) const { return p * scale + offset; }
    };

    void visit(const GameObject& o, glm::vec4 parentRect, Map map, Button* button, float shade) {
        // Stops here for the whole subtree.
        if (!o.activeInHierarchy()) return;
        glm::vec4 rect = parentRect;
        if (const UIRect* r = o.get<UIRect>(); r && r->enabled())
            rect = r->canvasRect({parentRect.z, parentRect.w}, {parentRect.x, parentRect.y});

        Button* own = o.get<Button>();
        // A disabled button counts as absent, so an enabled one further up keeps this object's
        // taps.
        if (own && !own->enabled()) own = nullptr;
        if (own) button = own;
        if (own && own->pressedLook) {
            // Shrink this button and all below it about its centre.
            const glm::vec2 centre = map.apply(glm::vec2(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f));
            map.scale *= kPressedScale;
            // Keeps the centre fixed. With scale 1, offset 0 and centre 200, the new scale is 0.95
            // and the offset 200 - 190 = 10, so 200 still maps to 190 + 10 = 200. The centre has
            // to be taken with the old map.
            map.offset = centre + (map.offset - centre) * kPressedScale;
            shade *= kPressedShade;
        }

        const UIImage* image = o.get<UIImage>();
        if (image && !image->enabled()) image = nullptr;
        const UIText* text = o.get<UIText>();
        if (text && !text->enabled()) text = nullptr;
        if (image || text || own) {
            UIElement e;
            e.object = &o;
            const glm::vec2 lo = map.apply({rect.x, rect.y});
            e.rect = {lo.x, lo.y, rect.z * map.scale, rect.w * map.scale};
            e.scale = map.scale;
            e.image = image;
            e.text = text;
            e.button = button;
            e.ownButton = own != nullptr;
            e.shade = shade;
            out.push_back(e);
        }
        for (const GameObject* c : o.children()) visit(*c, rect, map, button, shade);
    }
};

// Finds the rectangle of `target` by walking down from its root.
bool findRect(const GameObject& o, const GameObject& target, glm::vec4 parentRect, glm::vec4& out) {
    glm::vec4 rect = parentRect;
    if (const UIRect* r = o.get<UIRect>(); r && r->enabled())
        rect = r->canvasRect({parentRect.z, parentRect.w}, {parentRect.x, parentRect.y});
    if (&o == &target) {
        out = rect;
        return true;
    }
    for (const GameObject* c : o.children())
        if (findRect(*c, target, rect, out)) return true;
    return false;
}

}  // namespace

UICanvas canvasFor(int screenWidth, int screenHeight) {
    UICanvas c;
    // At least 1 pixel, so that the scale is never 0 and the divisions below stay finite.
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    // A 1080 x 2400 screen gives min(1, 1.25) = 1 and a canvas of 1080 x 2400 units.
    c.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    c.size = {w / c.scale, h / c.scale};
    return c;
}

std::vector<UIElement> layoutUI(const Engine& engine, int screenWidth, int screenHeight) {
    std::vector<UIElement> out;
    Walker w{canvasFor(screenWidth, screenHeight), out};
    const glm::vec4 whole(0.0f, 0.0f, w.canvas.size.x, w.canvas.size.y);
    for (const auto& o : engine.objects()) {
        // Children are reached through their root; visiting them here too would list them twice.
        if (o->parent() || o->isDestroyed()) continue;
        w.visit(*o, whole, {w.canvas.scale, glm::vec2(0.0f)}, nullptr, 1.0f);
    }
    return out;
}

Button* buttonAt(const std::vector<UIElement>& elements, glm::vec2 pixel) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const bool takesTaps = it->ownButton || (it->image && it->image->color.a >= 0.01f);
        if (!takesTaps) continue;
        const glm::vec4 r = it->rect;
        if (pixel.x < r.x || pixel.y < r.y || pixel.x > r.x + r.z || pixel.y > r.y + r.w) continue;
        // Null when a visible image has no button on or above it: the search still ends here, so
        // controls beneath that image get nothing.
        return it->button;
    }
    return nullptr;
}

glm::vec4 uiRectOf(const GameObject& object, int screenWidth, int screenHeight) {
    const UICanvas canvas = canvasFor(screenWidth, screenHeight);
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    glm::vec4 rect(0.0f, 0.0f, canvas.size.x, canvas.size.y);
    // The parent rectangle is passed by value, so the same variable can safely receive the result.
    findRect(*root, object, rect, rect);
    // Scaling alone is enough, because the canvas origin sits at pixel 0, 0.
    return rect * canvas.scale;
}

}  // namespace qb
