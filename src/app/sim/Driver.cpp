/*
 * Turns script commands into calls on an engine the driver owns. The constructor installs the
 * services, then run() takes one command at a time: runChecked() sends frames and wait to
 * runFrames(), the only place here where frames advance, and the rest to runOne(), which acts
 * between frames. A press or a tap is only stored there and takes effect once a later command runs
 * a frame. Errors travel back as text and gain the command's label and script line on the way out,
 * except those of runFrames(), which name the press that failed.
 */
#include "app/sim/Driver.h"

#include <cmath>
#include <exception>
#include <sstream>

#include "app/sim/ClockRange.h"
#include "app/sim/Dump.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/input/TapRouter.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/core/Log.h"
#include "platform/services/WallClock.h"
#include "platform/ui/UIEvents.h"
#include "platform/window/EngineSetup.h"

namespace qb::sim {
namespace {

const char* opName(Op op) {
    switch (op) {
        case Op::SetInt: return "set-int";
        case Op::SetString: return "set-string";
        case Op::Delete: return "delete";
        case Op::Boot: return "boot";
        case Op::Wait: return "wait";
        case Op::Frames: return "frames";
        case Op::Press: return "press";
        case Op::PointerDown: return "pointer down";
        case Op::PointerMove: return "pointer move";
        case Op::PointerUp: return "pointer up";
        case Op::Place: return "place";
        case Op::AdRewarded: return "ad rewarded";
        case Op::AdAppOpen: return "ad appopen";
        case Op::AppPause: return "app pause";
        case Op::AppResume: return "app resume";
        case Op::ClockAdvance: return "clock advance";
        case Op::Screen: return "screen";
        case Op::Dump: return "dump";
        case Op::Screenshot: return "screenshot";
        case Op::Tap: return "tap";
        case Op::KeyDown: return "key down";
        case Op::KeyUp: return "key up";
    }
    return "?";
}

// How an error names its command: "press SkinSelect 3", "ad rewarded loaded", "wait".
std::string label(const Command& c) {
    std::string out = opName(c.op);
    if (c.op == Op::Press || c.op == Op::Place || c.op == Op::AdRewarded || c.op == Op::AdAppOpen ||
        c.op == Op::Screenshot || c.op == Op::KeyDown || c.op == Op::KeyUp)
        out += " " + c.name;
    if (c.arg) out += " " + std::to_string(*c.arg);
    return out;
}

}  // namespace

Driver::Driver(const DriverContext& context, const WallClock& clock, DriverHooks& hooks, std::ostream& out)
    : context_(context), hooks_(hooks), out_(out), frameTicks_(qb::frameTicks(context.fps)) {
    // The log goes in first because the preferences store and analytics are given callbacks that
    // hold a reference to it.
    Log& log = engine_.installService(std::make_unique<Log>());
    engine_.installService(
        std::make_unique<PrefsStore>(context.prefsFile, [&log](const std::string& line) { log.line(line); }));
    engine_.installService(
        std::make_unique<Analytics>(context.home, [&log](const std::string& line) { log.line(line); }));
    // The engine gets its own WallClock built from the caller's; clock advance moves this one.
    engine_.installService(std::make_unique<WallClock>(clock));
    engine_.installService(std::make_unique<App>());
    engine_.installService(std::make_unique<Pointer>(engine_));
    engine_.installService(std::make_unique<Screen>());
    engine_.installService(std::make_unique<Keys>(engine_));
    installEngineSystems(engine_);
    // Seeded before the setup hook runs, so random numbers drawn during setup already follow the
    // seed.
    engine_.random().setSeed(context.seed);
    uiEvents_ = &UIEvents::install(engine_);
    if (hooks_.setup) hooks_.setup(engine_, context_);
}

std::optional<ScriptError> Driver::runFrames(long long n) {
    // Zero or a negative count runs no frame and succeeds, leaving waiting presses and taps for a
    // later command.
    for (long long i = 0; i < n; ++i) {
        // A tap's finger touches for this one frame and lifts before the next.
        const std::optional<glm::vec2> tap = pendingTap_;
        // Emptied before the frame, with the local copy deciding on the release below, so one tap
        // touches for exactly one frame even when n is large.
        pendingTap_.reset();
        if (tap) engine_.service<TapRouter>().press(*tap);
        engine_.advanceFrame(frameTicks_);
        if (tap) engine_.service<TapRouter>().release();
        auto misses = uiEvents_->takeMisses();
        if (misses.empty()) continue;
        // The first miss ends the run, so further misses from the same frame are not reported and
        // the remaining frames are not run.
        const UIEvents::Miss& m = misses.front();
        std::string what = "press " + m.press.control;
        if (m.press.number) what += " " + std::to_string(*m.press.number);
        return ScriptError{m.press.tag, what + ": " + m.reason + " (frame " + std::to_string(engine_.frameCount()) + ")"};
    }
    return std::nullopt;
}

std::optional<ScriptError> Driver::run(const Command& c) {
    // Game code is not meant to throw; if it does, the script stops at the line that made it.
    try {
        return runChecked(c);
    } catch (const std::exception& e) {
        return ScriptError{c.line, label(c) + ": stopped by an exception: " + e.what()};
    }
}

std::optional<ScriptError> Driver::runChecked(const Command& c) {
    // Returned directly because errors from runFrames() already carry their own line and label;
    // the prefix added at the end would name the wrong command.
    if (c.op == Op::Frames) return runFrames(c.frames);
    if (c.op == Op::Wait) {
        // llround(seconds * fps), checked before the conversion could overflow.
        const double frames = std::round(c.seconds * context_.fps);
        // Written as a negated comparison so that NaN, for which every ordering test is false, is
        // refused as well.
        if (!(frames <= double(kMaxFrames))) {
            std::ostringstream text;
            text << "wait: " << c.seconds << " s at " << context_.fps << " fps is more than " << kMaxFrames << " frames";
            return ScriptError{c.line, text.str()};
        }
        return runFrames(static_cast<long long>(frames));
    }
    // runOne() calls this hook without testing it, and calling an empty std::function throws, so
    // the check has to come first.
    if (c.op == Op::Screenshot && !hooks_.screenshot)
        return ScriptError{c.line, "screenshot needs a display (this build has no renderer)"};
    std::string error = runOne(c);
    if (error.empty()) return std::nullopt;
    return ScriptError{c.line, label(c) + ": " + error};
}

// Returns an empty string on success, otherwise the bare reason; runChecked() puts the label and
// line in front. A refused command returns before it changes the driver's own flags.
std::string Driver::runOne(const Command& c) {
    auto& prefs = *engine_.findService<PrefsStore>();  // installed by the constructor
    auto& pointer = engine_.service<Pointer>();
    switch (c.op) {
        case Op::SetInt: prefs.setInt(c.name, c.integer); return {};
        case Op::SetString: prefs.setString(c.name, c.text); return {};
        case Op::Delete: prefs.deleteKey(c.name); return {};
        case Op::Boot:
            if (!hooks_.boot) return "no boot handler is registered (this build has no game scenes)";
            if (booted_) return "the app has already started";
            // Set before the hook runs, so a boot that throws still counts as started: a second
            // boot is refused, and later dumps carry the fields required after boot.
            booted_ = true;
            hooks_.boot(engine_);
            return {};
        case Op::Press:
            // The line goes along as the press's tag, since a missing control only shows up frames
            // later.
            uiEvents_->queue({c.name, c.arg, c.line});
            return {};
        case Op::PointerDown:
            // Tap and pointer down share one finger, so each checks for the other as well as for
            // itself.
            if (pendingTap_) return "a tap is waiting for the next frame (run a frame first)";
            if (pointer.isRawDown()) return "the pointer is already down (pointer up first)";
            pointer.press({float(c.numbers[0]), float(c.numbers[1])});
            return {};
        case Op::PointerMove: pointer.move({float(c.numbers[0]), float(c.numbers[1])}); return {};
        case Op::PointerUp:
            if (!pointer.isRawDown()) return "the pointer is not down";
            pointer.release();
            return {};
        case Op::Tap:
            if (pointer.isRawDown()) return "the pointer is down (pointer up first)";
            if (pendingTap_) return "a tap is already waiting for the next frame (run a frame first)";
            // Only remembered here; runFrames() does the touch and the release around the next
            // frame.
            pendingTap_ = glm::vec2(float(c.numbers[0]), float(c.numbers[1]));
            return {};
        case Op::Place:
            if (!hooks_.place) return "no place handler is registered (this build has no characters)";
            if (!hooks_.place(engine_, c.name, float(c.numbers[0]), float(c.numbers[1])))
                return "there is no " + c.name + " to move";
            return {};
        case Op::AdRewarded:
        case Op::AdAppOpen: {
            const bool rewarded = c.op == Op::AdRewarded;
            const auto& handler = rewarded ? hooks_.rewardedAd : hooks_.appOpenAd;
            if (!handler)
                return std::string("no ") + (rewarded ? "rewarded" : "app-open") +
                       " ad service is registered (this build has no ad services)";
            // The hook's own text becomes the error, and an empty one means the report was made.
            return handler(engine_, c.name, c.args);
        }
        case Op::AppPause:
            if (paused_) return "the app is already in the background";
            // paused_ follows what was last reported, so the engine gets pauses and resumes
            // strictly in turn, starting with a pause.
            paused_ = true;
            engine_.reportApplicationPause(true);
            return {};
        case Op::AppResume:
            if (!paused_) return "the app is not in the background (app pause first)";
            paused_ = false;
            engine_.reportApplicationPause(false);
            return {};
        case Op::ClockAdvance: {
            WallClock& clock = engine_.service<WallClock>();
            // Tested before advancing, so a refused step leaves the clock where it was.
            if (!clockStaysInRange(clock, c.seconds))
                return "the wall clock would pass " + std::string(kLatestClock) +
                       " (reminders are kept with four-digit years)";
            if (!clock.advance(c.seconds)) return "the wall clock refused the step";
            return {};
        }
        case Op::Screen: {
            auto& screen = engine_.service<Screen>();
            screen.setSize(int(c.numbers[0]), int(c.numbers[1]));
            // Two numbers give only the size, six add the safe area. The short form resets the
            // area, so one set by an earlier screen command does not carry over.
            if (c.numbers.size() == 6)
                screen.setSafeArea({float(c.numbers[2]), float(c.numbers[3]), float(c.numbers[4]), float(c.numbers[5])});
            else
                screen.setSafeArea({});
            return {};
        }
        case Op::Dump:
            // Flushed at once, so a reader of the output gets each dump before the next command
            // runs.
            out_ << dumpLine(buildDump(engine_, hooks_, booted_)) << '\n' << std::flush;
            return {};
        case Op::Screenshot:
            return hooks_.screenshot(engine_, c.name);
        case Op::KeyDown:
            if (engine_.service<Keys>().isRawDown(c.name)) return "the key is already down (key up first)";
            engine_.service<Keys>().press(c.name);
            return {};
        case Op::KeyUp:
            if (!engine_.service<Keys>().isRawDown(c.name)) return "the key is not down";
            engine_.service<Keys>().release(c.name);
            return {};
        case Op::Wait:
        case Op::Frames: break;  // run() handles them
    }
    return {};
}

}  // namespace qb::sim
