#pragma once
// Screenshots of the running game with the real renderer, at the screen's size (qb::Screen),
// saved as PNG files.
//
// Recipe:
//   std::string error = qb::saveScreenshot(engine, "shot.png");   // "" when saved
//
// With a window attached (its Renderer presenting) the shot is drawn with the window's context;
// without one (the scripted driver) an offscreen GL ES context on a hidden window is made at
// the first shot and kept for the engine's life. Without a display the error says so:
// "screenshot needs a display: no display: ...".
//
// Either way the shot has what the window shows of the game, the focused button's frame too
// (FocusFrame.h), and none of the window's own signs (the "Paused" sheet, its notes).
//
// Limits: draws the frame as the objects stand now (after the last frame), not a copy of what
// the window last showed; the particles' ages are right only when the VisualClock ran all
// along (the renderer installs it; the driver installs it at setup).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/window/FocusFrame.h"

namespace qb {

class Engine;
class GlContext;
class Renderer;

std::string saveScreenshot(Engine& engine, const std::filesystem::path& file);

// The offscreen context and renderer behind saveScreenshot() when there is no window.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    // Made on first use; nullptr and `error` when no context can be had.
    Renderer* renderer(Engine& engine, std::string& error);

private:
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::string problem_;
    FocusFrame focusFrame_;
};

}  // namespace qb
