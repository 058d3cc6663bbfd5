/*
 * Builds two sibling overlays on the canvas, the screen first and the bar after it, and leaves
 * both undrawn until something else enables them.
 */
#include "content/LoadingScreen.h"

#include "content/UiBuild.h"

void addLoadingScreen(qb::Engine& e, qb::GameObject& canvas, glm::vec4 background) {
    qb::GameObject& screen = ui::panel(e, canvas, "LoadingScreen", ui::stretch(), {0, 0}, {0, 0}, background, 0.0f);
    screen.tag = "LoadingScreen";
    // Relies on ui::panel having put a UIImage on the object, since the pointer is not checked;
    // the bar below does too.
    screen.get<qb::UIImage>()->setEnabled(false);
    // The first child is what the scene controller shows while loading.
    qb::GameObject& items = ui::rect(e, screen, "LoadingItems", ui::stretch(), {0, 0}, {0, 0});
    ui::text(e, items, "LoadingText", "LOADING...", 72, ui::centre(), {0, -300}, {900, 120});
    items.setActive(false);

    qb::GameObject& bar = ui::panel(e, canvas, "LoadingBar", ui::bottom(), {0, 420}, {800, 40}, ui::kGold, 20.0f);
    bar.tag = "LoadingBar";
    auto& image = *bar.get<qb::UIImage>();
    image.filled = true;
    image.fillAmount = 0.0f;
    image.setEnabled(false);
}
