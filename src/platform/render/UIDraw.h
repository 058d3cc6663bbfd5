#pragma once
// Draws the laid-out UI (UILayout.h) over the frame: images as rounded, tinted, optionally
// filled rectangles or sprites, texts through the text cache, in draw order.
//
// Texts: placed by placeText() (UITextPlace.h: the size, wrap, fit and alignment that the UI
// dump reports too). A text with nothing mostly opaque drawn beneath its middle sits on the
// scene itself and gets a dark outline all round; other light texts get a faint drop shadow.
// Filled images draw the left `fillAmount` of their width (rounded ends stay round).
//
// Limits: needs a current GL context; draws into whatever framebuffer is bound, and puts the
// GL state it sets back as it was.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Gl.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UILayout.h"

namespace qb {

class UIDraw {
public:
    explicit UIDraw(GpuTextures& textures);
    ~UIDraw();
    UIDraw(const UIDraw&) = delete;
    UIDraw& operator=(const UIDraw&) = delete;

    bool ready() const { return program_ != 0; }
    const std::string& problem() const { return problem_; }
    // Returns the number of draw calls made. Only elements `first` to before `last` draw; the
    // ones before `first` still count as beneath the texts.
    int draw(const std::vector<UIElement>& elements, int width, int height, size_t first = 0, size_t last = SIZE_MAX);
    TextCache& texts() { return texts_; }

private:
    struct Vertex {
        glm::vec2 pos, uv;
        glm::vec4 color;
        glm::vec2 local;
        glm::vec4 shape;
    };
    void quad(GLuint texture, glm::vec4 rect, glm::vec4 uv, glm::vec4 color, float radius);
    int flush();

    GpuTextures& textures_;
    TextCache texts_;
    GLuint program_ = 0, plainProgram_ = 0, vao_ = 0, vbo_ = 0;
    GLint screenLoc_[2] = {-1, -1};   // of the textured program, of the plain one
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    int calls_ = 0;
    std::string problem_;
};

}  // namespace qb
