#include "platform/window/GameWindow.h"

#include <cstdio>

#include <SDL.h>

#include "platform/audio/MixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/window/LibraryAllocations.h"
#include "platform/window/TapRouter.h"

namespace qb {

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = options;
    w->video_ = std::make_unique<VideoSession>(error);
    if (!w->video_->ok()) return nullptr;
    LibraryAllocations quiet;
    requestGlesAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->window_) {
        error = std::string("the window did not open: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Adaptive vsync where offered, else plain vsync, else none.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->refreshSize();
    return w;
}

GameWindow::~GameWindow() {
    LibraryAllocations quiet;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::attach(Engine& engine) {
    engine_ = &engine;
    refreshSize();
    engine.service<TapRouter>();
    if (!engine.findService<Renderer>()) {
        Renderer& r = engine.installService(std::make_unique<Renderer>(engine));
        if (!r.ready()) std::fprintf(stderr, "quorbel: %s\n", r.problem().c_str());
    }
    engine.service<Renderer>().setPresenting(true);
    if (!engine.findService<MixerAudio>()) engine.installService(std::make_unique<MixerAudio>(engine)).preload();
}

void GameWindow::refreshSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    if (!engine_) return;
    Screen& screen = engine_->service<Screen>();
    screen.setSize(drawW_, drawH_);
    screen.setSafeArea({});
}

glm::vec2 GameWindow::toPixels(float x, float y) const {
    const float sx = winW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
    const float sy = winH_ > 0 ? float(drawH_) / float(winH_) : 1.0f;
    return {x * sx, float(drawH_) - y * sy};
}

void GameWindow::refreshPause() {
    const bool paused = minimized_ || hidden_ || unfocused_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    if (!engine_) return;
    // A touch held while the app leaves would never see its release.
    if (paused && (mouseDown_ || finger_ >= 0)) {
        engine_->service<TapRouter>().release();
        mouseDown_ = false;
        finger_ = -1;
    }
    engine_->reportApplicationPause(paused);
}

bool GameWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

void GameWindow::handle(const SDL_Event& e) {
    TapRouter* taps = engine_ ? &engine_->service<TapRouter>() : nullptr;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: background_ = true; refreshPause(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; refreshPause(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: refreshSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
                default: break;
            }
            refreshPause();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
            if (e.key.keysym.sym == SDLK_F12) {
                std::string error;
                const auto file = saveScreenshot(error);
                if (error.empty()) std::printf("quorbel: screenshot saved to %s\n", file.string().c_str());
                else std::fprintf(stderr, "quorbel: %s\n", error.c_str());
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!taps || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            taps->press(toPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (!taps || e.motion.which == SDL_TOUCH_MOUSEID) break;
            taps->move(toPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (!taps || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            taps->release();
            break;
        case SDL_FINGERDOWN:
            if (!taps || e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ >= 0) break;
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            taps->press({e.tfinger.x * float(drawW_), (1.0f - e.tfinger.y) * float(drawH_)});
            break;
        case SDL_FINGERMOTION:
            if (!taps || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            taps->move({e.tfinger.x * float(drawW_), (1.0f - e.tfinger.y) * float(drawH_)});
            break;
        case SDL_FINGERUP:
            if (!taps || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
            finger_ = -1;
            taps->release();
            break;
        default: break;
    }
}

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

void GameWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshSize();
}

std::filesystem::path GameWindow::saveScreenshot(std::string& error) {
    error.clear();
    Renderer* r = engine_ ? engine_->findService<Renderer>() : nullptr;
    if (!r) {
        error = "no renderer is attached to the window";
        return {};
    }
    const Image shot = r->capture(drawW_, drawH_, &error);
    if (shot.empty()) return {};
    std::filesystem::path file;
    char name[32];
    do {
        std::snprintf(name, sizeof name, "quorbel-%04d.png", ++shotNumber_);
        file = options_.screenshotFolder / name;
    } while (std::filesystem::exists(file) && shotNumber_ < 100000);
    error = writePng(file, shot);
    return error.empty() ? file : std::filesystem::path();
}

}  // namespace qb
