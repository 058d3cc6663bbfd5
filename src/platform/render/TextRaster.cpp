/*
 * Opens each font size and weight once, renders a text with it and crops the result to its inked
 * box. measure() runs the same render() and keeps only the metrics, which is why its sizes cannot
 * drift from the drawn ones. A failure leaves its reason in problem_ and shows up as false or
 * nullptr.
 */
#include "platform/render/TextRaster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/LibraryAllocations.h"
#include "platform/core/Log.h"

namespace qb {
namespace {

constexpr size_t kMeasuredKept = 4096;

std::string fontPath(bool bold) {
    const char* dir = std::getenv("QB_FONT_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
    return (folder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
}

}  // namespace

TextRaster::TextRaster() {
    LibraryAllocations quiet;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) problem_ = std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError();
}

TextRaster::~TextRaster() {
    // Fonts are closed before TTF_Quit() shuts the library down; entries that failed to open are
    // null.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRaster::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfReady_) {
        LibraryAllocations quiet;
        f = TTF_OpenFont(fontPath(bold).c_str(), pixelSize);
        if (!f && problem_.empty()) {
            problem_ = "text cannot be drawn: the font " + fontPath(bold) + " did not open: " + TTF_GetError();
            logLine(problem_);
        }
    }
    // A failed open is stored too, as null, so the file is not tried again on every draw.
    fonts_[key] = f;
    return f;
}

bool TextRaster::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align, Pixels* out) {
    if (text.empty() || pixelSize <= 0) return false;
    pixelSize = std::min(pixelSize, 400);
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return false;
    // Alignment is state of the font, which texts of this size and weight share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    // Only the inked part is kept: centred text comes back as wide as its wrap width, and every
    // clear pixel would still cost a blend in a software rasteriser. The offsets keep it in place.
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // The box starts inside out: the first inked pixel sets all four sides, and x1 stays -1 if
    // there is none.
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (rows[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    TextMetrics& m = out->metrics;
    m.fullWidth = rgba->w;
    m.fullHeight = rgba->h;
    // Blank text becomes one clear pixel, so width and height are at least 1.
    if (x1 < 0) {   // nothing inked (spaces only)
        x0 = y0 = 0;
        x1 = y1 = 0;
    }
    m.offsetX = x0;
    m.offsetY = y0;
    // Both ends are inclusive: ink in columns 3 to 10 is 8 wide.
    m.width = x1 - x0 + 1;
    m.height = y1 - y0 + 1;
    out->rgba.assign(static_cast<size_t>(m.width) * m.height * 4, 0);
    // Copied row by row because the surface's pitch may exceed its visible width.
    for (int y = 0; y < m.height; ++y)
        std::memcpy(&out->rgba[static_cast<size_t>(y) * m.width * 4], rows + (y0 + y) * rgba->pitch + x0 * 4,
                    static_cast<size_t>(m.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

const TextMetrics* TextRaster::measure(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Size and wrap width are clamped as render() clamps them, so equal layouts share an entry.
    Key key{text, std::min(pixelSize, 400), bold, std::max(0, wrapWidth), static_cast<int>(align)};
    if (auto it = measured_.find(key); it != measured_.end()) return &it->second;
    Pixels p;
    if (!render(text, pixelSize, bold, wrapWidth, align, &p)) return nullptr;
    // Clearing drops every entry, so a pointer from an earlier call lasts only until a later miss.
    if (measured_.size() >= kMeasuredKept) measured_.clear();   // a counting label makes a new text every frame
    return &measured_.emplace(std::move(key), p.metrics).first->second;
}

}  // namespace qb
