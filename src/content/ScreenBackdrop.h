#pragma once
// ScreenBackdrop: stretches its object over the whole screen from inside a fitted parent (the
// safe area), so a dim backdrop behind a panel also covers the notch and the rounded corners.
//
// Recipe (a scene builder):
//     qb::GameObject& dim = ui::panel(e, safeArea, "ShopBackdrop", ui::stretch(), {0, 0}, {0, 0}, ui::kBackdrop, 0);
//     dim.add<ScreenBackdrop>();
// When created and after every frame (the safe area is fitted during the frame), its anchors
// are set to the canvas's edges as fractions of the parent's span: below 0 and above 1 where
// the parent stops short of the screen.
//
// Limits: the parent must be stretched by its anchors alone (zero offsets) inside a
// whole-screen parent, as the safe area is; the object's own offsets stay zero.
#include "platform/core/Component.h"

class ScreenBackdrop : public qb::Component {
public:
    void onCreate() override { onAfterFrame(); }
    void onAfterFrame() override;
};
