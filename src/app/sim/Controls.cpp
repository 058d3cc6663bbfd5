/*
 * Looks up the controls a script may press in a fixed table, and gives the same names as text for
 * messages.
 */
#include "app/sim/Controls.h"

#include <array>

namespace qb::sim {
namespace {

// The size must match the entries: with a larger one the spare entries would have empty names, and
// findControl("") would return one of them.
constexpr std::array<ControlName, 21> kControls{{
    {"Hide", false},          {"Seek", false},           {"NextLevel", false},
    {"Restart", false},       {"Back", false},           {"Settings", false},
    {"Cancel", false},        {"Sound", false},          {"Vibration", false},
    {"RateUs", false},        {"WatchAdDoubleReward", false}, {"WatchAd", false},
    {"SkipLevel", false},     {"SkinPanelOpen", false},  {"SkinPanelClose", false},
    {"SkinSelect", true},     {"SkinPurchase", true},    {"SetLevel", true},
    {"Pause", false},         {"Resume", false},         {"PauseMenu", false},
}};

}  // namespace

const ControlName* findControl(std::string_view name) {
    // The whole name must match, case included, so "WatchAd" never finds "WatchAdDoubleReward".
    // The pointer leads into the constant table and stays valid for the whole run.
    for (const ControlName& c : kControls)
        if (c.name == name) return &c;
    return nullptr;
}

const char* controlNameList() {
    // Written by hand, so a change to kControls has to be repeated here; N marks the entries whose
    // takesNumber is true.
    return "Hide, Seek, NextLevel, Restart, Back, Settings, Cancel, Sound, Vibration, RateUs, "
           "WatchAdDoubleReward, WatchAd, SkipLevel, SkinPanelOpen, SkinPanelClose, SkinSelect N, "
           "SkinPurchase N, SetLevel N, Pause, Resume, PauseMenu";
}

}  // namespace qb::sim
