#pragma once
// The authored controls a script may press, by name, and whether each takes a number
// (`press SkinSelect 3`). The names are part of the driver's stable interface.
//
// Limits: this is only the list; which controls exist at a given moment is up to the loaded
// scenes (see qb::UIEvents).
#include <string_view>

namespace qb::sim {

struct ControlName {
    std::string_view name;
    bool takesNumber;  // pressed as `press NAME N`
};

// The control called `name`, or nullptr when no authored control has that name.
const ControlName* findControl(std::string_view name);
// Every name, comma separated, for error messages.
const char* controlNameList();

}  // namespace qb::sim
