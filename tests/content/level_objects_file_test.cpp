// Level files of version 2: the level objects read back exactly, and every broken entry is
// refused with one message naming the file, the line and the problem.
#include <gtest/gtest.h>

#include <string>

#include "BrokenLevelText.h"
#include "content/LevelFile.h"
#include "content/LevelShapes.h"

namespace {

// Line numbers matter: the table below names them.
const std::string kGood = R"({
  "version": 2,
  "properties": {"TotalTime": 40, "TotalCatches": 5, "WinningCatches": 3, "AwardedCash": 100},
  "ground": {"center": [0, 0], "size": [30, 30]},
  "walls": [{"center": [0, 14.5], "size": [30, 2, 1]}],
  "agents": [{"position": [-10, 10]}, {"position": [10, 10]}],
  "targets": [[-10, -10], [10, -10]],
  "bigEnemy": {"position": [0, 12]},
  "player": {"position": [0, -12]},
  "autoPlayer": {"position": [2, -12]},
  "pickups": [
    {"kind": "gold", "position": [-5, 0]},
    {"kind": "time", "position": [5, 0], "seconds": 8},
    {"kind": "speed", "position": [0, 5]}
  ],
  "teleports": [{"pads": [[-12, 0], [12, 0]]}],
  "swimZones": [{"center": [-8, -6], "size": [4, 3]}],
  "stains": [{"center": [8, -6], "size": [3, 3], "colour": [0.6, 0.2, 0.8]}],
  "footprints": {"trails": 4},
  "doors": [
    {"closed": [0, 8], "open": [3, 8], "size": [3, 2.5, 0.3],
     "opener": {"center": [0, 8], "size": [4, 5]}}
  ],
  "walkThroughs": [{"center": [-4, 10], "size": [2, 2], "marker": [-4, 12]}],
  "confiner": {"position": [5, 10]},
  "spikeTraps": [{"center": [-12, -4], "size": [2, 2]}],
  "vehicle": {"position": [12, -4], "yaw": 90},
  "swingingObstacles": [{"z": 6, "size": [2, 1.2, 1], "strength": 6}],
  "gridWalls": {"width": 4, "height": 4},
  "groundColours": [[0.4, 0.7, 0.3], [0.5, 0.6, 0.3, 0.5]],
  "wallColours": [[0.9, 0.9, 0.8]]
}
)";

// The good file with one piece of text replaced.
std::string with(const std::string& from, const std::string& to) { return level_text::replaced(kGood, from, to); }

using level_text::BrokenLevel;

// GoogleTest allows one fixture class per suite name in a program, so this name must differ from
// that of any other table linked into the same tests.
class BrokenLevelObject : public ::testing::TestWithParam<BrokenLevel> {};

// Hands over one row at a time, so a failure points to a single broken entry and the remaining
// rows still run.
TEST_P(BrokenLevelObject, IsRefusedWithFileLineAndProblem) { level_text::expectRefused(GetParam(), "Level8.json"); }

