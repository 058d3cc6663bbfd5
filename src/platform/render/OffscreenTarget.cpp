/*
 * Owns a framebuffer with a colour and a depth renderbuffer, creates them at the first resize, and
 * reads the pixels back as an image. resize comes before drawing or reading: until then the
 * framebuffer name is 0, which in GL means the window's own. Both resize and read leave the target
 * bound, so callers rebind what they need next.
 */
#include "platform/render/OffscreenTarget.h"

#include <algorithm>
#include <vector>

namespace qb {

OffscreenTarget::~OffscreenTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    for (GLuint r : {colour_, depth_})
        if (r) glDeleteRenderbuffers(1, &r);
}

bool OffscreenTarget::resize(int width, int height) {
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    if (width != width_ || height != height_) {
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, stencil_ ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        // The attachment point must match the storage format chosen above: the packed format
        // serves depth and stencil from one renderbuffer.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil_ ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        width_ = width;
        height_ = height;
    }
    // Needed even when the size is unchanged: the status check looks at whichever framebuffer is
    // bound.
    bind();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Image OffscreenTarget::read() const {
    bind();
    Image out(width_, height_);
    std::vector<uint8_t> rows(out.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up; images run from the top.
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&rows[static_cast<size_t>(height_ - 1 - y) * stride], stride, &out.rgba[static_cast<size_t>(y) * stride]);
    return out;
}

}  // namespace qb
