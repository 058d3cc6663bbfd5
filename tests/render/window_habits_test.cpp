// The window's habits: it opens where it was left (a broken place file is one line and
// ignored), it holds the game still under a "Paused" sheet while the player is away, F9 saves
// the replay so far under a name shown on screen, only the newest replays are kept, and a
// gamepad plugged in steers with its stick and presses with its buttons.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <fstream>

#include "../support/GzipStream.h"
#include "../support/ScratchFolder.h"
#include "GlFixture.h"
#include "platform/input/ButtonFocus.h"
#include "platform/input/Keys.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"
#include "platform/window/WindowPlace.h"

namespace rendertest {
namespace {

// The plain tests run the window place and replay folder code against files in a scratch folder,
// written with this helper, which replaces what the file held before. The fixture's tests drive a
// hidden window attached to an engine and read the outcome from the Keys service, the overlay and
// the engine's frame counter. Input takes two routes: send() hands an event straight to the
// window, while the quit timer and the virtual gamepad go through SDL's own queue, which has to be
// pumped before anything shows.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

TEST(WindowPlace, ABrokenFileIsOneLineAndTheDefaultPlace) {
    test_support::ScratchFolder folder("quorbel-place");
    const auto file = folder / "window.json";
    std::string problem;
    EXPECT_EQ(qb::readWindowPlace(file, problem), qb::WindowPlace{}) << "no file yet";
    EXPECT_EQ(problem, "");

    qb::WindowPlace saved;
    saved.width = 700;
    saved.height = 1000;
    // A negative coordinate is a valid place, as on a screen left of the main one, and must
    // survive the round trip.
    saved.position = glm::ivec2(-20, 35);
    saved.fullscreen = true;
    ASSERT_EQ(qb::writeWindowPlace(file, saved), "");
    EXPECT_EQ(qb::readWindowPlace(file, problem), saved);
    EXPECT_EQ(problem, "");

    // Whatever is wrong, the result is the complete default place and one reason. A position may
    // be missing, as in the last row, which complains only of 'fullscreen', but 'x' without 'y' is
    // refused.
    const struct {
        const char* text;
        const char* says;
    } rows[] = {
        {"{\"width\": 540", "not JSON"},
        {"[540, 960]", "not a JSON object"},
        {"{\"width\": 50, \"height\": 960}", "'width' 50 is outside 200..16384"},
        {"{\"width\": 540}", "'height' is not a whole number"},
        {"{\"width\": 540, \"height\": 960.5}", "'height' is not a whole number"},
        {"{\"width\": 540, \"height\": 960, \"x\": 10}", "'x' and 'y' must both be whole numbers"},
        {"{\"width\": 540, \"height\": 960, \"fullscreen\": \"yes\"}", "'fullscreen' is not true or false"},
    };
    for (const auto& r : rows) {
        write(file, r.text);
        EXPECT_EQ(qb::readWindowPlace(file, problem), qb::WindowPlace{}) << r.text;
        EXPECT_EQ(problem, "window place '" + file.string() + "': " + r.says + "; the window opens at its default place");
    }

    // A FIFO where the place is kept is refused at once, never waited on.
    std::filesystem::remove(file);
    // mkfifo fails if the path exists, hence the removal first. Opening a FIFO to read normally
    // blocks until a writer comes, and none does here, so a reader that just opened it would hang
    // the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(qb::readWindowPlace(file, problem), qb::WindowPlace{});
    EXPECT_EQ(problem, "window place '" + file.string() + "': is not a plain file; the window opens at its default place");
}

TEST(ReplayFolder, OnlyTheNewestRecordingsAreKept) {
    test_support::ScratchFolder folder("quorbel-replays");
    // The zero-padded numbers make the names sort in the order the files are written, so the
    // oldest by name is also the oldest on disk.
    for (int i = 0; i < 25; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "match-20260101-0000%02d.qbreplay", i);
        write(folder / name, "quorbel-replay 1\nstart\n");
    }
    write(folder / "notes.txt", "mine");
    qb::ReplayStart start;
    // Noon UTC on that day. The new recording's name, checked at the end, is made from this clock
    // and not from the real time.
    start.clockUtc = 1798200000;   // 2026-12-25
    std::string error;
    auto recorder = qb::ReplayRecorder::start(folder.path(), start, error);
    ASSERT_TRUE(recorder) << error;
    int recordings = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().extension() == ".qbreplay") ++recordings;
    // The new recording counts towards the limit: of the 25 old ones, 0 to 5 go and 6 to 24 stay,
    // which is 19, and the new one makes 20.
    EXPECT_EQ(recordings, qb::ReplayRecorder::kKept);
    EXPECT_FALSE(std::filesystem::exists(folder / "match-20260101-000005.qbreplay")) << "the oldest go";
    EXPECT_TRUE(std::filesystem::exists(folder / "match-20260101-000006.qbreplay"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")) << "other files are left alone";
    EXPECT_EQ(recorder->file().filename(), "match-20261225-120000.qbreplay");
}

// Gives each test an open, hidden 270 x 480 window attached to an engine that has run one frame.
// The engine is declared before the window, so it is destroyed after it.
class WindowHabitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names an audio driver SDL does not have, so no sound device is opened. It has to be set
        // before the window starts SDL.
        setenv("SDL_AUDIODRIVER", "none_here", 1);
        std::string why = ensureDisplay();
        // A missing display and a window that fails to open both leave the pointer null and a
        // reason in why, so one branch below handles the two.
        if (why.empty()) {
            qb::WindowOptions options;
            options.hidden = true;
            options.width = 270;
            options.height = 480;
            options.screenshotFolder = folder.path();
            window = qb::GameWindow::open(options, why);
        }
        if (!window) {
            // Both macros return from SetUp, so the null window is never attached, and the test's
            // body does not run. TearDown still does, where resetting a null pointer does nothing.
            if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
            GTEST_SKIP() << "no display here: " << why;
        }
        window->attach(engine);
        engine.frame(1.0 / 60);
    }
    void TearDown() override { window.reset(); }
    // SDL_Event is a union, so the key symbol shares memory with the window event's fields and is
    // written for key events only. The window handles the event before this returns, with no
    // pumping needed.
    void send(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode sym = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) e.key.keysym.sym = sym;
        window->handle(e);
    }

    qb::Engine engine;
    test_support::ScratchFolder folder{"quorbel-habits"};
    std::unique_ptr<qb::GameWindow> window;
};

