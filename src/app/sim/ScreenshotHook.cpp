/*
 * Adds screenshots to the driver's hooks and puts a clock service in front of whatever setup they
 * already hold.
 */
#include "app/sim/ScreenshotHook.h"

#include "platform/core/Engine.h"
#include "platform/render/VisualClock.h"
#include "platform/window/Screenshot.h"

namespace qb::sim {

void addScreenshotHook(DriverHooks& hooks) {
    hooks.screenshot = [](Engine& e, const std::filesystem::path& file) { return saveScreenshot(e, file); };
    // Taken out before hooks.setup is replaced; it may be empty, hence the test before the call.
    DriverHooks::Setup gameSetup = std::move(hooks.setup);
    hooks.setup = [gameSetup = std::move(gameSetup)](Engine& e, const DriverContext& ctx) {
        e.installServiceOnce<VisualClock>();   // effects in a shot show their true age
        if (gameSetup) gameSetup(e, ctx);
    };
}

}  // namespace qb::sim
