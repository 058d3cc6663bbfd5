#include "screens/FadingLine.h"

void FadingLine::setAlpha(float a) const {
    if (auto* t = text.get()) t->color.a = a;
    if (auto* p = panel.get())
        if (auto* image = p->get<qb::UIImage>()) image->color.a = a * kPanelAlpha;
}

void FadingLine::hide() const {
    if (auto* p = panel.get()) p->setActive(false);
}

qb::Routine FadingLine::ShowThenFade(FadingLine line, qb::Engine& engine, double shownFor, double fadeFor) {
    if (auto* p = line.panel.get()) p->setActive(true);
    line.setAlpha(1.0f);
    co_await qb::waitSeconds(shownFor);
    // Fades a frame at a time on game time, so a frozen match (the settings open) holds it.
    const double begun = engine.time();
    for (;;) {
        co_await qb::nextFrame();
        const double t = (engine.time() - begun) / fadeFor;
        if (t >= 1.0) break;
        line.setAlpha(float(1.0 - t));
    }
    line.hide();
}