const BrokenLevel kBroken[] = {
    // The version.
    {"level objects in a version 1 file", with("\"version\": 2", "\"version\": 1"), "line 11, column 14",
     "pickups: level objects need version 2 of the level format (this file is version 1)"},
    {"unknown top-level field", with("\"confiner\"", "\"confiners\""), "line 25, column 3",
     "unknown field \"confiners\""},
    // Pickups.
    {"unknown pickup kind", with("\"kind\": \"speed\"", "\"kind\": \"coin\""), "line 14, column 14",
     "pickups[2].kind: unknown kind \"coin\" (kinds: gold, time, speed)"},
    {"pickup kind as a number", with("\"kind\": \"speed\"", "\"kind\": 3"), "line 14",
     "pickups[2].kind: expected the text \"gold\", \"time\" or \"speed\", found the number 3"},
    {"seconds on a gold pickup", with("\"kind\": \"gold\", \"position\": [-5, 0]",
                                      "\"kind\": \"gold\", \"position\": [-5, 0], \"seconds\": 2"),
     "line 12", "pickups[0].seconds: only a time pickup adds seconds"},
    {"time pickup of no seconds", with("\"seconds\": 8", "\"seconds\": 0"), "line 13, column 53",
     "pickups[1].seconds: must be 1 or more, not 0"},
    {"pickup outside the ground", with("[-5, 0]", "[-5, 20]"), "line 12, column 34",
     "pickups[0].position: (-5, 20) is outside the ground"},
    {"pickup inside a wall", with("[-5, 0]", "[-5, 14.4]"), "line 12", "pickups[0].position: (-5, 14.4) is inside walls[0]"},
    {"pickup on the player's start", with("[-5, 0]", "[0.5, -11.5]"), "line 12",
     "the pickup at (0.5, -11.5) lies within 1.6 of the start of player (0, -12)"},
    {"pickup without a place", with("{\"kind\": \"gold\", \"position\": [-5, 0]}", "{\"kind\": \"gold\"}"), "line 12",
     "pickups[0]: missing field \"position\""},
    // Teleport pads.
    {"three pads", with("[[-12, 0], [12, 0]]", "[[-12, 0], [12, 0], [0, 0]]"), "line 16, column 26",
     "teleports[0].pads: expected two pads [[x, z], [x, z]], found an array of 3"},
    {"pads on top of each other", with("[[-12, 0], [12, 0]]", "[[-12, 0], [-11, 0.5]]"), "line 16",
     "teleports[0].pads[1]: the pad (x -11.8 to -10.2, z -0.3 to 1.3) overlaps teleports[0].pads[0]"},
    {"pad in a pool", with("[[-12, 0], [12, 0]]", "[[-8, -6], [12, 0]]"), "line 16, column 27",
     "teleports[0].pads[0]: the pad (x -8.8 to -7.2, z -6.8 to -5.2) lies in or within 1 of the swim zone swimZones[0] "
     "(x -10 to -6, z -7.5 to -4.5): a seeker teleported out of the water would go on swimming"},
    {"pad over a pool's edge", with("[[-12, 0], [12, 0]]", "[[-12, 0], [-5.5, -6]]"), "line 16, column 37",
     "teleports[0].pads[1]: the pad (x -6.3 to -4.7, z -6.8 to -5.2) lies in or within 1 of the swim zone swimZones[0]"},
    {"pad a step beside a pool", with("[[-12, 0], [12, 0]]", "[[-8, -3], [12, 0]]"), "line 16",
     "teleports[0].pads[0]: the pad (x -8.8 to -7.2, z -3.8 to -2.2) lies in or within 1 of the swim zone swimZones[0]"},
    {"pad on the AI seeker's start", with("[[-12, 0], [12, 0]]", "[[-12, 0], [3, -12]]"), "line 16",
     "teleports[0].pads[1]: the pad at (3, -12) lies within 1.6 of the start of autoPlayer"},
    // Zones.
    {"swim zone beyond the ground", with("{\"center\": [-8, -6], \"size\": [4, 3]}",
                                         "{\"center\": [-14, -6], \"size\": [4, 3]}"),
     "line 17, column 17", "swimZones[0]: the swim zone (x -16 to -12, z -7.5 to -4.5) reaches beyond the ground"},
    {"swim zone of no depth", with("[4, 3]", "[4, 0]"), "line 17", "swimZones[0].size[1]: must be above 0, not 0"},
    {"stain colour beyond 1", with("[0.6, 0.2, 0.8]", "[0.6, 1.5, 0.8]"), "line 18, column 66",
     "stains[0].colour[1]: colour channels lie from 0 to 1, not 1.5"},
    {"stain colour of two numbers", with("[0.6, 0.2, 0.8]", "[0.6, 0.2]"), "line 18",
     "stains[0].colour: expected three or four numbers [red, green, blue] or [red, green, blue, alpha]"},
    {"stain without a colour", with(", \"colour\": [0.6, 0.2, 0.8]", ""), "line 18",
     "stains[0]: missing field \"colour\""},
    {"stains without footprint pools", with("  \"footprints\": {\"trails\": 4},\n", ""), "line 18, column 13",
     "stains: stains leave footprints, so the level needs its footprint pools"},
    {"footprint pools without stains",
     with("  \"stains\": [{\"center\": [8, -6], \"size\": [3, 3], \"colour\": [0.6, 0.2, 0.8]}],\n", ""),
     "line 18, column 17", "footprints: this level has no stain to leave footprints"},
    {"no trails", with("\"trails\": 4", "\"trails\": 0"), "line 19", "footprints.trails: must be 1 or more, not 0"},
    {"more trails than walkers", with("\"trails\": 4", "\"trails\": 6"), "line 19",
     "footprints.trails: more trails than the 5 characters that can leave them"},
    {"spike trap with a stray field", with("\"size\": [2, 2]}", "\"size\": [2, 2], \"tilt\": 30}"), "line 26, column 56",
     "spikeTraps[0]: unknown field \"tilt\""},
    {"walk-through marker off the ground", with("\"marker\": [-4, 12]", "\"marker\": [-4, 16]"), "line 24",
     "walkThroughs[0].marker: (-4, 16) is outside the ground"},
    // Doors.
    {"closed door on a target", with("\"closed\": [0, 8]", "\"closed\": [10, -10]"), "line 21, column 16",
     "doors[0].closed: the closed door (x 8.5 to 11.5, z -10.15 to -9.85) covers targets[1] at (10, -10)"},
    {"open door beyond the ground", with("\"open\": [3, 8]", "\"open\": [14, 8]"), "line 21",
     "doors[0].open: the open door (x 12.5 to 15.5, z 7.85 to 8.15) reaches beyond the ground"},
    {"door without an opener", with(",\n     \"opener\": {\"center\": [0, 8], \"size\": [4, 5]}", ""), "line 21",
     "doors[0]: missing field \"opener\""},
    {"opener beyond the ground", with("{\"center\": [0, 8], \"size\": [4, 5]}", "{\"center\": [0, 14], \"size\": [4, 5]}"),
     "line 22, column 16", "doors[0].opener: the opener (x -2 to 2, z 11.5 to 16.5) reaches beyond the ground"},
    {"flat door", with("[3, 2.5, 0.3]", "[3, 0, 0.3]"), "line 21",
     "doors[0].size: every side of a door must be above 0"},
    // The confiner.
    {"confiner without a big enemy", with("  \"bigEnemy\": {\"position\": [0, 12]},\n", ""), "line 24, column 15",
     "confiner: the confiner traps the big enemy, and this level has none (add a \"bigEnemy\")"},
    {"confiner on the big enemy's start", with("\"position\": [5, 10]", "\"position\": [0.5, 11]"), "line 25",
     "the confiner at (0.5, 11) lies within 1.6 of the start of bigEnemy"},
    // The vehicle.
    {"vehicle on the spike trap", with("[12, -4], \"yaw\": 90", "[-12, -3], \"yaw\": 0"), "line 27, column 14",
     "vehicle: the vehicle (x -13 to -11, z -4.8 to -1.2) stands on spikeTraps[0]"},
    {"vehicle in a wall", with("[12, -4], \"yaw\": 90", "[8, 13.5], \"yaw\": 90"), "line 27",
     "vehicle: the vehicle (x 6.2 to 9.8, z 12.5 to 14.5) stands in walls[0]"},
    {"vehicle on a target", with("[12, -4], \"yaw\": 90", "[10, -10], \"yaw\": 90"), "line 27",
     "vehicle: the vehicle (x 8.2 to 11.8, z -11 to -9) covers targets[1] at (10, -10)"},
    {"vehicle in a door's way", with("[12, -4], \"yaw\": 90", "[-3, 6.5], \"yaw\": 90"), "line 27",
     "vehicle: the vehicle (x -4.8 to -1.2, z 5.5 to 7.5) stands on doors[0].opener"},
    // Swinging obstacles.
    {"swing through the vehicle", with("\"z\": 6, \"size\": [2, 1.2, 1], \"strength\": 6", "\"z\": -4, \"size\": [2, 1.2, 1], \"strength\": 10"),
     "line 28, column 25", "swingingObstacles[0]: its swing (x -11 to 11, z -4.5 to -3.5) crosses vehicle"},
    {"swing over the player's start", with("\"z\": 6,", "\"z\": -12,"), "line 28",
     "its swing (x -7 to 7, z -12.5 to -11.5) passes over the start of player"},
    {"swing that never moves", with("\"strength\": 6}", "\"strength\": 6, \"speed\": 0}"), "line 28",
     "swingingObstacles[0].speed: must be above 0, not 0"},
    {"swing beyond the ground", with("\"strength\": 6}", "\"strength\": 16}"), "line 28",
     "its swing (x -17 to 17, z 5.5 to 6.5) reaches beyond the ground"},
    {"swing without its line", with("\"z\": 6, ", ""), "line 28", "swingingObstacles[0]: missing field \"z\""},
    // The generated wall block.
    {"wall block over a pickup", with("\"width\": 4", "\"width\": 10"), "line 29, column 16",
     "gridWalls: the wall block (x -6 to 6, z -3 to 3) crosses pickups[0]"},
    {"wall block of negative width", with("\"width\": 4", "\"width\": -2"), "line 29",
     "gridWalls.width: must be 0 or more, not -2"},
    {"wall block across the door", with("\"height\": 4", "\"height\": 14"), "line 29",
     "gridWalls: the wall block (x -3 to 3, z -8 to 8) crosses"},
    // Dressing.
    {"no ground colour", with("[[0.4, 0.7, 0.3], [0.5, 0.6, 0.3, 0.5]]", "[]"), "line 30, column 20",
     "groundColours: needs at least one colour"},
    {"wall colour as a text", with("[[0.9, 0.9, 0.8]]", "[\"white\"]"), "line 31, column 19",
     "wallColours[0]: expected three or four numbers"},
    {"negative alpha", with("0.3, 0.5]]", "0.3, -0.5]]"), "line 30", "groundColours[1][3]: colour channels lie from 0 to 1"},
    {"field twice in an entry", with("\"trails\": 4}", "\"trails\": 4, \"trails\": 3}"), "line 19",
     "footprints: field \"trails\" appears twice"},
};

