#include "platform/window/WindowOverlay.h"

#include "platform/core/Engine.h"

namespace qb {

WindowOverlay::WindowOverlay() {
    sheet_.color = {0.04f, 0.05f, 0.09f, 0.62f};
    band_.color = {0.02f, 0.03f, 0.06f, 0.82f};
    pausedText_.text = "Paused";
    pausedText_.fontSize = 150.0f;
    pausedText_.bold = true;
    hintText_.text = "Come back to the window to play on";
    hintText_.fontSize = 44.0f;
    hintText_.color = {0.85f, 0.88f, 0.95f, 1.0f};
    noteBack_.color = {0.04f, 0.05f, 0.09f, 0.78f};
    noteBack_.cornerRadius = 28.0f;
    noteText_.fontSize = 44.0f;
}

void WindowOverlay::note(const std::string& text, double seconds) {
    noteText_.text = text;
    noteLeft_ = seconds;
}

void WindowOverlay::tick(double realSeconds) {
    // This may end slightly below zero, which reads as expired because elements asks for more than
    // 0.
    if (noteLeft_ > 0.0) noteLeft_ -= realSeconds;
}

std::vector<UIElement> WindowOverlay::elements(int width, int height) const {
    std::vector<UIElement> out;
    const float w = float(width), h = float(height);
    const float scale = canvasFor(width, height).scale;
    // One element at `rect` on the overlay's scale; the caller says what it shows.
    auto place = [&](glm::vec4 rect) -> UIElement& {
        UIElement& e = out.emplace_back();
        e.rect = rect;
        e.scale = scale;
        return e;
    };
    auto image = [&](const UIImage& img, glm::vec4 rect) { place(rect).image = &img; };
    auto text = [&](const UIText& t, glm::vec4 rect) { place(rect).text = &t; };
    if (paused_) {
        // A darker band under the words, so they read over any panel.
        image(sheet_, {0, 0, w, h});
        image(band_, {0, h * 0.5f - 190 * scale, w, 380 * scale});
        text(pausedText_, {0, h * 0.5f - 40 * scale, w, 220 * scale});
        text(hintText_, {0, h * 0.5f - 160 * scale, w, 90 * scale});
    }
    if (noteLeft_ > 0.0 && !noteText_.text.empty()) {
        // Low on the screen, where neither the HUD nor the panels' titles are.
        const glm::vec4 box{40 * scale, 60 * scale, w - 80 * scale, 110 * scale};
        image(noteBack_, box);
        text(noteText_, {box.x + 30 * scale, box.y, box.z - 60 * scale, box.w});
    }
    return out;
}

}  // namespace qb
