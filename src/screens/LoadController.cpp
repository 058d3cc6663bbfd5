/*
 * Loads one scene in the background after a delay, holding its activation back until a loop that
 * looks once a frame lets it go.
 */
#include "screens/LoadController.h"

#include "platform/core/Engine.h"
#include "screens/ScreenTuning.h"

void LoadController::onStart() { startRoutine(LoadDemoGlobalMap()); }

qb::Routine LoadController::LoadDemoGlobalMap() {
    co_await qb::waitSeconds(screenTuning().loadDelay);
    std::shared_ptr<qb::SceneLoad> load = qb::engine().scenes().loadInBackground(kDemoScene);
    load->allowActivation = false;
    for (;;) {
        if (load->isDone) co_return;
        // The engine holds a load at exactly 0.9 until it may activate.
        if (load->progress == 0.9f) load->allowActivation = true;
        // Without this wait the loop would never give the frame back.
        co_await qb::nextFrame();
    }
}