// Must come with the table above it in view, since the suite runs only the rows handed over here.
// The prefix Table may be used again elsewhere as long as the suite name after it differs.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevelObject, ::testing::ValuesIn(kBroken));

// This also shows that kGood passes all the placement rules. Every row in the table starts from
// it, so if the good file itself were refused, the rows would no longer test the one thing each of
// them changes.
TEST(LevelObjectsFile, GoodFileReadsBackEveryObject) {
    const LevelLoad load = parseLevel(kGood, "Level8.json");
    ASSERT_TRUE(load.level.has_value()) << load.error;
    const LevelData& l = *load.level;
    // The objects below are accepted only from version 2 on; the same lists in a version 1 file
    // are refused.
    EXPECT_EQ(l.version, 2);
    ASSERT_EQ(l.pickups.size(), 3u);
    EXPECT_EQ(l.pickups[0].kind, PickupKind::Gold);
    EXPECT_EQ(l.pickups[1].kind, PickupKind::Time);
    // Only a time pickup may carry seconds; on a gold one the field is an error.
    EXPECT_EQ(l.pickups[1].seconds, 8);
    EXPECT_EQ(l.pickups[2].kind, PickupKind::Speed);
    EXPECT_EQ(l.pickups[2].position, glm::vec2(0, 5));
    ASSERT_EQ(l.teleports.size(), 1u);
    // The two pads become a pair, first and second, in the order of the file. With a reach of 0.8,
    // this one covers x -12.8 to -11.2, clear of the pool that starts at x -10.
    EXPECT_EQ(l.teleports[0].first, glm::vec2(-12, 0));
    EXPECT_EQ(l.teleports[0].second, glm::vec2(12, 0));
    ASSERT_EQ(l.swimZones.size(), 1u);
    // Sizes are full widths, not halves: around (-8, -6) the pool covers x -10 to -6 and z -7.5 to
    // -4.5.
    EXPECT_EQ(l.swimZones[0].size, glm::vec2(4, 3));
    ASSERT_EQ(l.stains.size(), 1u);
    EXPECT_EQ(l.stains[0].colour, glm::vec4(0.6f, 0.2f, 0.8f, 1.0f)) << "opaque when alpha is left out";
    // The footprints object has only its number of trails kept. It is tied to the stains: a file
    // with either one but not the other is refused. Up to 5 trails would be accepted here.
    EXPECT_EQ(l.footprintTrails, 4);
    ASSERT_EQ(l.doors.size(), 1u);
    // The door's outline is checked both closed and open. Open at (3, 8) and 3 wide, it covers x
    // 1.5 to 4.5.
    EXPECT_EQ(l.doors[0].open, glm::vec2(3, 8));
    // The opener covers x -2 to 2 and z 5.5 to 10.5, and the vehicle may not be parked on it.
    EXPECT_EQ(l.doors[0].opener.size, glm::vec2(4, 5));
    ASSERT_EQ(l.walkThroughs.size(), 1u);
    EXPECT_EQ(l.walkThroughs[0].marker, glm::vec2(-4, 12));
    ASSERT_TRUE(l.confiner.has_value());
    // Allowed only together with a big enemy and not within 1.6 of its start. From (5, 10) to (0,
    // 12) is about 5.4.
    EXPECT_EQ(*l.confiner, glm::vec2(5, 10));
    ASSERT_EQ(l.spikeTraps.size(), 1u);
    ASSERT_TRUE(l.vehicle.has_value());
    // The vehicle's outline is 2 x 3.6, and a yaw of 90 lays the long side along x. Around (12,
    // -4) it covers x 10.2 to 13.8 and z -5 to -3, clear of the pad at (12, 0).
    EXPECT_EQ(l.vehicle->yaw, 90.0f);
    ASSERT_EQ(l.swingingObstacles.size(), 1u);
    EXPECT_EQ(l.swingingObstacles[0].speed, 0.2f) << "the default swing";
    // Strength is how far the centre swings to each side. With half the width of 2 added, the
    // outline runs from x -7 to 7, and a strength of 16 would reach 17, past the ground's edge at
    // 15.
    EXPECT_EQ(l.swingingObstacles[0].strength, 6.0f);
    ASSERT_TRUE(l.gridWalls.has_value());
    // A 4 x 4 block covers -3 to 3 on both axes, which leaves the gold pickup at x -5 free. At
    // width 10 it reaches -6 and crosses it.
    EXPECT_EQ(l.gridWalls->width, 4);
    ASSERT_EQ(l.groundColours.size(), 2u);
    // The first ground colour has three channels and the second four; both forms may stand in one
    // list.
    EXPECT_EQ(l.groundColours[1].a, 0.5f);
    ASSERT_EQ(l.wallColours.size(), 1u);
}

