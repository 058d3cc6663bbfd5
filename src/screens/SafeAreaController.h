#pragma once
// SafeAreaController: fits its object's UI rectangle to the part of the screen that notches and
// rounded corners leave free.
//
// Recipe: panelObject.add<SafeAreaController>() on an object with a UIRect whose offsets are
// zero (anchoredPosition 0, size 0 relative to the anchors) to cover exactly the safe area.
//
// What it does: when created it takes the rectangle and refreshes; then it refreshes every
// frame. A refresh reads the screen's safe area and, only when it differs from the one last
// applied in any of its four values (exact comparison), sets the anchors to it as fractions
// of the screen: min = (x / W, y / H), max = ((x + width) / W, (y + height) / H).
//
// Limits: offsets stay as authored; a screen of zero width or height is not applied (there is
// no fraction of nothing), and is tried again next frame.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/Screen.h"
#include "platform/ui/UI.h"

class SafeAreaController : public qb::Component {
public:
    qb::Handle<qb::UIRect> Panel;   // the rectangle of this object, taken when created
    // Safe area last applied: screen pixels, origin bottom left; all zero at first.
    qb::Rect LastSafeArea{0, 0, 0, 0};

    // Applies the screen's safe area when it changed since the last one applied.
    void Refresh();
    // Sets the panel's anchors to `r` (screen pixels) and remembers it.
    void ApplySafeArea(qb::Rect r);

    void onCreate() override;
    void onFrame() override;
};
