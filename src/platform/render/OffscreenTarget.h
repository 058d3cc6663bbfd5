#pragma once
// A framebuffer of our own to draw into instead of the window's: RGBA8 colour and 24-bit depth with
// 8-bit stencil renderbuffers of one size (screenshots, the render benchmark, tests).
//
// Recipe (with a GL context current):
//   qb::OffscreenTarget target;
//   target.resize(540, 960);        // makes or remakes the storage; false when unusable
//   target.bind();                  // draw...
//   qb::Image shot = target.read(); // rows from the top, as drawn (alpha as drawn too)
//
// Limits: one colour attachment, no multisampling; the GL objects go with it (a lost context
// makes that a no-op).
#include "platform/render/Gl.h"
#include "platform/render/Image.h"

namespace qb {

class OffscreenTarget {
public:
    // Without a stencil buffer when asked (as some windows are): the renderer then shades the
    // floor's shadows from the map.
    explicit OffscreenTarget(bool stencil = true) : stencil_(stencil) {}
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Storage for `width` x `height` pixels (kept when the size is unchanged); false when the
    // GL cannot draw into it. Leaves the target bound.
    bool resize(int width, int height);
    void bind() const;
    Image read() const;   // binds it, reads every pixel back
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_; }

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool stencil_ = true;
};

}  // namespace qb
