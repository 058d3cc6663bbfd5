#pragma once
// Where the UI goes on screen (CPU only): the canvas, every widget's rectangle in pixels, the
// draw order, and which button a tap lands on.
//
// The canvas: the reference canvas of 1080 x 1920 units is scaled to fit the screen (the
// smaller of width / 1080 and height / 1920), and grows in the other direction to fill it,
// so anchors at the edges stay at the screen's edges and nothing authored falls outside.
// Each UIRect is placed inside its parent's rectangle (an object without a UIRect passes its
// parent's rectangle on; a root's parent is the whole canvas).
//
// Draw order: root objects in creation order, each object before its children, children in
// order; only objects active in the hierarchy, images and texts whose component is enabled.
// A button held down (Button::pressedLook) draws itself and everything under it 5% smaller and
// a little darker.
//
// Taps: the topmost element under the point that takes taps — a shown image that is not
// fully clear, or an object carrying a button — decides: if it belongs to an active, enabled
// button (on it or on an ancestor), the tap is that button's; otherwise it is nobody's and
// goes to the game.
//
// Limits: no rotation or scale of UI objects; no masks; no sorting layers (a later root
// draws over an earlier one).
#include <vector>

#include <glm/glm.hpp>

namespace qb {

class Engine;
class GameObject;
class UIImage;
class UIText;
class Button;

struct UICanvas {
    float scale = 1.0f;        // pixels per reference unit
    glm::vec2 size{1080.0f, 1920.0f};   // reference units covering the whole screen
};
UICanvas canvasFor(int screenWidth, int screenHeight);

struct UIElement {
    const GameObject* object = nullptr;
    glm::vec4 rect{0.0f};      // pixels: x, y (bottom left corner, origin bottom left), width, height
    float scale = 1.0f;        // pixels per reference unit here (smaller inside a pressed button)
    const UIImage* image = nullptr;   // shown image on this object, if any
    const UIText* text = nullptr;     // shown text on this object, if any
    Button* button = nullptr;  // the active, enabled button on this object or above it
    bool ownButton = false;    // the button is on this very object
    float shade = 1.0f;        // colour factor: below 1 inside a pressed button
};

std::vector<UIElement> layoutUI(const Engine& engine, int screenWidth, int screenHeight);

// The button a tap at `pixel` goes to, or nullptr when it goes to the game.
Button* buttonAt(const std::vector<UIElement>& elements, glm::vec2 pixel);

// The rectangle of one object in pixels (its own or, without a UIRect, its parent's),
// as layoutUI places it, pressed looks aside.
glm::vec4 uiRectOf(const GameObject& object, int screenWidth, int screenHeight);

}  // namespace qb