TEST(LevelObjectsFile, DefaultsWhereTheFileSaysNothing) {
    // Leaves a time pickup without its seconds. The field is optional even for the one kind that
    // uses it.
    std::string text = with("[5, 0], \"seconds\": 8}", "[5, 0]}");
    // The 20 is the exact length of the text searched for, and the two must be changed together.
    // If kGood is edited so that the search finds nothing, replace throws for a position past the
    // end, so the test fails instead of passing on an unchanged text.
    text.replace(text.find(", \"marker\": [-4, 12]"), 20, "");
    // Cuts 23 characters, from the space before the field to its comma, so the fields on either
    // side stay correctly separated.
    text.replace(text.find(" \"size\": [3, 2.5, 0.3],"), 23, "");
    const LevelLoad load = parseLevel(text, "Level8.json");
    ASSERT_TRUE(load.level.has_value()) << load.error;
    EXPECT_EQ(load.level->pickups[1].seconds, kDefaultPickupSeconds);
    // Without a marker of its own, the walk-through takes the centre of its zone.
    EXPECT_EQ(load.level->walkThroughs[0].marker, glm::vec2(-4, 10)) << "the marker flashes in its zone";
    // Equal to the size just cut from the text, so this value can only come from the default.
    EXPECT_EQ(load.level->doors[0].size, glm::vec3(3.0f, 2.5f, 0.3f));
    EXPECT_EQ(load.level->doors[0].yaw, 0.0f);
}

