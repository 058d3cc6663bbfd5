#pragma once
// The window's own signs over the game, drawn on presented frames only (never in the engine's
// UI, so they are not part of the game's state or of a replay): the "Paused" sheet while the
// window is away and a short note low on the screen ("Replay saved as ..."). The frame round
// the focused button is not one of them: screenshots show it too (FocusFrame.h).
//
// Recipe (the window does this):
//   renderer.setOverlay([&](int w, int h) { return overlay.elements(w, h); });
//   overlay.setPaused(true);  overlay.note("Replay saved as saved-0001.qbreplay", 3.0);
//
// Limits: the note's time is real seconds, counted by tick(); one note at a time.
#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace qb {

class WindowOverlay {
public:
    WindowOverlay();
    void setPaused(bool on) { paused_ = on; }
    bool isPaused() const { return paused_; }
    // Shows `text` low on the screen for `seconds` of real time.
    void note(const std::string& text, double seconds);
    const std::string& noteText() const { return noteText_.text; }
    void tick(double realSeconds);
    std::vector<UIElement> elements(int width, int height) const;

private:
    bool paused_ = false;
    double noteLeft_ = 0.0;
    UIImage sheet_, band_, noteBack_;
    UIText pausedText_, hintText_, noteText_;
};

}  // namespace qb
