/*
 * Builds widgets in layers: place gives an object its UIRect, rect creates a child with one, and
 * panel, text, picture and button add their components on top. The composite builders (pill,
 * modal, inset) are made from these simpler ones. The overloads taking a Box unpack it and forward
 * to those taking separate values, so a change to a widget belongs in the latter.
 */
#include "content/UiBuild.h"

namespace ui {

namespace {

// Adds a new UIRect, so it is meant for an object that has none yet; canvas and rect call it right
// after createObject.
qb::UIRect& place(qb::GameObject& o, Anchor a, glm::vec2 pos, glm::vec2 size) {
    auto& r = o.add<qb::UIRect>();
    r.anchorMin = a.min;
    r.anchorMax = a.max;
    r.anchoredPosition = pos;
    r.size = size;
    return r;
}

}  // namespace

qb::GameObject& canvas(qb::Engine& e, const std::string& name) {
    qb::GameObject& c = e.createObject(name);
    place(c, stretch(), {0, 0}, {0, 0});
    return c;
}

qb::GameObject& rect(qb::Engine& e, qb::GameObject& parent, const std::string& name, Anchor a, glm::vec2 pos,
                     glm::vec2 size) {
    qb::GameObject& o = e.createObject(name, &parent);
    place(o, a, pos, size);
    return o;
}

qb::GameObject& panel(qb::Engine& e, qb::GameObject& parent, const std::string& name, Anchor a, glm::vec2 pos,
                      glm::vec2 size, glm::vec4 color, float cornerRadius) {
    qb::GameObject& o = rect(e, parent, name, a, pos, size);
    auto& image = o.add<qb::UIImage>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return o;
}

qb::UIText& text(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                 float fontSize, Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    qb::GameObject& o = rect(e, parent, name, a, pos, size);
    auto& t = o.add<qb::UIText>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = true;
    return t;
}

qb::Button& button(qb::Engine& e, qb::GameObject& parent, const std::string& control, const std::string& label,
                   Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color, std::function<void()> action,
                   float fontSize) {
    // A button 140 high with no font size given gets a 56 font and, below, a corner radius of 42.
    // The radius follows the font, not the height, so a stretched button of size 0 is still
    // rounded once it has a font size.
    const float font = fontSize > 0.0f ? fontSize : size.y * 0.4f;
    qb::GameObject& o = panel(e, parent, control + "Button", a, pos, size, color, font * 0.75f);
    auto& b = o.add<qb::Button>();
    b.control = control;
    b.action = std::move(action);
    text(e, o, "Label", label, font);
    return b;
}

qb::UIText& inset(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                  float fontSize, glm::vec2 pad, glm::vec4 color) {
    // On a stretched rectangle the size is added to the parent's, so a negative one shrinks it,
    // doubled to cover both sides. A pad of {20, 10} in a 300 x 110 parent leaves 260 x 90.
    return text(e, parent, name, content, fontSize, stretch(), {0, 0}, -2.0f * pad, color);
}

namespace {
// Shared by pill and pillFigure, so that the figure starts where the icon's part ends.
constexpr float kPillIconShare = 0.3f;   // of the pill's width, for the icon
}

qb::GameObject& pill(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& icon,
                     Anchor a, glm::vec2 pos, glm::vec2 size) {
    qb::GameObject& plate = panel(e, parent, name, a, pos, size, kPanel, size.y * 0.5f);
    const float side = size.y * 0.72f;
    // The anchor is the middle of the icon's part. For a 300 x 100 pill the icon is 72 wide and
    // centred at 45 + 8 = 53, so it ends at 89, just short of the figure's start at 90. The icon
    // grows with the height but its part with the width, so a pill needs to be about three times
    // as wide as high.
    picture(e, plate, "Icon", icon, {{kPillIconShare * 0.5f, 0.5f}, {kPillIconShare * 0.5f, 0.5f}}, {size.y * 0.08f, 0},
            {side, side});
    return plate;
}

qb::GameObject& pillFigure(qb::Engine& e, qb::GameObject& pill) {
    return rect(e, pill, "Figure", {{kPillIconShare, 0.0f}, {1.0f, 1.0f}}, {0, 0}, {0, 0});
}

Modal modal(qb::Engine& e, qb::GameObject& canvas, const std::string& name, glm::vec2 cardSize) {
    Modal m;
    m.panel = &panel(e, canvas, name, stretch(), {0, 0}, {0, 0}, kBackdrop, 0.0f);
    m.panel->add<qb::UIPanel>();
    // Made before the card, which has to lie over it. It is 8 larger on each side and 14 lower, so
    // it shows 22 below the card and nothing above it. The radius of 44 is the card's 36 plus
    // those 8.
    panel(e, *m.panel, "Shadow", centre(), {0, -14}, cardSize + glm::vec2(16, 16), {0, 0, 0, 0.35f}, 44.0f);
    m.card = &panel(e, *m.panel, "Window", centre(), {0, 0}, cardSize, kCard, 36.0f);
    return m;
}

qb::UIImage& picture(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& sprite,
                     Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    qb::GameObject& o = rect(e, parent, name, a, pos, size);
    auto& image = o.add<qb::UIImage>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

qb::GameObject& rect(qb::Engine& e, qb::GameObject& parent, const std::string& name, const Box& b) {
    return rect(e, parent, name, b.anchor, b.position, b.size);
}

qb::GameObject& panel(qb::Engine& e, qb::GameObject& parent, const std::string& name, const Box& b, glm::vec4 color) {
    return panel(e, parent, name, b.anchor, b.position, b.size, color, b.corner);
}

qb::UIText& text(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                 const Box& b, glm::vec4 color) {
    // A font of 0 is passed on unchanged here; only button replaces it with a size of its own.
    return text(e, parent, name, content, b.font, b.anchor, b.position, b.size, color);
}

qb::Button& button(qb::Engine& e, qb::GameObject& parent, const std::string& control, const std::string& label,
                   const Box& b, glm::vec4 color, std::function<void()> action) {
    // The box's corner is not used: the radius comes from the font size.
    return button(e, parent, control, label, b.anchor, b.position, b.size, color, std::move(action), b.font);
}

qb::UIText& inset(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                  const Box& b, glm::vec4 color) {
    // Only the box's font and inset count; its anchor, position and size are ignored because the
    // text stretches over its parent.
    return inset(e, parent, name, content, b.font, b.inset, color);
}

qb::GameObject& pill(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& icon,
                     const Box& b) {
    return pill(e, parent, name, icon, b.anchor, b.position, b.size);
}

qb::UIImage& picture(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& sprite,
                     const Box& b, glm::vec4 color) {
    return picture(e, parent, name, sprite, b.anchor, b.position, b.size, color);
}

}  // namespace ui
