#pragma once
// The cues' file, data/cues.json: the on-screen and felt hints of our own that help a player
// see the match (each with its own switch), beside the match's rules, which they never change.
//
//     {"cues": {
//        "edgeMarkers": {"on": true, "nearest": 3.0, "farthest": 25.0},
//        "reach": {"on": true},
//        "proximity": {"on": true, "radius": 5.0, "fastest": 0.3, "slowest": 1.4},
//        "footprints": {"on": true}
//     }}
//
//   edgeMarkers  Hide: a marker at the screen's edge for every seeker out of the picture, at its
//                biggest and quickest pulse `nearest` metres from the hider or closer, at its
//                smallest and slowest from `farthest` metres on
//   reach        Hide: each seeker's catching reach drawn on the ground while it may catch
//   proximity    Seek: the seeker's ring pulses, a soft ping and a light vibration while a hidden
//                member of the crowd is within `radius` metres; `fastest` seconds between pulses
//                right beside one, `slowest` at the radius
//   footprints   Seek: footprints drawn bigger and with a dark edge, so trails show on any ground
//
// Recipe:
//     JsonRead<CueSettings> r = loadCueSettings(dataFolder / "cues.json");
//     if (!r.value) log.line(r.error);        // "cues.json, line 4, column 40: cues.proximity.radius: ..."
//
// What is checked: valid JSON; no unknown field and no field twice; every field present with its
// type (a switch is true or false); distances and periods above 0, `nearest` below `farthest`,
// `fastest` not above `slowest`. The first problem is reported, naming the file, the line, the
// column and the value. Reading never throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/JsonReader.h"

struct CueSettings {
    struct EdgeMarkers {
        bool on = true;
        float nearest = 3.0f;    // metres
        float farthest = 25.0f;  // metres
    } edgeMarkers;
    struct Reach {
        bool on = true;
    } reach;
    struct Proximity {
        bool on = true;
        float radius = 5.0f;     // metres
        float fastest = 0.3f;    // seconds between pulses beside a hidden member
        float slowest = 1.4f;    // seconds between pulses at the radius
    } proximity;
    struct Footprints {
        bool on = true;
    } footprints;

    // Every cue switched off: the match looks, sounds and feels as its rules alone make it.
    static CueSettings allOff();
};

JsonRead<CueSettings> parseCueSettings(std::string_view text, const std::string& fileName);
JsonRead<CueSettings> loadCueSettings(const std::filesystem::path& path);
