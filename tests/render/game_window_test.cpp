// The game's window on a real display (Xvfb): its size reaches the screen, mouse and finger
// reach the pointer (origin bottom left), the app's pause and resume are reported once per
// change, F12 saves a screenshot, and the loop runs real frames until the window closes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"
#include "platform/window/Screenshot.h"
#include "../support/SetUpEngine.h"

namespace rendertest {
namespace {

// Keeps the pause reports in the order they came, so a test can compare the whole sequence and
// notice a repeated one. It also counts frames and can end the game loop from inside a frame.
class PauseRecorder : public qb::Component {
public:
    std::vector<bool> reports;
    int frames = 0;
    // At -1 it never matches, as the count goes up from 0.
    int quitAfter = -1;
    void onApplicationPause(bool paused) override { reports.push_back(paused); }
    void onFrame() override {
        // The equality holds in a single frame, so one quit event is queued. It goes through SDL's
        // own queue, where the running loop has to pick it up.
        if (++frames == quitAfter) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
};

// Gives each test a hidden window attached to an engine of its own, with one frame already run.
// Tests pass events straight to the window's handle() instead of waiting for the system to send
// them.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silent: the window's sound is the mixer tests' business (and its clips take a while).
        setenv("SDL_AUDIODRIVER", "none_here", 1);
        std::string why = ensureDisplay();
        if (why.empty()) {
            qb::WindowOptions options;
            options.hidden = true;
            options.screenshotFolder = folder;
            std::filesystem::create_directories(folder);
            window = qb::GameWindow::open(options, why);
        }
        // Covers both a missing display and a window that failed to open, with the reason in `why`
        // either way. On CI this is a failure, so the tests can't drop out unnoticed; elsewhere
        // they are skipped.
        if (!window) {
            if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
            GTEST_SKIP() << "no display here: " << why;
        }
        window->attach(engine);
        recorder = &engine.createObject("Recorder").add<PauseRecorder>();
        engine.frame(1.0 / 60);
    }
    // Also runs after a skipped SetUp, when the window is null and the folder may not exist; both
    // calls accept that. The window goes first, while the engine it was attached to is still
    // alive.
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(folder);
    }
    SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SDL_Event appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    // The process id keeps test programs running at the same time out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qb_window_" + std::to_string(::getpid()));
    qb::Engine engine;
    std::unique_ptr<qb::GameWindow> window;
    // Points into an object made by the engine; the fixture doesn't own it.
    PauseRecorder* recorder = nullptr;
};

TEST_F(GameWindowTest, TheScreenIsTheWindowsDrawableAndTheRendererPresents) {
    EXPECT_EQ(engine.service<qb::Screen>().width(), 540);
    EXPECT_EQ(engine.service<qb::Screen>().height(), 960);
    ASSERT_NE(engine.findService<qb::Renderer>(), nullptr);
    EXPECT_TRUE(engine.service<qb::Renderer>().isPresenting());
}

