#pragma once
// A seeker's line at the start of every Seek match, beside the objective: what finding means
// ("Touch them to find them!"), shown when the 3-2-1 is over for its shownFor seconds of game time
// and then faded out over its fadeFor (ScreenTuning::seekHint). A Hide match never shows it.
//
// Recipe: canvas.add<SeekHint>(), with `HintPanel` its backing panel and `Hint` its text.
//
// Limits: it only reads the match and the HUD; it changes nothing they show.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class SeekHint : public qb::Component {
public:
    static constexpr const char* kText = "Touch them to find them!";

    qb::Handle<qb::GameObject> HintPanel;
    qb::Handle<qb::UIText> Hint;

    void onStart() override;
    void onFrame() override;

private:
    bool objectiveWasShown_ = false;
};
