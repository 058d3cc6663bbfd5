#pragma once
// UI widgets on a canvas scaled from a reference resolution of 1080 x 1920.
//
// A UIRect places its object's rectangle inside its parent's (anchors are fractions of the
// parent, 0..1, from the bottom left; anchoredPosition and size are reference-canvas units).
// A UIImage draws a sprite tinted by `color`; its component enabled flag is whether it shows.
// Filled images (the loading bar) draw only `fillAmount` (0..1) of their width. A UIText
// draws text with DejaVu Sans. A Button is a named control whose action a tap invokes. A
// UIPanel makes its object's rectangle stop taps.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

class UIRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};   // of the pivot, from the anchors' reference point
    glm::vec2 size{100.0f, 100.0f};     // added to the anchors' span (0 span: the size itself)
    glm::vec2 pivot{0.5f, 0.5f};
    // The rectangle (x, y, w, h) in reference-canvas units of the whole canvas.
    glm::vec4 canvasRect(glm::vec2 parentSize, glm::vec2 parentOrigin) const;
};

class UIImage : public Component {
public:
    std::string sprite;                 // "" = a plain rectangle
    glm::vec4 color{1.0f};
    bool filled = false;
    float fillAmount = 1.0f;            // 0..1, for filled images
    float cornerRadius = 0.0f;          // reference units, for rounded panels
};

class UIText : public Component {
public:
    std::string text;
    float fontSize = 60.0f;             // reference units
    glm::vec4 color{1.0f};
    enum class Align { Left, Center, Right } align = Align::Center;
    bool bold = false;
};

// Marks a panel (a settings sheet, a shop, a message, a result screen): while it is shown,
// every tap inside its rectangle is the panel's, so no control drawn beneath it reacts and no
// touch there steers; controls drawn over it (its own buttons) still take theirs. Put it on an
// object that shows an image (a clear one will do): that image's rectangle is the panel's.
// A modal panel (a sheet that holds the game, like settings that freeze time) keeps every tap
// anywhere on screen that no control drawn over it takes.
class UIPanel : public Component {
public:
    bool modal = false;
};

// A named control. A plain control runs `action`; a control that takes a number (a shop
// entry's "Select" for item 3, a level picker's "SetLevel") either has the number bound in
// `arg` or takes it through `intAction`.
class Button : public Component {
public:
    std::string control;                // the control's name ("Hide", "NextLevel", ...)
    int arg = -1;                       // the bound number, -1 for none
    std::function<void()> action;
    std::function<void(int)> intAction;
    bool pressedLook = false;           // drawn pressed while the pointer holds it
    void press() {
        if (action) action();
        else if (intAction) intAction(arg);
    }
    void press(int n) {
        if (intAction) intAction(n);
        else if (action) action();
    }
};

}  // namespace qb
