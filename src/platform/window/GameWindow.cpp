/*
 * Turns SDL events into input for one engine and shows that engine's frames in an SDL window with
 * an OpenGL ES context. open() builds the window and attach() ties it to the engine; after that
 * pumpEvents() hands queued events to handle(), which sends input through feed() to the recorder,
 * if one is set, and then to the engine. Window and app events set flags that refreshPause() folds
 * into one paused state, and size changes go through refreshSize(). Before attach() sizes and
 * flags are still tracked, but nothing is fed.
 */
#include "platform/window/GameWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/LibraryAllocations.h"
#include "platform/input/Keys.h"
#include "platform/input/Screen.h"
#include "platform/input/TapRouter.h"
#include "platform/render/Gl.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/replay/InputEvent.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/window/EngineSetup.h"

namespace qb {
namespace {

constexpr double kNoteSeconds = 4.0;          // how long "Replay saved as ..." stays up
// Integer division: SDL_mixer's maximum is 128, so the ducked volume is 25.
constexpr int kDuckedVolume = MIX_MAX_VOLUME / 5;

// A remembered position is used only when the window's middle lands on some screen.
bool onSomeScreen(glm::ivec2 corner, int w, int h) {
    // A negative count (SDL's error result) skips the loop, so the answer is false and the window
    // is centred. On a lone 1920 x 1080 screen a 540 x 960 window kept at (1900, 100) has its
    // middle at (2170, 580), which is off the screen.
    const int n = SDL_GetNumVideoDisplays();
    const SDL_Point middle{corner.x + w / 2, corner.y + h / 2};
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&middle, &r)) return true;
    }
    return false;
}

}  // namespace

// On failure this returns null with the reason in `error`, and the half-built window's destructor
// releases what was already made.
std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = options;
    w->video_ = std::make_unique<VideoSession>(error);
    if (!w->video_->ok()) return nullptr;
    LibraryAllocations quiet;
    // SDL reads the GL attributes when it creates the window and the context, so they are
    // requested before both.
    requestGlesAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.position && onSomeScreen(*options.position, width, height)) {
        x = options.position->x;
        y = options.position->y;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        error = std::string("the window did not open: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 for the window: ") + SDL_GetError();
        return nullptr;
    }
    // A swap interval belongs to the current context, so the context is made current before the
    // interval is set.
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Adaptive vsync where offered, else plain vsync, else none.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->windowed_.width = width;
    w->windowed_.height = height;
    // Stored even for a centred window, so the first return from fullscreen already has a place to
    // go to.
    w->windowed_.position = w->framePosition();
    w->gamepad_ = std::make_unique<Gamepad>();
    // Opened as a window first, so that leaving fullscreen has a windowed place to go back to.
    if (options.fullscreen) w->setFullscreen(true);
    // No engine is attached yet, so this only reads the sizes; attach() calls it again to report
    // them.
    w->refreshSize();
    return w;
}

