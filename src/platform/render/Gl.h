#pragma once
// OpenGL ES 3.0 for the renderer: the headers, and the few helpers every part uses (shader
// programs, texture uploads). GLSL ES 3.00 throughout.
//
// Limits: every call needs a current GL ES 3 context (the window's, or an offscreen one from
// platform/window/GlContext.h); nothing here makes one.
#include <GLES3/gl3.h>

#include <string>

#include "platform/render/Image.h"

namespace qb::gl {

// A linked program from vertex and fragment sources; 0 with `error` set when either stage or
// the link fails (the driver's log names the line).
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Uploads an RGBA image as a 2D texture. `repeat` wraps texture coordinates (surfaces) rather
// than clamping them (sprites, text); `mipmaps` makes the smaller levels for minified surfaces.
GLuint uploadTexture(const Image& image, bool repeat, bool mipmaps);
// Same, from rows of RGBA bytes starting at the top.
GLuint uploadTexture(const uint8_t* rgba, int width, int height, bool repeat, bool mipmaps);

// True when the current thread has a GL context (SDL's view of it).
bool hasCurrentContext();

}  // namespace qb::gl