TEST_F(GameWindowTest, PauseAndResumeAreReportedOncePerChange) {
    // Each row starts from a running, focused window. The rows expect the pause to last while any
    // cause remains: restoring a minimised window that is still unfocused adds no report.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<bool> reports;
    } rows[] = {
        {"focus lost", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {true}},
        {"focus lost, then minimised", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {true}},
        {"minimised and back, still unfocused",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {true}},
        {"minimised and fully back",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED),
          windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {true, false}},
        {"the system's background and foreground",
         {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERBACKGROUND),
          appEvent(SDL_APP_WILLENTERFOREGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
         {true, false}},
        {"focus gained without a loss", {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
    };
    for (const auto& r : rows) {
        // No frame runs between the events and the check, so the reports have to be made within
        // handle() itself.
        for (const SDL_Event& e : r.events) window->handle(e);
        EXPECT_EQ(recorder->reports, r.reports) << r.what;
        // Back to a plain running window for the next row.
        window->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
        window->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_FALSE(window->isPaused()) << r.what;
        // Cleared last, because the two events above can add a report of their own: after "focus
        // lost", regaining the focus reports false.
        recorder->reports.clear();
    }
}

TEST_F(GameWindowTest, TheMouseOrTheFirstFingerIsThePointer) {
    auto& pointer = engine.service<qb::Pointer>();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    // SDL counts y from the top, the pointer from the bottom: 900 in a window 960 high becomes 60.
    down.button.y = 900;
    window->handle(down);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(pointer.wentDown());
    EXPECT_EQ(pointer.position(), glm::vec3(100, 60, 0));
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    window->handle(up);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(pointer.wentUp());

    // A finger's own mouse copy is not a second pointer.
    SDL_Event copy = down;
    // SDL gives this id to mouse events it makes from touches. Had this one been taken, the
    // pointer would be held at (100, 60) before the finger arrives.
    copy.button.which = SDL_TOUCH_MOUSEID;
    window->handle(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.5 of 540 is 270, and 0.25 of 960 is 240 from
    // the top, so 720 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    window->handle(finger);
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    // Taken as the pointer, this finger would move x to 54; the check below still expects 270.
    second.tfinger.x = 0.1f;
    window->handle(second);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(pointer.held());
    EXPECT_EQ(pointer.position(), glm::vec3(270, 720, 0));
    SDL_Event secondUp = second;
    secondUp.type = SDL_FINGERUP;
    // Lifting the second finger must not end the first one's hold, so releases have to be matched
    // by finger id.
    window->handle(secondUp);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(pointer.held());
    SDL_Event firstUp = finger;
    firstUp.type = SDL_FINGERUP;
    window->handle(firstUp);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(pointer.held());
}

TEST_F(GameWindowTest, F12SavesAScreenshotAndTheLoopRunsUntilTheWindowCloses) {
    buildTinyScene(engine);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    window->handle(key);
    // The same key event again must take the next number and leave the first file in place.
    window->handle(key);
    EXPECT_TRUE(std::filesystem::exists(folder / "quorbel-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "quorbel-0002.png"));
    EXPECT_EQ(window->overlay().noteText(), "Screenshot saved as quorbel-0002.png") << "its name on screen, as F9's";
    EXPECT_EQ(qb::saveScreenshot(engine, folder / "direct.png"), "");
    EXPECT_GT(std::filesystem::file_size(folder / "direct.png"), 1000u);

    // Counted from the frames already run. The quit is queued during the third frame of the loop,
    // and the equality below checks that no further frame follows it.
    recorder->quitAfter = recorder->frames + 3;
    const double before = engine.time();
    EXPECT_EQ(qb::runGameLoop(engine, *window), 0);
    EXPECT_EQ(recorder->frames, recorder->quitAfter);
    EXPECT_GT(engine.time(), before);
}

TEST(Screenshot, WithoutAWindowTheDriverGetsAnOffscreenShot) {
    const std::string why = ensureDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    test_support::SetUpEngine engine;
    buildTinyScene(engine);
    // There is no window here to give the screen its size, so the test sets it.
    engine.service<qb::Screen>().setSize(270, 480);
    engine.frame(1.0 / 60);
    const auto file = std::filesystem::temp_directory_path() / ("qb_offscreen_" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(qb::saveScreenshot(engine, file), "");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
}

TEST(Display, WithoutADisplayTheWindowLayerSaysSo) {
    // With SDL's video already running, taking the variables away would no longer show what
    // happens without a display.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video already runs in this program";
    // Copied into strings because the pointer from getenv may not outlive unsetenv.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string problem = qb::displayProblem();
    std::string error;
    auto window = qb::GameWindow::open({}, error);
    // Put back before the checks, since later tests in this program may need the display. A
    // variable that was unset stays unset.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    // rfind with position 0 can only match at the start, so this asks whether the message begins
    // with these words.
    EXPECT_EQ(problem.rfind("no display", 0), 0u) << problem;
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
}

}  // namespace
}  // namespace rendertest
