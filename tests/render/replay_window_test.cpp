// A match played through the window's own event path (mouse, keys, a pause) with uneven frame
// lengths is recorded, and `quorbel-sim --replay` plays the recording to exactly the same end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "../support/ScratchFolder.h"
#include "GlFixture.h"
#include "app/desktop/DesktopGame.h"
#include "app/sim/Dump.h"
#include "app/sim/GameDump.h"
#include "platform/core/Engine.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"

namespace rendertest {
namespace {

using nlohmann::json;

// Runs the replay in its own process, as a player would; its standard output.
std::string runReplay(const std::filesystem::path& file, int& status) {
    // Standard error is merged into the output, so a refusal message can be checked too, and the
    // quotes keep a path with spaces as one argument.
    const std::string command = std::string(QB_SIM_PATH) + " --replay '" + file.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n = 0;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // `pclose` gives a wait status, not a plain exit code: 0 means a clean exit, other codes need
    // `WEXITSTATUS`. If the process could not be started the status is -1 and the output empty.
    status = p ? pclose(p) : -1;
    return out;
}

// Plays the user: feeds SDL events straight to the window and runs frames between them. It only
// borrows the engine and the window, so both must outlive it.
class WindowMatch {
public:
    WindowMatch(qb::Engine& engine, qb::GameWindow& window) : engine_(engine), window_(window) {}

    // Frames of uneven length (a real loop never runs two alike): 15 to 18.9 ms.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The lengths cycle through 15, 16.3, 17.6 and 18.9 ms. The counter carries on across
            // calls, so short runs such as the two frames in a click do not restart the cycle.
            const qb::Ticks ticks = qb::secondsToTicks(0.015 + 0.0013 * double(count_++ % 4));
            qb::playFrame(engine_, window_, ticks);
        }
    }
    // Counts 60 frames to the second, so the time is approximate: 2.5 gives 150 frames, which at
    // 16.95 ms on average last about 2.54 s.
    void seconds(double s) { frames(int(s * 60)); }
    // A click on the named button, where the window shows it (window points, top-left origin).
    void click(const std::string& control) {
        // Looked up once, so the release lands where the press did even if the button's rectangle
        // changes while it is held.
        const glm::vec2 at = buttonCentre(control);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(2);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(2);
    }
    void mouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so the position
        // must go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        window_.handle(e);
    }
    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        window_.handle(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window_.handle(e);
    }
    glm::vec2 buttonCentre(const std::string& control) {
        for (qb::Button* b : engine_.findComponents<qb::Button>())
            if (b->control == control && b->isActiveAndEnabled()) {
                const glm::vec4 r = qb::uiRectOf(b->gameObject(), window_.drawableWidth(), window_.drawableHeight());
                // UI rectangles count y from the bottom, mouse events from the top: in a window
                // 480 high, a button at y 100 and 40 high has its centre at 480 - 120 = 360.
                return {r.x + r.z / 2, float(window_.drawableHeight()) - (r.y + r.w / 2)};
            }
        // This failure does not stop the test: the click goes to the corner and the match plays
        // on, already marked as failed.
        ADD_FAILURE() << "no " << control << " button on screen";
        return {0, 0};
    }

private:
    qb::Engine& engine_;
    qb::GameWindow& window_;
    long count_ = 0;
};

