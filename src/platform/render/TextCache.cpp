#include "platform/render/TextCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/window/LibraryAllocations.h"

namespace qb {
namespace {

constexpr long long kKeepFrames = 90;   // a string not drawn for this many frames is dropped

std::string fontPath(bool bold) {
    const char* dir = std::getenv("QB_FONT_DIR");
    const std::filesystem::path folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
    return (folder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
}

}  // namespace

TextCache::TextCache() {
    LibraryAllocations quiet;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) problem_ = std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError();
}

TextCache::~TextCache() {
    for (auto& [k, t] : cache_) glDeleteTextures(1, &t.id);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfReady_) {
        LibraryAllocations quiet;
        f = TTF_OpenFont(fontPath(bold).c_str(), pixelSize);
        if (!f && problem_.empty()) {
            problem_ = "text cannot be drawn: the font " + fontPath(bold) + " did not open: " + TTF_GetError();
            std::fprintf(stderr, "quorbel: %s\n", problem_.c_str());
        }
    }
    fonts_[key] = f;
    return f;
}

const TextCache::Texture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 400);
    Key key{text, pixelSize, bold, std::max(0, wrapWidth), static_cast<int>(align)};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    // Only the inked part is kept: centred text comes back as wide as its wrap width, and every
    // clear pixel would still cost a blend in a software rasteriser. The offsets keep it in place.
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (rows[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    Texture t;
    t.fullWidth = rgba->w;
    t.fullHeight = rgba->h;
    if (x1 < 0) {   // nothing inked (spaces only)
        x0 = y0 = 0;
        x1 = y1 = 0;
    }
    t.offsetX = x0;
    t.offsetY = y0;
    t.width = x1 - x0 + 1;
    t.height = y1 - y0 + 1;
    std::vector<uint8_t> pixels(static_cast<size_t>(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * t.width * 4], rows + (y0 + y) * rgba->pitch + x0 * 4,
                    static_cast<size_t>(t.width) * 4);
    SDL_FreeSurface(rgba);
    t.id = gl::uploadTexture(pixels.data(), t.width, t.height, false, false);
    t.lastUsed = frame_;
    return &cache_.emplace(std::move(key), t).first->second;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qb
