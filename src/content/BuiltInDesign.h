#pragma once
// The designer files as they were when the program was built (data/skins.json,
// data/ui/gameplay.json, data/cues.json and data/tunables.json, copied into the program by the
// build), so a refused or missing file never leaves the game without its skins, screens, cues
// or numbers.
//
// Recipe: parseSkinTable(builtInDesignText("skins.json"), "the built-in skins.json");
//
// Limits: names are paths under the data folder, as "ui/gameplay.json"; any other name is
// answered with an empty text.
#include <string_view>

std::string_view builtInDesignText(std::string_view name);