TEST(ReplayOfTheWindow, AMatchPlayedInTheWindowReplaysToTheSameEnd) {
    // Names no real SDL driver, so no sound device is opened. The replay process inherits the
    // setting.
    setenv("SDL_AUDIODRIVER", "none_here", 1);
    std::string why = ensureDisplay();
    test_support::ScratchFolder home("quorbel-replay");
    std::unique_ptr<qb::GameWindow> window;
    if (why.empty()) {
        qb::WindowOptions options;
        options.hidden = true;
        options.width = 270;   // a small window draws fast; the match is the same
        options.height = 480;
        window = qb::GameWindow::open(options, why);
    }
    if (!window) {
        if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
        GTEST_SKIP() << "no display here: " << why;
    }
    std::filesystem::path file;
    std::string windowEnd;
    json beforeSteering;
    {
        qb::Engine engine;
        // A fixed start time keeps the match independent of the day and hour the test runs.
        const auto start = std::chrono::sys_seconds(std::chrono::seconds(1798200000));
        DesktopRun run{home.path(), QB_DATA_DIR, 4242, qb::WallClock(start, std::chrono::seconds(3600)), false};
        installDesktopGame(engine, run);
        window->attach(engine);
        std::string error;
        auto recorder = qb::ReplayRecorder::start(home / "replays", replayStartOf(engine, run), error);
        ASSERT_TRUE(recorder) << error;
        // The recorder is attached before the game starts and before the first frame, so no input
        // or frame length is missed.
        window->setRecorder(recorder.get());
        ASSERT_FALSE(startDesktopGame(engine, run).levels.empty());

        qb::sim::DriverHooks hooks;
        qb::sim::addGameDumpSections(hooks);
        WindowMatch match(engine, *window);
        match.seconds(2.5);
        match.click("Hide");
        match.seconds(6);
        // Taken after the match is under way but before any steering, to compare with the position
        // at the end.
        beforeSteering = json::parse(qb::sim::dumpLine(qb::sim::buildDump(engine, hooks)))["characters"]["controlled"];
        // A drag to the left, held, then the keys up and right.
        const glm::vec2 middle{135, 300};
        match.mouse(SDL_MOUSEBUTTONDOWN, middle);
        match.frames(1);
        match.mouse(SDL_MOUSEMOTION, middle + glm::vec2(-30, 5));
        match.seconds(1.5);
        match.mouse(SDL_MOUSEBUTTONUP, middle + glm::vec2(-30, 5));
        match.key(SDLK_w, true);
        match.key(SDLK_d, true);
        match.seconds(1);
        // D stays down alone after this, so the agent ends up facing right, which the yaw of 90
        // below relies on.
        match.key(SDLK_w, false);
        match.seconds(0.5);
        // The window loses the player for a moment: the keys are let go as it leaves.
        match.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        match.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        match.seconds(1);
        match.key(SDLK_d, false);
        match.seconds(3);

        recorder->finish();
        file = recorder->file();
        // The window holds a plain pointer to the recorder, so it is cleared before the recorder
        // goes out of scope.
        window->setRecorder(nullptr);
        windowEnd = qb::sim::dumpLine(qb::sim::buildDump(engine, hooks));
        // The window was declared outside this block but is attached to the engine, so it is
        // closed while the engine still exists.
        window.reset();
    }
    int status = -1;
    const std::string out = runReplay(file, status);
    ASSERT_EQ(status, 0) << out;
    const json played = json::parse(windowEnd);
    const json replayed = json::parse(out);
    // The script above plays 935 frames (150 + 4 + 360 + 1 + 90 + 60 + 30 + 60 + 180), so 800
    // leaves some room.
    EXPECT_GT(played["frame"].get<int>(), 800);
    EXPECT_EQ(played["game"]["function"], "Hide");
    // The controlled agent was steered (and turned by the keys), so the input was in the recording.
    EXPECT_NE(played["characters"]["controlled"]["position"], beforeSteering["position"]);
    EXPECT_EQ(played["characters"]["controlled"]["yaw"], 90.0);
    for (auto it = played.begin(); it != played.end(); ++it)
        EXPECT_EQ(replayed[it.key()], it.value()) << "the replay's '" << it.key() << "' differs";
    // The loop walks only the played match's keys; equal sizes rule out extra ones in the replay.
    EXPECT_EQ(replayed.size(), played.size());
}

TEST(ReplayOfTheWindow, ABrokenOrNewerFileIsRefusedWithOneLine) {
    test_support::ScratchFolder folder("quorbel-replay-bad");
    // Each text breaks one rule, and the message must name it, with the line counted from 1 where
    // there is one.
    const struct {
        const char* text;
        const char* says;
    } rows[] = {
        {"quorbel-replay 2\nseed 1\nstart\nf 100\nend\n", "made by a newer Quorbel (format 2; this one reads format 1)"},
        {"hello\n", "not a Quorbel replay"},
        {"quorbel-replay 1\nseed 1\nstart\nf 100\nd 1\nend\n", "line 5: 'd' needs two numbers"},
        {"quorbel-replay 1\nseed x\nstart\n", "line 2: 'seed' needs a whole number"},
        {"quorbel-replay 1\nseed 1\n", "the file ends before 'start'"},
    };
    int i = 0;
    for (const auto& r : rows) {
        const auto file = folder / ("bad-" + std::to_string(++i) + ".qbreplay");
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(r.text, f);
        // Closing flushes the text to disk before the other process reads it.
        std::fclose(f);
        int status = -1;
        const std::string out = runReplay(file, status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << r.text;
        EXPECT_NE(out.find(r.says), std::string::npos) << out;
        // Both output streams are counted together, so nothing else may be printed beside the
        // message.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

}  // namespace
}  // namespace rendertest
