#pragma once
// The dump's "ui" field: every UI element on screen now, as the player sees it, in draw order.
// Each is {"name", "kind", "rect", "text", "panel", "order"}:
//   kind   "button" (an object carrying a control), "text", "panel" (a screen's panel: an
//          object marked qb::UIPanel) or "image" (any other shown picture or plate);
//   rect   [x, y, w, h] in screen pixels, origin bottom left; for a text, the inked part of it
//          exactly as the UI drawer places it (real font measurement through TextRaster);
//   text   the text of a text element, else null;
//   panel  the outermost panel holding the element (null for the HUD and for top panels);
//   order  0, 1, 2, ... in draw order, later on top.
//
// Recipe: `hooks.addDumpSection("ui", qb::sim::dumpUi);` (the game's dump sections do this).
//
// Limits: left out is what draws nothing (a clear image, an empty text, a rectangle of no
// area); an element covered by a later one is still listed (order tells which is on top). The
// field is there in every dump after `boot`, as [] when nothing is shown. Texts need the DejaVu fonts; without them a text is left out.
#include "app/sim/DriverHooks.h"

namespace qb::sim {

void dumpUi(Engine& engine, DumpJson& state);

}  // namespace qb::sim
