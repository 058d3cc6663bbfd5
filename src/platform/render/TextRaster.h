#pragma once
// Text laid out and rasterised on the CPU with SDL2_ttf (DejaVu Sans), without any GL: the one
// place that knows how big a text comes out. The UI drawer uploads what it renders; the
// driver's UI dump asks only for the sizes, so both see exactly the same extents.
//
// Recipe:
//   qb::TextRaster raster;
//   qb::TextRaster::Pixels p;
//   if (raster.render("LEVEL 3", 48, true, 400, qb::TextAlign::Center, &p)) upload(p.rgba, p.metrics.width, ...);
//   if (const qb::TextMetrics* m = raster.measure("LEVEL 3", 48, true, 400, qb::TextAlign::Center)) use(*m);
//
// A laid-out text is a block (fullWidth x fullHeight: every line at the font's line height,
// wrapped at the wrap width) of which only the inked part (width x height at offsetX, offsetY
// from the block's top left) holds glyphs. Fonts: DejaVuSans.ttf and DejaVuSans-Bold.ttf in
// /usr/share/fonts/truetype/dejavu/, or the folder in QB_FONT_DIR.
//
// Limits: pixel sizes are capped at 400; no font fallback for scripts DejaVu lacks; a font
// that does not open gives no text and says why once (problem()). measure() keeps the metrics
// of the last few thousand texts it was asked for.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace qb {

enum class TextAlign { Left, Center, Right };

struct TextMetrics {
    int width = 0, height = 0;           // pixels of the inked part
    int fullWidth = 0, fullHeight = 0;   // the whole laid-out block
    int offsetX = 0, offsetY = 0;        // of the inked part in the block, from its top left
};

class TextRaster {
public:
    struct Pixels {
        TextMetrics metrics;
        std::vector<uint8_t> rgba;       // the inked part, white with coverage in alpha, rows from the top
    };

    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // False for empty text or when the font cannot be opened. `wrapWidth` 0: lines break only
    // at newlines.
    bool render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align, Pixels* out);
    // The metrics alone (rendered once, then remembered); nullptr where render() fails.
    const TextMetrics* measure(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    const std::string& problem() const { return problem_; }

private:
    TTF_Font* font(int pixelSize, bool bold);

    using Key = std::tuple<std::string, int, bool, int, int>;
    std::map<Key, TextMetrics> measured_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
    std::string problem_;
};

}  // namespace qb
