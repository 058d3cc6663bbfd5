/*
 * Starts SDL's video, rejects drivers that show nothing, and builds hidden GL ES contexts on top
 * of that. VideoSession does the checking: displayProblem() creates one just to read its error,
 * while GlContext keeps one alive beneath its window and context. Because of this, even offscreen
 * drawing needs a display that VideoSession accepts.
 */
#include "platform/window/Display.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <GLES3/gl3.h>

#include "platform/core/LibraryAllocations.h"

namespace qb {
namespace {

bool isInvisibleDriver(const char* name) {
    return !name || std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
           std::strcmp(name, "evdev") == 0;
}

// On a Linux desktop without DISPLAY and WAYLAND_DISPLAY (and no driver asked for by name)
// there is nothing to show a window on; asking SDL anyway makes the Wayland library print
// "error: XDG_RUNTIME_DIR is invalid" to the terminal before SDL gives up.
bool plainlyNoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return v && *v;
    };
    // A driver named in SDL_VIDEODRIVER skips this early refusal, but isInvisibleDriver still
    // judges it after SDL has started.
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

}  // namespace

VideoSession::VideoSession(std::string& error) {
    error.clear();
    if (plainlyNoDisplay()) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return;
    }
    {
        LibraryAllocations quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: SDL could not start its video: ") + SDL_GetError();
            return;
        }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isInvisibleDriver(driver)) {
        error = std::string("no display: SDL found only its '") + (driver ? driver : "none") +
                "' video driver (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)";
        // ok_ is still false here, so the destructor will not release this start; it has to be
        // given back now, after the driver's name has been copied into the error.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    ok_ = true;
}

VideoSession::~VideoSession() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string displayProblem() {
    std::string error;
    // SDL counts subsystem starts, so ending this probe leaves the video running for any other
    // live session.
    VideoSession probe(error);
    return error;
}

// SDL reads these when it creates a window and context, so they must be set before
// SDL_CreateWindow.
void requestGlesAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);   // the renderer marks the floor's pixels
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::unique_ptr<GlContext> GlContext::createHidden(std::string& error) {
    std::unique_ptr<GlContext> c(new GlContext());
    c->video_ = std::make_unique<VideoSession>(error);
    // On this and the later failures, returning drops c, whose destructor releases only what was
    // made so far.
    if (!c->video_->ok()) return nullptr;
    LibraryAllocations quiet;
    requestGlesAttributes();
    c->window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c->window_) {
        error = std::string("no window for offscreen drawing: ") + SDL_GetError();
        return nullptr;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    c->makeCurrent();
    return c;
}

GlContext::~GlContext() {
    LibraryAllocations quiet;
    // The context goes before its window, and video_, being a member, is destroyed only after this
    // body, so SDL's video is still running for both calls.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void GlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

std::string GlContext::rendererName() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    // glGetString gives null on failure, such as with no current context, and a std::string must
    // not be built from null.
    return r ? reinterpret_cast<const char*>(r) : "";
}

}  // namespace qb