GameWindow::~GameWindow() {
    LibraryAllocations quiet;
    if (engine_)
        if (Renderer* r = engine_->findService<Renderer>()) {
            r->setOverlay(nullptr);
            r->setExtras(nullptr);
        }
    // The pad is closed and the context deleted before the window goes. video_ is the first member
    // declared, so it is destroyed last, after this body has run.
    gamepad_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

// engine_ is set first because refreshSize() and feed() return early without it. Services the
// engine already has are kept: an existing Renderer is only given this window's callbacks, and an
// existing MixerAudio is not preloaded again.
void GameWindow::attach(Engine& engine) {
    engine_ = &engine;
    // The window feeds the engine's screen and input and draws and sounds through its own
    // renderer and mixer: all of it is installed here, with the engine's other systems.
    installEngineSystems(engine);
    engine.installServiceOnce<Keys>();
    // screenW_ and screenH_ start at 0, so the first real drawable size counts as a change and is
    // fed to the engine.
    refreshSize();
    if (!engine.findService<Renderer>()) {
        // A renderer that is not ready stays installed and its problem is logged; redrawStill()
        // checks ready() before it draws.
        Renderer& r = engine.installService(std::make_unique<Renderer>(engine));
        if (!r.ready()) engine.log().line(r.problem());
    }
    Renderer& renderer = engine.service<Renderer>();
    renderer.setPresenting(true);
    renderer.setOverlay([this](int w, int h) { return overlay_.elements(w, h); });
    renderer.setExtras([this](int w, int h) { return focusFrame_.elements(w, h, *engine_); });
    if (!engine.findService<MixerAudio>()) engine.installService(std::make_unique<MixerAudio>(engine)).preload();
}

// The window keeps a plain pointer and never deletes the recorder. When it is set before attach(),
// the size is not written here but by the feed() that attach() causes through refreshSize().
void GameWindow::setRecorder(ReplayRecorder* recorder) {
    recorder_ = recorder;
    if (recorder_ && engine_) recorder_->event(InputEvent::screenSize(screenW_, screenH_));
}

// The event is recorded before it is applied, in the same order the engine receives it. Without an
// engine it is neither recorded nor applied.
void GameWindow::feed(const InputEvent& e) {
    if (!engine_) return;
    if (recorder_) recorder_->event(e);
    applyInput(*engine_, e);
}

// Reads the size in screen points (winW_, winH_) and in pixels (drawW_, drawH_), which differ on
// high-DPI screens. The engine is only told the pixels.
void GameWindow::refreshSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // In fullscreen the stored size is left alone, so windowed_ still holds what
    // setFullscreen(false) has to restore.
    if (!fullscreen_ && winW_ > 0 && winH_ > 0) {
        windowed_.width = winW_;
        windowed_.height = winH_;
    }
    if (!engine_) return;
    // SDL can send both SIZE_CHANGED and RESIZED for one resize; the second finds nothing new and
    // stops here.
    if (drawW_ == screenW_ && drawH_ == screenH_) return;
    screenW_ = drawW_;
    screenH_ = drawH_;
    feed(InputEvent::screenSize(drawW_, drawH_));
}

WindowPlace GameWindow::place() const {
    WindowPlace p = windowed_;
    p.fullscreen = fullscreen_;
    return p;
}

// Scales points to pixels and turns y upwards. With a 540 x 960 window and a 1080 x 1920 drawable,
// (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window size of 0 falls back to a scale of
// 1 instead of dividing by zero.
glm::vec2 GameWindow::toPixels(float x, float y) const {
    const float sx = winW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
    const float sy = winH_ > 0 ? float(drawH_) / float(winH_) : 1.0f;
    return {x * sx, float(drawH_) - y * sy};
}

// Any one of the four flags is enough to pause. A window both minimised and unfocused stays paused
// when restored, until the focus returns too. An unchanged result stops at once, so this may be
// called after any event.
void GameWindow::refreshPause() {
    const bool paused = minimized_ || hidden_ || unfocused_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    overlay_.setPaused(paused);
    focusFrame_.hidden = paused;
    // Ducked, not silenced: the player hears that the game is only waiting.
    if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_MasterVolume(paused ? kDuckedVolume : MIX_MAX_VOLUME);
    if (!engine_) return;
    // A touch or a key held while the app leaves would never see its release.
    if (paused && (mouseDown_ || finger_ >= 0)) {
        feed(InputEvent::pointerUp());
        mouseDown_ = false;
        finger_ = -1;
    }
    if (paused) {
        if (Keys* keys = engine_->findService<Keys>()) {
            for (const std::string& k : keys->rawDown()) feed(InputEvent::keyUp(k));
            // The assignment inside the call also resets stick_, so a stick still held over after
            // the return differs from it and is fed again at its next report.
            if (stick_ != glm::vec2(0.0f)) feed(InputEvent::stick(stick_ = glm::vec2(0.0f)));
        }
    }
    // Comes after the releases above, so both the engine and the recording see the input let go
    // before the pause.
    feed(paused ? InputEvent::pause() : InputEvent::resume());
}

