#pragma once
// What the game and the page around it tell each other in the browser: the safe area (the
// page measures CSS's env(safe-area-inset-*) on a probe element, see web/page.js) and the signs
// the page waits for (the first frame drawn, for its loading cover and the tests).
//
// Recipe (the browser's main, after every frame):
//   screen.setSafeArea(qb::pageSafeArea(window->drawableWidth(), window->drawableHeight()));
//   if (choiceDrawn) qb::tellPage("ready");
//
// Limits: only in the browser build; elsewhere the safe area is the whole screen and nothing is
// told.
#include <string>

#include "platform/input/Screen.h"

namespace qb {

// The part of a drawable of w x h pixels not under the notch, the rounded corners or the home
// bar, in pixels with the origin at the bottom left.
Rect pageSafeArea(int w, int h);
// Calls the page's Module.qbPageSays(what), if it has one.
void tellPage(const std::string& what);

}  // namespace qb
