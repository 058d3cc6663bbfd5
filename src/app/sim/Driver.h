#pragma once
// The driver's engine and the running of script commands.
//
// Recipe:
//   Driver driver(context, clock, hooks, std::cout);      // services in, press queue made, setup run
//   for (const Command& c : parsed.commands)
//       if (auto e = driver.run(c)) { report(*e); return 1; }
//
// Made at once, in this order: the platform log, the preferences store (context.prefsFile,
// its problems go to the log), analytics (records in the home folder), the wall clock, the
// app identity (addresses recorded, never opened), the pointer, the screen; the shared random
// generator is seeded; the press queue (qb::UIEvents) is the first scene object, so it hands
// out presses before any other frame call; then the game's setup hook.
//
// Timing of the commands:
//   - frames and wait run whole frames of exactly 1/fps s of real time (wait S: llround(S*fps));
//     frames longer than the engine's 1/3 s cap (fps below 3) still count as one frame each
//   - press, pointer and screen are seen by the next frame
//   - tap X Y goes through the window's qb::TapRouter: its finger touches in the next frame and
//     lifts right after that frame, so a control it hits is invoked in the frame after; a tap
//     while the pointer is down, a second tap, or a pointer down before the tap's frame is an
//     error (one finger)
//   - app pause / app resume reach the behaviours at once, between frames, as the platform's
//     event pump does before a frame; a pause while paused, or a resume without a pause, is
//     an error (the platform reports a resume only on a real return)
//   - set-int, set-string, delete, clock advance, place and ad act at once, between frames; a
//     clock advance that would take the clock past kLatestClock is an error
// A press that finds no control fails in the frame that delivers it, with the press's line.
//
// Limits: presses and pointer changes left at the end of a script never reach a frame.
#include <memory>
#include <optional>
#include <ostream>

#include <glm/glm.hpp>

#include "app/sim/DriverHooks.h"
#include "app/sim/Script.h"
#include "platform/core/Engine.h"

namespace qb {
class UIEvents;
class WallClock;
}  // namespace qb

namespace qb::sim {

class Driver {
public:
    Driver(const DriverContext& context, const WallClock& clock, DriverHooks& hooks, std::ostream& out);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one command; the error names the line it belongs to.
    std::optional<ScriptError> run(const Command& c);
    // Runs `n` frames, stopping at the first one that delivers a press with no control.
    std::optional<ScriptError> runFrames(long long n);

    Engine& engine() { return engine_; }
    UIEvents& uiEvents() { return *uiEvents_; }

private:
    std::optional<ScriptError> runChecked(const Command& c);
    std::string runOne(const Command& c);

    Engine engine_;
    DriverContext context_;
    DriverHooks& hooks_;
    std::ostream& out_;
    Ticks frameTicks_ = 0;
    UIEvents* uiEvents_ = nullptr;  // lives as long as the engine: nothing destroys it
    bool booted_ = false;
    bool paused_ = false;
    std::optional<glm::vec2> pendingTap_;  // a tap's finger, down in the next frame
};

}  // namespace qb::sim
