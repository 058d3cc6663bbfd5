#pragma once
// The level skip: the next level without a result, behind a fading overlay.
//
// Recipe: put it on any object of the gameplay scene and set fadeImage to the overlay image;
// an authored control calls OnSkipLevel(). It stores the next level number at once (past the
// last level a random earlier one), fades the overlay to opaque over levelSkipFadeSeconds
// (ScreenTuning) and then loads "GamePlay" through the scene loader.
//
// Limits: it does not look at the match state and sends no analytics event; every call runs
// its own skip (two quick taps raise the level number twice).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class SkipLevelController : public qb::Component {
public:
    qb::Handle<qb::UIImage> fadeImage;   // the overlay; its alpha goes from as authored to 1

    void OnSkipLevel();   // starts SkipLevel

    qb::Routine SkipLevel();
};
