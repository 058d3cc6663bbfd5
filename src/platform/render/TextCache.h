#pragma once
// Text drawn with DejaVu Sans through SDL2_ttf, kept as textures: a string at one pixel size,
// weight, wrap width and alignment is rendered once (TextRaster.h) and reused while it keeps
// being drawn.
//
// Recipe (the UI drawer, with a GL context current):
//   qb::TextCache texts;
//   if (const auto* t = texts.get("LEVEL 3", 48, true, 400, qb::TextCache::Align::Center)) draw(t->id, ...);
//   texts.endFrame();          // once per frame: forgets strings not drawn for a while
//
// Textures are white with the glyphs' coverage in alpha (tint them when drawing); rows run
// from the top like any image upload here. A texture holds only the inked part of the text
// block; place the block by fullWidth/fullHeight and draw the texture at its offsets.
//
// Limits: no font fallback for scripts DejaVu lacks; a missing font file draws no text and
// reports once (problem()).
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Gl.h"
#include "platform/render/TextEdge.h"
#include "platform/render/TextRaster.h"

namespace qb {

class TextCache {
public:
    using Align = TextAlign;
    struct Texture : TextMetrics {   // the metrics are the ink's, edge or none
        GLuint id = 0;
        int pad = 0;   // pixels of edge round the ink: the image is that much larger on every side
        long long lastUsed = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr for empty text or when the font cannot be opened. `wrapWidth` 0: lines break
    // only at newlines.
    const Texture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                       TextEdge edge = TextEdge::None);
    void endFrame();
    size_t size() const { return cache_.size(); }
    // Why text cannot be drawn, or "".
    const std::string& problem() const { return raster_.problem(); }
    // Sizes without textures (the same layout as get()).
    TextRaster& raster() { return raster_; }

private:
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    TextRaster raster_;
    std::map<Key, Texture> cache_;
    long long frame_ = 0;
};

}  // namespace qb
