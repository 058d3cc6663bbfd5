/*
 * Turns shader sources into a linked program and pixel bytes into a texture. buildProgram compiles
 * the vertex stage, then the fragment stage, then links, and stops at the first failure with 0 and
 * that step's log in the error string. Both object kinds share one status check, which takes the
 * matching GL query functions as parameters.
 */
#include "platform/render/Gl.h"

#include <SDL.h>

namespace qb::gl {
namespace {

// Whether a shader compiled or a program linked; if not, the error is what and GL's log.
bool succeeded(GLuint id, GLenum status, void (*getIv)(GLuint, GLenum, GLint*),
               void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const std::string& what, std::string& error) {
    GLint ok = 0;
    getIv(id, status, &ok);
    if (ok) return true;
    // Zero-filled and one byte longer than GL is told, so the text is terminated even if GL writes
    // nothing.
    char log[2048] = {};
    getLog(id, sizeof log - 1, nullptr, log);
    error = what + log;
    return false;
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    const std::string what = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: ";
    if (succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, what, error)) return s;
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage already compiled, so it has to be released here.
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "link: ", error)) return p;
    glDeleteProgram(p);
    return 0;
}

GLuint uploadTexture(const uint8_t* rgba, int width, int height, bool repeat, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows carry no padding. This is context state and stays set after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Bilinear from the nearest level: trilinear costs twice the fetches in software.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a texture with a single
        // level would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

GLuint uploadTexture(const Image& image, bool repeat, bool mipmaps) {
    return uploadTexture(image.rgba.data(), image.width, image.height, repeat, mipmaps);
}

bool hasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace qb::gl
