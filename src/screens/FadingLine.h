#pragma once
// A line of text on its own backing panel that shows at full strength for a while and then
// fades out, on game time (a frozen match holds it): the hints of the match's start use it.
//
// Recipe (in a behaviour that owns the routine):
//     startRoutine(FadingLine::ShowThenFade({HintPanel, Hint}, engine, 4.0, 1.0));
//
// Limits: it only shows, fades and hides the two; the panel keeps the HUD's see-through dark.
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

struct FadingLine {
    static constexpr float kPanelAlpha = 0.85f;   // the HUD's panels' own see-through dark

    qb::Handle<qb::GameObject> panel;
    qb::Handle<qb::UIText> text;

    void setAlpha(float a) const;
    void hide() const;
    // Shown for `shownFor` seconds, faded out over `fadeFor`, then hidden. The routine keeps its
    // own copy of the line.
    static qb::Routine ShowThenFade(FadingLine line, qb::Engine& engine, double shownFor, double fadeFor);
};
