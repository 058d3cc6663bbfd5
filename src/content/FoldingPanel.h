#pragma once
// FoldingPanel: shows a sliding panel's content only while the panel stands open far enough to
// hold it. Its pictures shrink with the panel, but texts are drawn at a readable size whatever
// their rectangle, so a shut panel would leave its labels on screen.
//
// Recipe (a scene builder):
//     auto& fold = panel.add<FoldingPanel>();          // on the object with the sliding qb::UIRect
//     fold.Content = &content;                          // a child holding everything in the panel
//     fold.Backdrop = &dim;                             // optional: what dims the screen behind it
// After every frame (tweens have moved by then) Content is active exactly while the panel's
// height is at least shownFrom, and Backdrop while the panel is open at all (height above 0).
//
// Limits: only the height is looked at; the panel's own image stays as it is.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FoldingPanel : public qb::Component {
public:
    qb::Handle<qb::GameObject> Content;   // shown while the panel is open enough
    qb::Handle<qb::GameObject> Backdrop;  // shown while the panel is open at all; may be absent
    float shownFrom = 400.0f;             // reference-canvas units of the panel's height (> 0)

    void onStart() override { onAfterFrame(); }
    void onAfterFrame() override;
};
