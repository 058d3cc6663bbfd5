#pragma once
// The display and GL ES 3.0 contexts through SDL2.
//
// Recipe:
//   if (std::string why = qb::displayProblem(); !why.empty()) { print(why); playHeadless(); }
//   auto ctx = qb::GlContext::createHidden(error);   // offscreen drawing (screenshots, tests)
//
// A display is one SDL can open windows on (X11, Wayland, KMS/DRM, Android, ...). SDL's own
// "offscreen" and "dummy" video drivers do not count: nobody could see the game there.
//
// Limits: SDL's video subsystem is started and stopped with reference counts, so windows and
// contexts may come and go in any order; all of it runs on the main thread.
#include <memory>
#include <string>

struct SDL_Window;

namespace qb {

// "" when windows can be shown, else one line saying why not ("no display: ...").
std::string displayProblem();

// Holds SDL's video subsystem started for as long as it lives.
class VideoSession {
public:
    // Empty `error` on success.
    explicit VideoSession(std::string& error);
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Asks SDL for the GL ES 3.0 context every window of ours gets (24-bit depth, double buffered).
void requestGlesAttributes();

// A GL ES 3.0 context on a hidden window, for drawing offscreen.
class GlContext {
public:
    static std::unique_ptr<GlContext> createHidden(std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    void makeCurrent();
    // "llvmpipe (LLVM 15.0.6, 256 bits)", ...
    std::string rendererName() const;

private:
    GlContext() = default;
    std::unique_ptr<VideoSession> video_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace qb
