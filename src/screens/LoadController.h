#pragma once
// LoadController: a second, simpler boot loader that moves on to the scene "DemoGlobalMap".
//
// Recipe: object.add<LoadController>(). When it starts it waits loadDelay (ScreenTuning) of game
// time, starts a background load of "DemoGlobalMap" with activation held back, and once the
// load's progress stands at 0.9 lets it activate. The load adds the scene beside the current ones.
//
// Limits: no game code leads here; if "DemoGlobalMap" is not in the build the engine reports
// it and the routine keeps waiting for a load that never finishes.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"

class LoadController : public qb::Component {
public:
    static constexpr const char* kDemoScene = "DemoGlobalMap";

    qb::Routine LoadDemoGlobalMap();

    void onStart() override;
};