// quit_ is set and not cleared again, so once this has returned false it goes on doing so.
bool GameWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

// Shared by the keyboard and the gamepad. An empty name is a key SDL has no name for.
void GameWindow::key(const std::string& name, bool down) {
    if (!engine_ || name.empty()) return;
    Keys& keys = engine_->service<Keys>();
    // Also drops a release with no press behind it, such as a key let go after refreshPause()
    // already sent its release, or one pressed while paused.
    if (keys.isRawDown(name) == down) return;   // each press and release once
    feed(down ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
}

void GameWindow::saveReplay() {
    if (!recorder_) {
        overlay_.note("No replay is being recorded", kNoteSeconds);
        return;
    }
    std::string error;
    const std::string name = recorder_->save(error);
    if (!error.empty()) {
        logLine(error);
        overlay_.note("The replay could not be saved", kNoteSeconds);
        return;
    }
    std::printf("quorbel: replay saved as %s\n", name.c_str());
    overlay_.note("Replay saved as " + name, kNoteSeconds);
}

// Works like saveReplay(): the full error goes to logLine() and the player gets a short note. On
// success the console shows the whole path, the note only the file name.
void GameWindow::takeScreenshot() {
    std::string error;
    const auto file = saveScreenshot(error);
    if (!error.empty()) {
        logLine(error);
        overlay_.note("The screenshot could not be saved", kNoteSeconds);
        return;
    }
    std::printf("quorbel: screenshot saved to %s\n", file.string().c_str());
    overlay_.note("Screenshot saved as " + file.filename().string(), kNoteSeconds);
}

void GameWindow::handle(const SDL_Event& e) {
    const bool live = engine_ != nullptr;
    // The pad's presses and its stick go nowhere while the game is away.
    const auto padButton = [this](const std::string& name, bool down) {
        // Only presses are held back while paused; a release goes on to key(), which drops it if
        // the key is not down.
        if (!(paused_ && down)) key(name, down);
    };
    const auto padStick = [this](glm::vec2 v) {
        if (paused_ || !engine_ || v == stick_) return;
        feed(InputEvent::stick(stick_ = v));
    };
    // The pad sees the event first, and one it claims is not looked at further.
    if (gamepad_ && gamepad_->handle(e, padButton, padStick)) return;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        // Both background events set the same flag; the second changes nothing, so refreshPause()
        // reports one pause.
        case SDL_APP_DIDENTERBACKGROUND: background_ = true; refreshPause(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; refreshPause(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: refreshSize(); break;
                case SDL_WINDOWEVENT_MOVED:
                    if (!fullscreen_) windowed_.position = framePosition();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
                // With pauseOnFocusLoss off the flag stays false, so losing the focus does not
                // pause.
                case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = options_.pauseOnFocusLoss; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
                default: break;
            }
            // Runs once after the inner switch, whichever flag it changed.
            refreshPause();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped before the window's own keys are looked at, so holding F11
            // toggles fullscreen only once.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            // These keys are taken before the paused check, so they work under the "Paused" sheet,
            // and they do not reach feed(), so a replay does not contain them.
            if (sym == SDLK_F9 || sym == SDLK_F11 || sym == SDLK_F12) {
                if (!down) break;
                if (sym == SDLK_F9) saveReplay();
                if (sym == SDLK_F11) toggleFullscreen();
                if (sym == SDLK_F12) takeScreenshot();
                break;
            }
            // Keys go nowhere while the game is away (their release is sent as it leaves).
            if (paused_ && down) break;
            key(SDL_GetKeyName(sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (!live || paused_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Remembered so that the matching release is fed, either by the button-up case or by
            // refreshPause() when the game goes away first.
            mouseDown_ = true;
            feed(InputEvent::pointerDown(toPixels(float(e.button.x), float(e.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (!live || e.motion.which == SDL_TOUCH_MOUSEID) break;
            feed(InputEvent::pointerMove(toPixels(float(e.motion.x), float(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            // Without mouseDown_ the release is dropped: its press was ignored, or refreshPause()
            // has already sent the pointer up.
            if (!live || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            feed(InputEvent::pointerUp());
            break;
        case SDL_FINGERDOWN:
            // While one finger is the pointer, further fingers are ignored until it lifts or a
            // pause lets it go.
            if (!live || paused_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ >= 0) break;
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            // SDL gives finger positions as 0 to 1 from the top left. On a drawable 1920 high, y =
            // 0.25 becomes 0.75 * 1920 = 1440 from the bottom.
            feed(InputEvent::pointerDown({e.tfinger.x * float(drawW_), (1.0f - e.tfinger.y) * float(drawH_)}));
            break;
        case SDL_FINGERMOTION:
            if (!live || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            feed(InputEvent::pointerMove({e.tfinger.x * float(drawW_), (1.0f - e.tfinger.y) * float(drawH_)}));
            break;
        case SDL_FINGERUP:
            if (!live || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            finger_ = -1;
            feed(InputEvent::pointerUp());
            break;
        default: break;
    }
}

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

// Draws but does not swap; the caller follows it with present(). Framebuffer 0 is the window's
// own, bound here in case another was left bound.
void GameWindow::redrawStill() {
    Renderer* r = engine_ ? engine_->findService<Renderer>() : nullptr;
    if (!r || !r->ready()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r->drawFrame(drawW_, drawH_, true);
}

glm::ivec2 GameWindow::framePosition() const {
    // SDL reports where the window's inside is, but places a window by its frame, when a window
    // manager gives it one: kept as the frame's, a place put back lands where it was.
    glm::ivec2 at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    int top = 0, left = 0, bottom = 0, right = 0;
    // With the inside at (108, 130) and borders of 8 left and 30 on top, the frame is at (100,
    // 100). If SDL cannot tell the borders, the inside's position is returned as it is.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) at -= glm::ivec2(left, top);
    return at;
}

void GameWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void GameWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // On X11 the window is also made borderless and laid over its whole screen by hand: without
    // a window manager nobody answers the fullscreen request, and the window would keep its size
    // while the game lays out for the screen's. With one, the request does the rest.
    const bool byHand = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11";
    if (on) {
        // Set before refreshSize() runs at the end, which would otherwise store the screen's size
        // as the windowed one.
        fullscreen_ = true;
        SDL_Rect screen;
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        if (byHand && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (byHand) SDL_SetWindowBordered(window_, SDL_TRUE);
        // Back to the last windowed size and place, whatever the fullscreen state left behind.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
        fullscreen_ = false;
    }
    // Reports the new size at once instead of waiting for SDL's resize event.
    refreshSize();
}

// Every failure returns an empty path; `error` is cleared first, so a message from an earlier shot
// cannot linger.
std::filesystem::path GameWindow::saveScreenshot(std::string& error) {
    error.clear();
    Renderer* r = engine_ ? engine_->findService<Renderer>() : nullptr;
    if (!r) {
        error = "no renderer is attached to the window";
        return {};
    }
    const Image shot = r->capture(drawW_, drawH_, &error);
    if (shot.empty()) return {};
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(options_.screenshotFolder, ec);
    if (ec) {
        error = "screenshot folder '" + options_.screenshotFolder.string() + "': " + ec.message();
        return {};
    }
    std::filesystem::path file;
    char name[32];
    // shotNumber_ lives as long as the window, so each search goes on from the last number used.
    // With 0001 and 0002 already in the folder, the first shot becomes quorbel-0003.png and the
    // next search starts at 0004.
    do {
        std::snprintf(name, sizeof name, "quorbel-%04d.png", ++shotNumber_);
        file = options_.screenshotFolder / name;
    } while (std::filesystem::exists(file) && shotNumber_ < 100000);
    // writePng() gives back an empty string on success, which doubles as the cleared `error`.
    error = writePng(file, shot);
    return error.empty() ? file : std::filesystem::path();
}

}  // namespace qb
