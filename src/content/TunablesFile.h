#pragma once
// The game's tunable numbers, data/tunables.json: how fast the characters go, how the seekers
// patrol and the crowd fades, what a catch pays, where the camera sits, how the level objects
// swing and fade, and the screens' times. Each group reaches the behaviours that use it as an
// engine service of its own layer (CharacterTuning, CameraTuning, ObjectTuning, ScreenTuning).
//
//     {"player": {"hideSpeed": 3.0, "seekSpeed": 6.0, ...},
//      "patrol": {...}, "crowd": {...}, "catches": {...}, "camera": {...},
//      "levelObjects": {...}, "screens": {...}}
//
// Recipe:
//     JsonRead<Tunables> r = loadTunables(dataFolder / "tunables.json");
//     if (!r.value) log.line(r.error);   // "tunables.json, line 3, column 18: player.hideSpeed: ..."
//     useTunables(engine, *r.value);     // DesignData.h; registerGameScenes does it
//
// What is checked: valid JSON; no unknown field and no field twice; every field present, a
// number (a whole one where the game counts) within the range written beside it in the reader,
// so that no value can stop the game (a fade that never ends, a count that never starts) or
// throw things off the screen. The first problem is reported, naming the file, the line, the
// column and the value. Reading never throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "camera/CameraTuning.h"
#include "characters/CharacterTuning.h"
#include "content/JsonReader.h"
#include "level/ObjectTuning.h"
#include "screens/ScreenTuning.h"

struct Tunables {
    CharacterTuning characters;
    CameraTuning camera;
    ObjectTuning levelObjects;
    ScreenTuning screens;
};

JsonRead<Tunables> parseTunables(std::string_view text, const std::string& fileName);
JsonRead<Tunables> loadTunables(const std::filesystem::path& path);
