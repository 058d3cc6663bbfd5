#pragma once
// Small builders for the screens' widgets, in reference-canvas units (1080 x 1920, origin at the
// bottom left; see platform/ui/UI.h).
//
// Recipe (inside a scene builder):
//     qb::GameObject& canvas = ui::canvas(engine, "Canvas");
//     qb::GameObject& panel = ui::panel(engine, canvas, "TimePanel", ui::top(), {220, -150}, {300, 110}, ui::kPanel);
//     qb::UIText& label = ui::text(engine, panel, "RemainingTime", "00 : 00", 64);
//     ui::button(engine, panel, "Hide", "HIDE", {0, 0}, {360, 140}, ui::kGreen, [] { ... });
//
// Screens' panels (results, settings, messages) are modal(): a dim backdrop over the whole
// screen, marked qb::UIPanel, with a rounded card in its middle (and the card's soft shadow),
// so whatever lies beneath is covered whole. Texts that sit in a box are inset() from it, so
// that even a text drawn smaller to fit keeps clear of the box's edges.
//
// Each builder that places a widget also takes a Box: where the widget sits and how big its
// text is, as the designer's layout file gives it (GamePlayLayout.h):
//     ui::panel(engine, hud, "TimePanel", layout["TimePanel"], ui::kPanel);
//
// Limits: layout only; these make objects and components and set their authored values. The
// anchors of a widget are one point unless given as two (a stretched widget).
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

namespace ui {

// One anchor point (min = max), or a stretched pair.
struct Anchor {
    glm::vec2 min{0.5f};
    glm::vec2 max{0.5f};
};
inline Anchor at(float x, float y) { return {{x, y}, {x, y}}; }
inline Anchor top() { return at(0.5f, 1.0f); }
inline Anchor centre() { return at(0.5f, 0.5f); }
inline Anchor bottom() { return at(0.5f, 0.0f); }
inline Anchor stretch() { return {{0.0f, 0.0f}, {1.0f, 1.0f}}; }

// A widget's place: its anchors, the offset and size (reference units), its text's font size
// (0: the widget's own default), the pad of an inset text, a panel's corner radius, and for a
// grid its columns and the gap between cells (a share of the grid).
struct Box {
    Anchor anchor = stretch();
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    float font = 0.0f;
    glm::vec2 inset{0.0f};
    float corner = 24.0f;   // the panels' default
    int columns = 1;
    float gap = 0.0f;
};

inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.18f, 0.85f};
inline constexpr glm::vec4 kCard{0.08f, 0.1f, 0.18f, 1.0f};   // opaque: nothing beneath shows through
inline constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.08f, 0.6f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGreen{0.2f, 0.75f, 0.3f, 1.0f};
inline constexpr glm::vec4 kRed{0.9f, 0.25f, 0.2f, 1.0f};
inline constexpr glm::vec4 kBlue{0.2f, 0.5f, 0.95f, 1.0f};
inline constexpr glm::vec4 kPurple{0.55f, 0.35f, 0.9f, 1.0f};

// A root covering the whole screen.
qb::GameObject& canvas(qb::Engine& e, const std::string& name);
// A rectangle without a picture (a holder of other widgets).
qb::GameObject& rect(qb::Engine& e, qb::GameObject& parent, const std::string& name, Anchor a, glm::vec2 pos,
                     glm::vec2 size);
// A rectangle with a plain coloured image, shown.
qb::GameObject& panel(qb::Engine& e, qb::GameObject& parent, const std::string& name, Anchor a, glm::vec2 pos,
                      glm::vec2 size, glm::vec4 color, float cornerRadius = 24.0f);
// A text filling its own rectangle (the parent's whole area unless placed).
qb::UIText& text(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                 float fontSize, Anchor a = stretch(), glm::vec2 pos = {0, 0}, glm::vec2 size = {0, 0},
                 glm::vec4 color = kWhite);
// A named control with its label; a tap (or the driver's press) runs `action`. The label's
// font size is `fontSize`, or 40% of the button's height when 0 (give it for a stretched button,
// whose own size is 0).
qb::Button& button(qb::Engine& e, qb::GameObject& parent, const std::string& control, const std::string& label,
                   Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color, std::function<void()> action,
                   float fontSize = 0.0f);
// A text filling its parent less `pad` on each side (x, y).
qb::UIText& inset(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                  float fontSize, glm::vec2 pad, glm::vec4 color = kWhite);
// A small rounded plate with an icon (a texture library sprite, its own colours) at its left;
// the caller puts the figure in iconSpan()'s remainder, e.g. with inset() on pillFigure().
qb::GameObject& pill(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& icon,
                     Anchor a, glm::vec2 pos, glm::vec2 size);
// The part of a pill right of its icon, for the figure.
qb::GameObject& pillFigure(qb::Engine& e, qb::GameObject& pill);

struct Modal {
    qb::GameObject* panel = nullptr;   // the backdrop over the whole screen: show and hide this
    qb::GameObject* card = nullptr;    // the rounded window in its middle: put the content here
};
// A modal panel on `canvas` (a whole-screen root); built shown.
Modal modal(qb::Engine& e, qb::GameObject& canvas, const std::string& name, glm::vec2 cardSize);

// A picture: an image drawing `sprite` (a name of the texture library) tinted by `color`.
qb::UIImage& picture(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& sprite,
                     Anchor a, glm::vec2 pos, glm::vec2 size, glm::vec4 color = kWhite);

// The same builders placed by a Box.
qb::GameObject& rect(qb::Engine& e, qb::GameObject& parent, const std::string& name, const Box& b);
qb::GameObject& panel(qb::Engine& e, qb::GameObject& parent, const std::string& name, const Box& b, glm::vec4 color);
qb::UIText& text(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                 const Box& b, glm::vec4 color = kWhite);
qb::Button& button(qb::Engine& e, qb::GameObject& parent, const std::string& control, const std::string& label,
                   const Box& b, glm::vec4 color, std::function<void()> action);
qb::UIText& inset(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& content,
                  const Box& b, glm::vec4 color = kWhite);
qb::GameObject& pill(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& icon,
                     const Box& b);
qb::UIImage& picture(qb::Engine& e, qb::GameObject& parent, const std::string& name, const std::string& sprite,
                     const Box& b, glm::vec4 color = kWhite);

}  // namespace ui
