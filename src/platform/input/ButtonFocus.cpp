/*
 * Keeps one button focused and turns sampled key presses into focus steps and button presses. In
 * sampleInput a stale focus is dropped first, then the focus moves, then the focused button is
 * pressed, and a back control comes last. focusable lays the UI out anew on each call, so a later
 * step sees what an earlier press changed.
 */
#include "platform/input/ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Keys.h"
#include "platform/input/Screen.h"
#include "platform/input/TapRouter.h"
#include "platform/ui/UILayout.h"

namespace qb {
namespace {

// Buttons whose centres lie within this many pixels of each other in height are one row.
constexpr float kRowPixels = 24.0f;

}  // namespace

std::vector<Button*> ButtonFocus::focusable() const {
    // With no Screen service the default size of 1080 x 1920 applies. The conditional yields a
    // temporary either way, which the reference keeps alive to the end of the function.
    const Screen& screen = engine_.findService<Screen>() ? *engine_.findService<Screen>() : Screen();
    const std::vector<UIElement> elements = layoutUI(engine_, screen.width(), screen.height());
    struct Place {
        Button* button;
        glm::vec2 centre;
    };
    std::vector<Place> places;
    for (const UIElement& e : elements) {
        if (!e.ownButton || !e.button) continue;
        const glm::vec2 centre{e.rect.x + e.rect.z / 2, e.rect.y + e.rect.w / 2};
        if (tapTargetAt(elements, centre).button != e.button) continue;   // covered, or not tappable
        // A button met again through another element keeps its first place, so one step of the
        // focus never stays on the same button twice.
        if (std::any_of(places.begin(), places.end(), [&](const Place& p) { return p.button == e.button; })) continue;
        places.push_back({e.button, centre});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        // Comparing whole bands keeps the order transitive, as the sort requires; a test on the
        // difference of two heights would not. Heights 50 and 70 both fall in band 2, 75 in band
        // 3.
        const float ra = std::floor(a.centre.y / kRowPixels), rb = std::floor(b.centre.y / kRowPixels);
        if (ra != rb) return ra > rb;   // higher on screen first
        return a.centre.x < b.centre.x;
    });
    std::vector<Button*> out;
    for (const Place& p : places) out.push_back(p.button);
    return out;
}

void ButtonFocus::move(int step) {
    const std::vector<Button*> buttons = focusable();
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    // With no focus yet, a forward step enters at the first button and a backward step at the
    // last.
    if (at == buttons.end()) {
        focused_ = step > 0 ? buttons.front() : buttons.back();
        return;
    }
    const long n = static_cast<long>(buttons.size());
    // Adding n keeps the remainder from going negative: from index 0 of 4, a step of -1 gives (0 -
    // 1 + 4) % 4 = 3.
    const long i = ((at - buttons.begin()) + step + n) % n;
    focused_ = buttons[static_cast<size_t>(i)];
}

void ButtonFocus::sampleInput() {
    const Keys* keys = engine_.findService<Keys>();
    if (!keys) return;
    // A focus whose button went away, or that something now covers, is dropped.
    if (Button* f = focused_.get()) {
        const auto now = focusable();
        if (std::find(now.begin(), now.end(), f) == now.end()) focused_ = nullptr;
    }
    // Quick taps that fall into one frame all count.
    const bool shift = keys->held("Left Shift") || keys->held("Right Shift");
    for (int i = keys->presses("Tab"); i > 0; --i) move(shift ? -1 : 1);
    for (int i = keys->presses("PadDown") + keys->presses("PadRight"); i > 0; --i) move(1);
    for (int i = keys->presses("PadUp") + keys->presses("PadLeft"); i > 0; --i) move(-1);
    // Runs after the moves, so Tab and Return in one frame press the newly focused button. Several
    // presses in one frame count once here.
    if (keys->wentDown("Return") || keys->wentDown("Space") || keys->wentDown("PadA")) {
        if (Button* f = focused_.get()) f->press();
        else move(1);
    }
    if (keys->wentDown("Escape") || keys->wentDown("PadB")) {
        const std::vector<Button*> buttons = focusable();
        // The order of back_ decides, not the place on screen.
        for (const std::string& control : back_) {
            const auto it = std::find_if(buttons.begin(), buttons.end(), [&](Button* b) { return b->control == control; });
            if (it == buttons.end()) continue;
            (*it)->press();
            break;
        }
    }
}

}  // namespace qb
