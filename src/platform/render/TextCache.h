#pragma once
// Text drawn with DejaVu Sans through SDL2_ttf, kept as textures: a string at one pixel size,
// weight, wrap width and alignment is rendered once and reused while it keeps being drawn.
//
// Recipe (the UI drawer, with a GL context current):
//   qb::TextCache texts;
//   if (const auto* t = texts.get("LEVEL 3", 48, true, 400, qb::TextCache::Align::Center)) draw(t->id, ...);
//   texts.endFrame();          // once per frame: forgets strings not drawn for a while
//
// Textures are white with the glyphs' coverage in alpha (tint them when drawing); rows run
// from the top like any image upload here. A texture holds only the inked part of the text
// block; place the block by fullWidth/fullHeight and draw the texture at its offsets. Fonts: /usr/share/fonts/truetype/dejavu/
// DejaVuSans.ttf and DejaVuSans-Bold.ttf, or the folder in QB_FONT_DIR.
//
// Limits: no font fallback for scripts DejaVu lacks; a missing font file draws no text and
// reports once (problem()).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace qb {

class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;           // pixels of the inked part, which the texture holds
        int fullWidth = 0, fullHeight = 0;   // the whole laid-out text block
        int offsetX = 0, offsetY = 0;        // of the inked part in the block, from its top left
        long long lastUsed = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr for empty text or when the font cannot be opened. `wrapWidth` 0: lines break
    // only at newlines.
    const Texture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    void endFrame();
    size_t size() const { return cache_.size(); }
    // Why text cannot be drawn, or "".
    const std::string& problem() const { return problem_; }

private:
    TTF_Font* font(int pixelSize, bool bold);

    using Key = std::tuple<std::string, int, bool, int, int>;
    std::map<Key, Texture> cache_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    long long frame_ = 0;
    bool ttfReady_ = false;
    std::string problem_;
};

}  // namespace qb