// SDL calls this on its timer thread, from where pushing an event is allowed. Returning 0 stops
// the timer, so it fires once.
Uint32 pushQuit(Uint32, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

TEST_F(WindowHabitsTest, AwayFromTheWindowNoFrameRunsAndThePausedSheetShows) {
    auto& keys = engine.service<qb::Keys>();
    send(SDL_KEYDOWN, 0, SDLK_w);
    EXPECT_TRUE(keys.isRawDown("W"));
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window->isPaused());
    EXPECT_FALSE(keys.isRawDown("W")) << "a key held as the player leaves is let go";
    send(SDL_KEYDOWN, 0, SDLK_d);
    EXPECT_FALSE(keys.isRawDown("D")) << "keys go nowhere while away";

    // Taken after the focus is lost, so that any frame or time the loop below adds would show.
    const long long frames = engine.frameCount();
    const double time = engine.time();
    // The loop ends on the quit event, so the timer must be started before it. The 350 ms leave
    // room for some twenty frames at 60 a second, if any were to run.
    SDL_AddTimer(350, pushQuit, nullptr);
    EXPECT_EQ(qb::runGameLoop(engine, *window), 0);
    EXPECT_EQ(engine.frameCount(), frames) << "no frame ran while the window was away";
    EXPECT_EQ(engine.time(), time);

    const auto sheet = window->overlay().elements(270, 480);
    // Not every element carries a text, so the pointer is tested before it is read.
    const bool says = std::any_of(sheet.begin(), sheet.end(), [](const qb::UIElement& e) { return e.text && e.text->text == "Paused"; });
    EXPECT_TRUE(says);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window->isPaused());
    EXPECT_TRUE(window->overlay().elements(270, 480).empty()) << "back: nothing over the game";
}