// The outlines the checks rely on: a turned rectangle, touching edges, the generated block's cells.
TEST(LevelShapes, OutlinesContainOverlapAndSpanTheirCells) {
    // The second pair holds half sizes. At 90 degrees the half length 2 points along z and the
    // half width 0.5 along x.
    const GroundRect turned{{0, 0}, {2, 0.5f}, 90.0f};   // 4 x 1 turned to lie along z
    // 1.9 is within the 2 the rectangle now reaches along z, but well past the 0.5 it reaches
    // along x. Ignoring the turn would swap the two results.
    EXPECT_TRUE(turned.contains({0, 1.9f}));
    EXPECT_FALSE(turned.contains({1.9f, 0}));
    const GroundRect beside{{1.5f, 0}, {1, 1}, 0.0f};     // touches the turned one's side at x 0.5
    // The half widths 0.5 and 1 add up to 1.5, exactly the distance between the centres. Shared
    // edges do not count as an overlap, so objects may stand side by side.
    EXPECT_FALSE(turned.overlaps(beside));
    // Moved 0.1 closer, the two now share a strip 0.1 wide.
    EXPECT_TRUE(turned.overlaps(GroundRect{{1.4f, 0}, {1, 1}, 0.0f}));
    // The other square starts at x 1.8 - 0.5 = 1.3. The turned corner reaches past that, while an
    // unturned square would end at 1.
    EXPECT_TRUE(GroundRect({{0, 0}, {1, 1}, 45.0f}).overlaps(GroundRect{{1.8f, 0}, {0.5f, 0.5f}, 0.0f}))
        << "a diamond reaches 1.41 along x";
    // The upright boxes around both shapes do overlap, since 1.41 is more than the 1 where the
    // second starts. Along the diagonal, though, the diamond's side is 1 from the centre and the
    // nearest corner, (1, 1), is 1.41 away. Comparing along x and z alone would give the wrong
    // answer.
    EXPECT_FALSE(GroundRect({{0, 0}, {1, 1}, 45.0f}).overlaps(GroundRect{{1.5f, 1.5f}, {0.5f, 0.5f}, 0.0f}));

    struct Row {
        int width, height;
        glm::vec2 lo, hi;
    };
    // Cells are 2 wide. Their centres start at minus half the count and go up in steps of 2 while
    // they stay within plus half. For 5 that is -2.5, -0.5 and 1.5, as 3.5 would be past 2.5;
    // adding 1 on each side gives -3.5 to 2.5, so an odd block sits off centre. Even a count of 0
    // leaves one cell, which is why the table refuses only negative widths.
    const Row rows[] = {
        {10, 10, {-6, -6}, {6, 6}},       // cells -5 .. 5
        {1, 1, {-1.5f, -1.5f}, {0.5f, 0.5f}},   // one cell at -0.5
        {0, 0, {-1, -1}, {1, 1}},         // one cell at 0
        {5, 2, {-3.5f, -2}, {2.5f, 2}},   // cells -2.5, -0.5, 1.5 along x; -1, 1 along z
    };
    for (const Row& r : rows) {
        const GroundRect area = gridArea({r.width, r.height});
        // Exact comparison works here because every bound is a multiple of 0.5, which a float
        // holds without rounding.
        EXPECT_EQ(area.center - area.half, r.lo) << r.width << " x " << r.height;
        EXPECT_EQ(area.center + area.half, r.hi) << r.width << " x " << r.height;
    }
}

}  // namespace
