#pragma once
// The frame round the button that has the keyboard or gamepad focus (qb::ButtonFocus): four
// warm yellow bars just outside the button, drawn over the UI in the window's frames and in
// every screenshot alike.
//
// Recipe:
//   qb::FocusFrame frame;
//   renderer.setExtras([&](int w, int h) { return frame.elements(w, h, engine); });
//
// Limits: nothing when no button has the focus, or while `hidden` (the window is away).
#include <vector>

#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace qb {

class Engine;

class FocusFrame {
public:
    FocusFrame();
    bool hidden = false;
    std::vector<UIElement> elements(int width, int height, const Engine& engine) const;

private:
    UIImage edge_;
};

}  // namespace qb
