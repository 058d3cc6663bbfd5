#pragma once
// Two lines that tell a hider what is going on, beside the match HUD's own elements.
//
// Recipe: canvas.add<HideHint>(), with `Hint` set to a text (and its backing panel
// `HintPanel`) over the HUD and `EarlyWinLine` to a text on the completion card.
//
//   - At the start of every Hide match (when the HUD comes up) the hint shows for its shownFor
//     seconds of game time, then fades out over its fadeFor (ScreenTuning::hideHint); a Seek match never shows it.
//   - When a Hide match is completed because the AI seeker caged the level's whole catch total
//     (everyone but the hider), the completion card says so; a Hide match won by the clock, and
//     every Seek match, leave that line hidden.
// Limits: it only reads the match, the objective and the HUD; it changes nothing they show.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class HideHint : public qb::Component {
public:

    qb::Handle<qb::GameObject> HintPanel;   // shown and faded with the hint
    qb::Handle<qb::UIText> Hint;
    qb::Handle<qb::UIText> EarlyWinLine;

    void onStart() override;
    void onFrame() override;

private:
    qb::Routine ShowHint();
    void setHintAlpha(float a);

    bool hudWasShown_ = false;
    bool completionWasShown_ = false;
};
