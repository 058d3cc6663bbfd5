#include "content/UiBuild.h"

namespace ui {

namespace {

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
    const float font = fontSize > 0.0f ? fontSize : size.y * 0.4f;
    qb::GameObject& o = panel(e, parent, control + "Button", a, pos, size, color, font * 0.75f);
    auto& b = o.add<qb::Button>();
    b.control = control;
    b.action = std::move(action);
    text(e, o, "Label", label, font);
    return b;
}

qb::UIImage& picture(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& sprite,
                     Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
    qb::GameObject& o = rect(e, parent, name, a, pos, size);
    auto& image = o.add<qb::UIImage>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

}  // namespace ui
