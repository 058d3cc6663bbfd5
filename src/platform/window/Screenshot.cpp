/*
 * Captures the game at the Screen service's size and writes it as a PNG. saveScreenshot() uses the
 * engine's own Renderer when it is ready and otherwise asks OffscreenRenderer, which builds a
 * hidden context and renderer once and reuses them, or remembers why it could not.
 */
#include "platform/window/Screenshot.h"

#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/window/Display.h"

namespace qb {

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer is destroyed while its own context is current, because GL objects are deleted
    // in whichever context is current. The context goes last.
    if (context_) context_->makeCurrent();
    renderer_.reset();
    context_.reset();
}

Renderer* OffscreenRenderer::renderer(Engine& engine, std::string& error) {
    if (renderer_) {
        // Another context may have become current since the last shot.
        context_->makeCurrent();
        return renderer_.get();
    }
    if (!problem_.empty()) {   // tried before: say the same again without retrying each shot
        error = problem_;
        return nullptr;
    }
    context_ = GlContext::createHidden(problem_);
    if (!context_) {
        error = problem_;
        return nullptr;
    }
    renderer_ = std::make_unique<Renderer>(engine);
    // The shot shows what a window would: the focused button's frame with the UI.
    renderer_->setExtras([this, &engine](int w, int h) { return focusFrame_.elements(w, h, engine); });
    if (!renderer_->ready()) {
        problem_ = renderer_->problem();
        error = problem_;
        // With renderer_ empty again, the next call reaches the check of problem_ above.
        renderer_.reset();
        context_.reset();
        return nullptr;
    }
    return renderer_.get();
}

std::string saveScreenshot(Engine& engine, const std::filesystem::path& file) {
    Renderer* r = engine.findService<Renderer>();
    std::string error;
    if (!r || !r->ready()) r = engine.service<OffscreenRenderer>().renderer(engine, error);
    if (!r) return "screenshot needs a display: " + error;
    const Screen& screen = engine.service<Screen>();
    const Image shot = r->capture(screen.width(), screen.height(), &error);
    if (shot.empty()) return "screenshot: " + error;
    return writePng(file, shot);
}

}  // namespace qb
