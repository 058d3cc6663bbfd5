#pragma once
// The game's window: an SDL2 window with an OpenGL ES 3.0 context, portrait 540 x 960 by
// default, resizable, with a fullscreen toggle, feeding the engine with the screen size, the
// primary pointer (through TapRouter, so that taps on buttons stay the buttons'), and the
// app's pause and resume.
//
// Recipe (the desktop program; see GameLoop.h for the loop):
//   std::string why;
//   auto window = qb::GameWindow::open({}, why);
//   if (!window) { std::fprintf(stderr, "%s\n", why.c_str()); return playHeadless(); }
//   qb::Engine engine;
//   window->attach(engine);                    // screen, taps, renderer, sound
//   ... register and load scenes ...
//   return qb::runGameLoop(engine, *window);
//
// Input: the left mouse button or the first finger is the primary pointer (pixels, origin at
// the bottom left); a finger's synthetic mouse events and the mouse's synthetic touches are
// ignored. Every other key goes to qb::Keys by SDL's name, as do a gamepad's buttons (A, B and
// the d-pad as PadA, PadB, PadUp, ...) and its left stick; gamepads are picked up when plugged
// in. All of it reaches the engine as qb::InputEvent (see platform/replay/InputEvent.h), and a
// recorder set with setRecorder() writes each one down, so a replay can give the same back.
// The window's own keys: F9 saves the replay so far (its name shown on screen for a few
// seconds), F11 toggles fullscreen, F12 saves a screenshot (PNG, in the screenshot folder,
// made when missing, named quorbel-0001.png and on, never overwriting; its name shown on
// screen as the replay's is). The focus frame (FocusFrame.h) is in the frames and the shots.
// Pause and resume: the app is reported paused while the window is minimised, hidden, out of
// focus or sent to the background by the system (Android's lifecycle events through SDL), and
// resumed when none of those holds any more; each change is reported once. While paused the
// loop runs no frames (game time stands still), a "Paused" sheet covers the game and the sound
// is turned down to a fifth.
// Place: place() is the windowed size and position (the last ones before fullscreen) and the
// fullscreen state, for the next run; a remembered position that is on no screen any more is
// not used (the window is centred).
//
// Limits: one window; one gamepad steers (the first plugged in); high-DPI drawables are used
// at their full pixel size; the safe area is the whole window on a desktop.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/window/Display.h"
#include "platform/window/FocusFrame.h"
#include "platform/window/Gamepad.h"
#include "platform/window/WindowOverlay.h"
#include "platform/window/WindowPlace.h"

union SDL_Event;

namespace qb {

class Engine;
class ReplayRecorder;
struct InputEvent;

struct WindowOptions {
    std::string title = QB_PRODUCT_NAME;
    int width = 540, height = 960;   // window size in screen points
    std::optional<glm::ivec2> position;   // top-left corner in screen points; none: centred
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;             // for tools and tests
    bool pauseOnFocusLoss = true;    // a browser tab pauses only when it is hidden
    std::filesystem::path screenshotFolder = ".";
};

class GameWindow {
public:
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Connects the engine: screen size, taps and pointer, the renderer (presenting into this
    // window) and SDL_mixer sound (silent without a device).
    void attach(Engine& engine);
    // Handles every pending event; false once the player closed the window.
    bool pumpEvents();
    // Shows the frame drawn by the engine's render phase.
    void present();
    // Minimised or sent to the background: nobody sees frames now.
    bool isSuspended() const { return minimized_ || hidden_ || background_; }
    void toggleFullscreen();
    // Fullscreen at the screen's size, or back to the last windowed size and place.
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    // Saves the current frame at the window's size; the file written, or "" with `error` set.
    std::filesystem::path saveScreenshot(std::string& error);

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool isPaused() const { return paused_; }
    // The windowed size and position and the fullscreen state, to open the same way next time.
    WindowPlace place() const;
    // Every input event from now on is also written to `recorder` (null: none); the screen's
    // size is written at once, so that a replay starts on the same screen.
    void setRecorder(ReplayRecorder* recorder);
    ReplayRecorder* recorder() const { return recorder_; }
    // Draws the last frame again with the window's signs over it, without running the engine
    // (while paused).
    void redrawStill();
    WindowOverlay& overlay() { return overlay_; }
    // Feeds one SDL event as if it had come from the system (tests).
    void handle(const SDL_Event& event);

private:
    GameWindow() = default;
    void refreshSize();
    void refreshPause();
    void feed(const InputEvent& e);
    void key(const std::string& name, bool down);
    void saveReplay();
    void takeScreenshot();
    glm::vec2 toPixels(float x, float y) const;
    glm::ivec2 framePosition() const;

    std::unique_ptr<VideoSession> video_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Engine* engine_ = nullptr;
    int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool minimized_ = false, hidden_ = false, unfocused_ = false, background_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;   // the finger that is the primary pointer, -1 for none
    int shotNumber_ = 0;
    int screenW_ = 0, screenH_ = 0;   // the size last given to the engine
    ReplayRecorder* recorder_ = nullptr;
    WindowOverlay overlay_;
    FocusFrame focusFrame_;
    WindowPlace windowed_;            // the last windowed size and position
    std::unique_ptr<Gamepad> gamepad_;
    glm::vec2 stick_{0.0f};           // the stick as last given to the engine
};

}  // namespace qb
