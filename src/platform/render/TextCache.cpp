/*
 * Looks a string up by all that shapes its image and, on a miss, rasterises it, bakes in the edge
 * asked for and uploads it. get() stamps the entry with the frame count that endFrame() advances,
 * and endFrame() deletes textures whose stamp has grown old, so returned pointers should not be
 * kept across frames.
 */
#include "platform/render/TextCache.h"

#include <algorithm>

namespace qb {
namespace {

constexpr long long kKeepFrames = 90;   // a string not drawn for this many frames is dropped

}  // namespace

TextCache::~TextCache() {
    for (auto& [k, t] : cache_) glDeleteTextures(1, &t.id);
}

const TextCache::Texture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                                         TextEdge edge) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so sizes 400 and 500 share one texture.
    pixelSize = std::min(pixelSize, 400);
    Key key{text, pixelSize, bold, std::max(0, wrapWidth), static_cast<int>(align), static_cast<int>(edge)};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TextRaster::Pixels p;
    if (!raster_.render(text, pixelSize, bold, wrapWidth, align, &p)) return nullptr;
    Texture t;
    static_cast<TextMetrics&>(t) = p.metrics;
    if (edge == TextEdge::None) {
        t.id = gl::uploadTexture(p.rgba.data(), t.width, t.height, false, false);
    } else {
        const EdgedText e = bakeEdge(p.rgba, t.width, t.height, pixelSize, edge);
        t.pad = e.pad;
        t.id = gl::uploadTexture(e.rgba.data(), t.width + 2 * e.pad, t.height + 2 * e.pad, false, false);
    }
    t.lastUsed = frame_;
    return &cache_.emplace(std::move(key), t).first->second;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Stamped in frame 10, a string survives until the count reaches 101.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qb
