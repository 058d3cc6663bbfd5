#pragma once
// An engine set up as a test scene needs it: the engine's own systems (the screen, pointer,
// taps, tweens, physics, navigation, audio; see platform/window/EngineSetup.h) are installed
// as soon as it exists, so that members made from it can already ask for them; and the game's
// tunable numbers as shipped (data/tunables.json).
//
// Recipe:
//     test_support::SetUpEngine engine;                 // where a test had a plain qb::Engine
//     qb::TapRouter& taps = engine.service<qb::TapRouter>();
//
// Limits: nothing beyond the engine's own systems; a test installs the rest it uses itself.
#include "content/DesignData.h"
#include "platform/core/Engine.h"
#include "platform/window/EngineSetup.h"

namespace test_support {

class SetUpEngine : public qb::Engine {
public:
    SetUpEngine() {
        qb::installEngineSystems(*this);
        useTunables(*this, builtInDesignData().tunables);
    }
};

}  // namespace test_support
