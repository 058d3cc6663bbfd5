/*
 * Turns the page's inset measurements into a drawable-pixel rectangle and passes short messages to
 * the page, through optional Module hooks whose absence counts as zero insets or no message.
 */
#include "platform/window/BrowserPage.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace qb {

Rect pageSafeArea(int w, int h) {
#ifdef __EMSCRIPTEN__
    // Insets in CSS pixels, and the canvas's width in CSS pixels to scale them to the drawable.
    const double top = EM_ASM_DOUBLE({ return Module.qbInset ? Module.qbInset("top") : 0; });
    const double right = EM_ASM_DOUBLE({ return Module.qbInset ? Module.qbInset("right") : 0; });
    const double bottom = EM_ASM_DOUBLE({ return Module.qbInset ? Module.qbInset("bottom") : 0; });
    const double left = EM_ASM_DOUBLE({ return Module.qbInset ? Module.qbInset("left") : 0; });
    const double cssWidth = EM_ASM_DOUBLE({ return Module.canvas ? Module.canvas.clientWidth : 0; });
    if (cssWidth <= 0 || w <= 0 || h <= 0) return {};
    // Insets arrive in CSS pixels, the result is in drawable pixels: a 1200-pixel drawable shown
    // 400 CSS pixels wide gives 3, so an inset of 20 becomes 60.
    const double scale = double(w) / cssWidth;
    // Capping each inset at half its side keeps the remaining width and height from going
    // negative.
    const float l = float(std::clamp(left * scale, 0.0, double(w) / 2));
    const float r = float(std::clamp(right * scale, 0.0, double(w) / 2));
    const float t = float(std::clamp(top * scale, 0.0, double(h) / 2));
    const float b = float(std::clamp(bottom * scale, 0.0, double(h) / 2));
    return {l, b, float(w) - l - r, float(h) - t - b};
#else
    (void)w;
    (void)h;
    return {};
#endif
}

void tellPage(const std::string& what) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.qbPageSays) Module.qbPageSays(UTF8ToString($0)); }, what.c_str());
#else
    (void)what;
#endif
}

}  // namespace qb
