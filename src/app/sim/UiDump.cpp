/*
 * Turns the laid-out UI into the dump's list of visible elements. The layout is computed afresh
 * from the current screen size on each call, and each element is given a kind, filtered for
 * visibility and appended in layout order. Only the text measurer is kept between calls.
 */
#include "app/sim/UiDump.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/TextRaster.h"
#include "platform/render/UITextPlace.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "screens/SceneController.h"

namespace qb::sim {
namespace {

// One font library for every dump of the run: texts are measured once and remembered.
TextRaster& raster() {
    static TextRaster r;
    return r;
}

// In these vectors z is the width and w the height, not a far corner.
DumpJson rectJson(glm::vec4 r) {
    return DumpJson::array({floatForJson(r.x), floatForJson(r.y), floatForJson(r.z), floatForJson(r.w)});
}

bool isPanel(const GameObject& o) { return o.get<UIPanel>() != nullptr; }

// The outermost panel above `o` (not `o` itself), or nullptr.
const GameObject* holdingPanel(const GameObject& o) {
    const GameObject* found = nullptr;
    // The walk goes on to the root and the last match wins: for a text in panel B inside panel A,
    // the result is A.
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (isPanel(*p)) found = p;
    return found;
}

}  // namespace

void dumpUi(Engine& engine, DumpJson& state) {
    if (!SceneController::Instance.isPresent()) return;   // the app has not started
    const Screen& screen = engine.service<Screen>();
    DumpJson list = DumpJson::array();
    int order = 0;
    for (const UIElement& e : layoutUI(engine, screen.width(), screen.height())) {
        const GameObject& o = *e.object;
        DumpJson entry;
        glm::vec4 rect = e.rect;
        const char* kind = nullptr;
        // Tested first, so an object with its own control is a button even if it also has a text
        // or an image, and a clear image doesn't hide it.
        if (e.ownButton) {
            kind = "button";
        } else if (e.text) {
            if (e.text->color.a <= 0.0f) continue;
            const UIText& t = *e.text;
            const auto placed = placeText(e, [&](int px, int wrap, TextAlign align) {
                return raster().measure(t.text, px, t.bold, wrap, align);
            });
            if (!placed) continue;
            // The inked area replaces the layout rectangle before the size test below, so that
            // test judges what is really drawn.
            rect = placed->ink;
            kind = "text";
        } else if (e.image) {
            if (e.image->color.a <= 0.0f) continue;
            kind = isPanel(o) ? "panel" : "image";
        }
        if (!kind || rect.z <= 0.0f || rect.w <= 0.0f) continue;
        entry["name"] = o.name;
        entry["kind"] = kind;
        entry["rect"] = rectJson(rect);
        entry["text"] = e.text && !e.ownButton ? DumpJson(e.text->text) : DumpJson();
        const GameObject* panel = holdingPanel(o);
        entry["panel"] = panel ? DumpJson(panel->name) : DumpJson();
        // Numbered only after every skip, so there are no gaps: if the second of three elements is
        // left out, the others get 0 and 1.
        entry["order"] = order++;
        list.push_back(std::move(entry));
    }
    state["ui"] = std::move(list);
}

}  // namespace qb::sim
