// The cues' switches, data/cues.json: the shipped file reads with every cue on, each cue can be
// switched off on its own, and every broken file is refused with one message naming the file,
// the line, the column and the problem.
#include <gtest/gtest.h>

#include <string>

#include "BrokenLevelText.h"
#include "content/CueFile.h"
#include "content/DesignData.h"

namespace {

using level_text::replaced;

// Line numbers matter: each cue on its own line.
const std::string kCues = R"({"cues": {
  "edgeMarkers": {"on": true, "nearest": 3.0, "farthest": 25.0},
  "reach": {"on": true},
  "proximity": {"on": true, "radius": 5.0, "fastest": 0.3, "slowest": 1.4},
  "footprints": {"on": true}
}}
)";

// A cue shipped switched off, or with another proximity radius, fails here, so a deliberate change
// to the data must be made in this test too.
TEST(CueFile, TheShippedFileHasEveryCueOnWithAFiveMetreRadius) {
    const JsonRead<CueSettings> r = loadCueSettings(builtInDataFolder() / "cues.json");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_TRUE(r.value->edgeMarkers.on);
    EXPECT_TRUE(r.value->reach.on);
    EXPECT_TRUE(r.value->proximity.on);
    EXPECT_TRUE(r.value->footprints.on);
    EXPECT_FLOAT_EQ(r.value->proximity.radius, 5.0f);
    EXPECT_TRUE(builtInDesignData().cues.proximity.on) << "the design data carries the cues";
}

TEST(CueFile, EachSwitchTurnsOffItsOwnCueAlone) {
    const char* cues[] = {"edgeMarkers", "reach", "proximity", "footprints"};
    for (int off = 0; off < 4; ++off) {
        // The cue's name is part of the searched text because replaced changes only the first
        // match: a bare "on": true would hit edgeMarkers every time. The text stops before the
        // closing brace, so it fits reach, which has no other field, as well as proximity, which
        // has three more.
        const std::string key = std::string("\"") + cues[off] + "\": {\"on\": true";
        const JsonRead<CueSettings> r =
            parseCueSettings(replaced(kCues, key, std::string("\"") + cues[off] + "\": {\"on\": false"), "cues.json");
        ASSERT_TRUE(r.value) << r.error;
        // Same order as cues[] above, since the loop below pairs the two by index. With off = 2
        // the expected switches are true, true, false, true.
        const bool on[] = {r.value->edgeMarkers.on, r.value->reach.on, r.value->proximity.on, r.value->footprints.on};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(on[i], i != off) << cues[i] << " with " << cues[off] << " off";
    }
    const JsonRead<CueSettings> wide = parseCueSettings(replaced(kCues, "\"radius\": 5.0", "\"radius\": 8.5"), "cues.json");
    ASSERT_TRUE(wide.value) << wide.error;
    EXPECT_FLOAT_EQ(wide.value->proximity.radius, 8.5f);
}

struct Broken {
    const char* what;
    std::string text;
    // Compared for equality, so rewording a message or adding a known cue means editing these
    // rows.
    const char* message;   // the whole message
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description for a failed
// parameter instead of its raw bytes.
void PrintTo(const Broken& row, std::ostream* out) { *out << row.what; }

class CueFileRefused : public testing::TestWithParam<Broken> {};

TEST_P(CueFileRefused, WithOneLineNamingThePlaceAndTheProblem) {
    const Broken& row = GetParam();
    const JsonRead<CueSettings> r = parseCueSettings(row.text, "cues.json");
    ASSERT_FALSE(r.value) << row.what;
    EXPECT_EQ(r.error, row.message) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CueFileRefused,
    testing::Values(
        Broken{"a switch that is not true or false", replaced(kCues, "\"reach\": {\"on\": true}", "\"reach\": {\"on\": \"yes\"}"),
               "cues.json, line 3, column 19: cues.reach.on: expected true or false, found the text \"yes\""},
        Broken{"a switch left out", replaced(kCues, "\"footprints\": {\"on\": true}", "\"footprints\": {}"),
               "cues.json, line 5, column 17: cues.footprints: missing field \"on\""},
        Broken{"a radius of nothing", replaced(kCues, "\"radius\": 5.0", "\"radius\": 0"),
               "cues.json, line 4, column 39: cues.proximity.radius: must be above 0, not 0"},
        Broken{"slowest quicker than fastest", replaced(kCues, "\"slowest\": 1.4", "\"slowest\": 0.2"),
               "cues.json, line 4, column 71: cues.proximity.slowest: must not be below \"fastest\""},
        Broken{"the farthest nearer than the nearest", replaced(kCues, "\"farthest\": 25.0", "\"farthest\": 2.0"),
               "cues.json, line 2, column 59: cues.edgeMarkers.farthest: must be beyond \"nearest\""},
        Broken{"a cue the game does not have", replaced(kCues, "\"reach\": {\"on\": true},", "\"reach\": {\"on\": true}, \"radar\": {},"),
               "cues.json, line 3, column 26: cues: unknown field \"radar\" (known fields: edgeMarkers, reach, proximity, footprints)"},
        Broken{"a cue missing", replaced(kCues, "  \"reach\": {\"on\": true},\n", ""),
               "cues.json, line 1, column 10: cues: missing field \"reach\""}));

}  // namespace
