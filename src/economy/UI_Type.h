#pragma once
// Marks a wallet label as part of the general screen or of a panel.
//
// Recipe: put a UI_Type next to the qb::UIText of every gold or cash label and set Mode. The
// wallets sort their labels into a general and a panel list by it and write the general list
// first; both lists show the same text. Nothing shows or hides a group through it.
#include "platform/core/Component.h"

enum class UI_Mode { GeneralUI = 0, PanelUI = 1 };

class UI_Type : public qb::Component {
public:
    UI_Mode Mode = UI_Mode::GeneralUI;   // authored
};
