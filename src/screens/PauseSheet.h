#pragma once
// A small sheet that holds a running match: "PAUSED", with the way on (Resume) and the way back
// to the match choice (Menu). Opened by the HUD's pause control (which Escape presses during a
// match on a desktop); game time stands still while it is open, as under the settings.
// It also takes the menus' keyboard focus away when a match starts, so no button stays framed
// while the player steers.
//
// Recipe: canvas.add<PauseSheet>(), with `Sheet` the modal panel (hidden as built) and
// `OpenButton` the HUD's pause control; bind the controls "Pause" to OnPause, "Resume" to
// OnResume and "PauseMenu" to OnMenu.
//
// Limits: opens only while a match is on screen and undecided; the menu's way back is the
// screen's own OnBack (time scale 1, the gameplay scene afresh).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PauseSheet : public qb::Component {
public:
    qb::Handle<qb::GameObject> Sheet;

    void OnPause();
    void OnResume();
    void OnMenu();
    bool IsOpen() const;

    void onStart() override;
    void onFrame() override;

private:
    bool hudWasShown_ = false;
};
