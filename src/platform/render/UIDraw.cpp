#include "platform/render/UIDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/LibraryAllocations.h"
#include "platform/render/PassState.h"
#include "platform/render/Shaders.h"
#include "platform/render/UITextPlace.h"
#include "platform/ui/UI.h"

namespace qb {
namespace {

// Whether nothing mostly opaque is drawn beneath the middle of a text: it then sits on the
// scene itself.
bool overScene(const std::vector<UIElement>& elements, size_t textIndex, glm::vec4 ink) {
    const glm::vec2 c(ink.x + ink.z * 0.5f, ink.y + ink.w * 0.5f);
    for (size_t j = 0; j <= textIndex; ++j) {
        const UIElement& e = elements[j];
        if (!e.image || e.image->color.a < 0.5f) continue;
        const glm::vec4 r = e.rect;
        if (c.x >= r.x && c.y >= r.y && c.x <= r.x + r.z && c.y <= r.y + r.w) return false;
    }
    return true;
}

}  // namespace

UIDraw::UIDraw(GpuTextures& textures) : textures_(textures) {
    // Panels of one colour go without the texture read: most of the UI's pixels are theirs.
    for (bool plain : {false, true}) {
        const shaders::ProgramText text = shaders::ui(plain);
        GLuint& p = plain ? plainProgram_ : program_;
        p = gl::buildProgram(text.vertex.c_str(), text.fragment.c_str(), problem_);
        if (!p) {
            if (plain) {
                glDeleteProgram(program_);
                program_ = 0;
            }
            return;
        }
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uTex"), 0);
        screenLoc_[plain] = glGetUniformLocation(p, "uScreen");
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attrib = [&](GLuint slot, int n, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, pos));
    attrib(1, 2, offsetof(Vertex, uv));
    attrib(2, 4, offsetof(Vertex, color));
    attrib(3, 2, offsetof(Vertex, local));
    attrib(4, 4, offsetof(Vertex, shape));
    glBindVertexArray(0);
}

UIDraw::~UIDraw() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint p : {program_, plainProgram_})
        if (p) glDeleteProgram(p);
}

void UIDraw::quad(GLuint texture, glm::vec4 r, glm::vec4 uv, glm::vec4 color, float radius) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    batches_.back().count += 6;
    const glm::vec2 half(r.z * 0.5f, r.w * 0.5f);
    const glm::vec4 shape(half, std::min({radius, half.x, half.y}), 0.0f);
    // uv: u0, v0 (at the bottom edge), u1, v1 (at the top edge).
    const Vertex a{{r.x, r.y}, {uv.x, uv.y}, color, -half, shape};
    const Vertex b{{r.x + r.z, r.y}, {uv.z, uv.y}, color, {half.x, -half.y}, shape};
    const Vertex c{{r.x + r.z, r.y + r.w}, {uv.z, uv.w}, color, half, shape};
    const Vertex d{{r.x, r.y + r.w}, {uv.x, uv.w}, color, {-half.x, half.y}, shape};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

int UIDraw::flush() {
    if (vertices_.empty()) return 0;
    LibraryAllocations quiet;   // Mesa keeps what its first draws of a kind allocate
    // One upload for the whole UI: refilling a buffer the GL still draws from would make the
    // software rasteriser finish everything queued first, once per texture change.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    GLuint current = 0;
    for (const Batch& b : batches_) {
        const GLuint p = b.texture == textures_.white() ? plainProgram_ : program_;
        if (p != current) {
            glUseProgram(p);
            current = p;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++calls_;
    }
    vertices_.clear();
    batches_.clear();
    return calls_;
}

int UIDraw::draw(const std::vector<UIElement>& elements, int width, int height, size_t first, size_t last) {
    if (!program_) return 0;
    PassState::Want want;   // laid over the scene in draw order
    want.depthTest = false;
    want.blend = PassState::Blend::Over;
    const PassState state(want);
    for (bool plain : {false, true}) {
        glUseProgram(plain ? plainProgram_ : program_);
        glUniform2f(screenLoc_[plain], static_cast<float>(width), static_cast<float>(height));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    calls_ = 0;
    vertices_.clear();
    batches_.clear();

    for (size_t i = first; i < std::min(last, elements.size()); ++i) {
        const UIElement& e = elements[i];
        const glm::vec4 shade(e.shade, e.shade, e.shade, 1.0f);
        if (const UIImage* img = e.image) {
            const glm::vec4 color = img->color * shade;
            if (color.a > 0.0f && e.rect.z > 0.0f && e.rect.w > 0.0f) {
                glm::vec4 r = e.rect;
                float u1 = 1.0f;
                if (img->filled) {
                    u1 = std::clamp(img->fillAmount, 0.0f, 1.0f);
                    r.z *= u1;
                }
                const GLuint tex = img->sprite.empty() ? textures_.white() : textures_.get(img->sprite, false);
                // Sprite rows come from the top: v = 1 is the bottom edge.
                if (r.z > 0.0f) quad(tex, r, {0.0f, 1.0f, u1, 0.0f}, color, img->cornerRadius * e.scale);
            }
        }
        if (const UIText* t = e.text) {
            const glm::vec4 color = t->color * shade;
            if (color.a <= 0.0f) continue;
            const auto placed = placeText(e, [&](int px, int wrap, TextAlign align) {
                return texts_.get(t->text, px, t->bold, wrap, align);
            });
            if (!placed) continue;
            const auto* tex = static_cast<const TextCache::Texture*>(placed->metrics);
            const glm::vec4 r = placed->ink;
            const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            // Bare over the scene: a dark outline all round, so it reads on any ground; a light
            // text on a panel: a soft drop below. Either is baked into the text's image.
            const TextEdge edge = overScene(elements, i, r) ? TextEdge::Outline : luma > 0.6f ? TextEdge::Drop : TextEdge::None;
            const TextCache::Texture* edged =
                edge == TextEdge::None ? nullptr : texts_.get(t->text, placed->pixelSize, t->bold, placed->wrapWidth, placed->align, edge);
            const TextCache::Texture* shown = edged ? edged : tex;
            const float p = static_cast<float>(shown->pad);   // the edge's pixels round the ink
            quad(shown->id, r + glm::vec4(-p, -p, 2.0f * p, 2.0f * p), {0, 1, 1, 0}, color, 0.0f);
        }
    }
    flush();
    texts_.endFrame();
    glBindVertexArray(0);
    return calls_;
}

}  // namespace qb