TEST_F(WindowHabitsTest, F9SavesTheReplaySoFarUnderANameShownOnScreen) {
    send(SDL_KEYDOWN, 0, SDLK_F9);
    EXPECT_EQ(window->overlay().noteText(), "No replay is being recorded");

    std::string error;
    auto recorder = qb::ReplayRecorder::start(folder / "replays", {}, error);
    ASSERT_TRUE(recorder) << error;
    // The window gets a plain pointer and the test keeps ownership, so it is taken back at the
    // end, before the recorder is destroyed.
    window->setRecorder(recorder.get());
    // The key goes down before the one frame and up after it. In the file the press therefore
    // belongs to that frame, and the release, with no frame to follow, stands in the replay's
    // 'after' list.
    send(SDL_KEYDOWN, 0, SDLK_a);
    qb::playFrame(engine, *window, qb::secondsToTicks(0.016));
    send(SDL_KEYUP, 0, SDLK_a);
    send(SDL_KEYDOWN, 0, SDLK_F9);
    EXPECT_EQ(window->overlay().noteText(), "Replay saved as saved-0001.qbreplay");
    // Complete the moment its name shows, for any tool, while the recording goes on.
    EXPECT_EQ(test_support::gzipProblem(folder / "replays" / "saved" / "saved-0001.qbreplay"), "");
    const qb::ReplayRead saved = qb::readReplay(folder / "replays" / "saved" / "saved-0001.qbreplay");
    ASSERT_TRUE(saved.replay) << saved.error;
    ASSERT_EQ(saved.replay->frames.size(), 1u);
    EXPECT_EQ(saved.replay->frames[0].ticks, qb::secondsToTicks(0.016));
    // The screen's size comes ahead of the first key. F9 is in neither list: it commands the
    // window and is not recorded as input.
    EXPECT_EQ(saved.replay->frames[0].before,
              (std::vector<qb::InputEvent>{qb::InputEvent::screenSize(270, 480), qb::InputEvent::keyDown("A")}));
    EXPECT_EQ(saved.replay->after, std::vector<qb::InputEvent>{qb::InputEvent::keyUp("A")});
    EXPECT_FALSE(saved.replay->finished) << "the run goes on";
    send(SDL_KEYDOWN, 0, SDLK_F9);
    EXPECT_EQ(window->overlay().noteText(), "Replay saved as saved-0002.qbreplay") << "never over an earlier one";
    window->setRecorder(nullptr);
}

TEST_F(WindowHabitsTest, ThePlaceIsTheWindowedSizeAndTheFullscreenState) {
    qb::WindowPlace place = window->place();
    EXPECT_EQ(place.width, 270);
    EXPECT_EQ(place.height, 480);
    EXPECT_FALSE(place.fullscreen);
    // While fullscreen, the place still gives the windowed size. Were it the screen's size, a game
    // closed in fullscreen would have lost the window's own.
    window->toggleFullscreen();
    place = window->place();
    EXPECT_TRUE(place.fullscreen);
    EXPECT_EQ(place.width, 270) << "the size to come back to";
    window->toggleFullscreen();
    EXPECT_FALSE(window->place().fullscreen);
}

TEST_F(WindowHabitsTest, AGamepadPluggedInSteersWithItsStickAndPressesWithItsButtons) {
    // The test's window is hidden and never has the focus, where pads are otherwise not heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A virtual pad with every standard axis and button and no hats, so the d-pad is pressed as a
    // button. SDL queues its arrival, and the window opens it on the next pump.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual gamepad here: " << SDL_GetError();
    window->pumpEvents();   // "added": the window takes the pad
    // The test's own handle for moving the pad. SDL counts opens, so closing it later does not
    // close the window's.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);   // pushed up
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    // The values set above become events only in this update. The pump then passes them to the
    // window, and the frame lets Keys take them in, so the three calls must stay in this order.
    SDL_JoystickUpdate();
    window->pumpEvents();
    engine.frame(1.0 / 60);
    const auto& keys = engine.service<qb::Keys>();
    EXPECT_TRUE(keys.held("PadA"));
    EXPECT_EQ(keys.presses("PadDown"), 1) << "the d-pad moves the focus";
    // SDL's Y axis grows downwards, so -32768 arrives as +1. The corner stays (1, 1) and is not
    // shortened to length 1, which leaves the full throttle checked next.
    EXPECT_EQ(keys.stick(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(keys.steering().throttle, 1.0f);

    // Pulled out: it lets go of everything.
    SDL_JoystickClose(stick);
    // The button and the stick are still pushed at this point, and no release was ever set, so it
    // is the removal itself that must clear them.
    SDL_JoystickDetachVirtual(device);
    window->pumpEvents();
    engine.frame(1.0 / 60);
    EXPECT_FALSE(keys.held("PadA"));
    EXPECT_EQ(keys.steering().throttle, 0.0f);
}

}  // namespace
}  // namespace rendertest
