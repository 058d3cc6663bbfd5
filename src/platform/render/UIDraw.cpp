#include "platform/render/UIDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Shaders.h"
#include "platform/ui/UI.h"
#include "platform/window/LibraryAllocations.h"

namespace qb {

UIDraw::UIDraw(GpuTextures& textures) : textures_(textures) {
    program_ = gl::buildProgram(shaders::kUiVertex, shaders::kUiFragment, problem_);
    if (!program_) return;
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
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
    if (program_) glDeleteProgram(program_);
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
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++calls_;
    }
    vertices_.clear();
    batches_.clear();
    return calls_;
}

int UIDraw::draw(const std::vector<UIElement>& elements, int width, int height) {
    if (!program_) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    calls_ = 0;
    vertices_.clear();
    batches_.clear();

    for (const UIElement& e : elements) {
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
            if (color.a <= 0.0f || t->text.empty()) continue;
            const auto align = t->align == UIText::Align::Left    ? TextCache::Align::Left
                               : t->align == UIText::Align::Right ? TextCache::Align::Right
                                                                  : TextCache::Align::Center;
            const int wrap = e.rect.z >= 1.0f ? static_cast<int>(e.rect.z) : 0;
            int px = std::max(1, static_cast<int>(std::lround(t->fontSize * e.scale)));
            const TextCache::Texture* tex = texts_.get(t->text, px, t->bold, wrap, align);
            for (int tries = 0; tex && tries < 3; ++tries) {
                const float fit = std::min(e.rect.z >= 1.0f ? e.rect.z / tex->fullWidth : 1.0f,
                                           e.rect.w >= 1.0f ? e.rect.w / tex->fullHeight : 1.0f);
                if (fit >= 1.0f || px <= 4) break;
                px = std::max(4, static_cast<int>(std::floor(px * fit)));
                tex = texts_.get(t->text, px, t->bold, wrap, align);
            }
            if (!tex) continue;
            // The block in the rectangle, then its inked part in the block (rows from the top).
            float x = e.rect.x;
            if (align == TextCache::Align::Center) x += (e.rect.z - tex->fullWidth) * 0.5f;
            else if (align == TextCache::Align::Right) x += e.rect.z - tex->fullWidth;
            const float top = e.rect.y + (e.rect.w + tex->fullHeight) * 0.5f;
            const float inkX = std::round(x) + tex->offsetX;
            const float inkY = std::round(top) - tex->offsetY - tex->height;
            const glm::vec4 r(inkX, inkY, static_cast<float>(tex->width), static_cast<float>(tex->height));
            const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            if (luma > 0.6f) {
                const float drop = std::max(1.0f, std::round(px / 18.0f));
                quad(tex->id, r + glm::vec4(0.0f, -drop, 0.0f, 0.0f), {0, 1, 1, 0}, {0.0f, 0.0f, 0.0f, 0.3f * color.a}, 0.0f);
            }
            quad(tex->id, r, {0, 1, 1, 0}, color, 0.0f);
        }
    }
    flush();
    texts_.endFrame();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls_;
}

}  // namespace qb
