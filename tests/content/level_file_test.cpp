// Level files: a good file reads back exactly; every broken file is refused with one message
// naming the file, the line and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BrokenLevelText.h"
#include "content/JsonPositions.h"
#include "content/LevelFile.h"

namespace {

// Line numbers matter: the table below names them.
const std::string kGood = R"({
  "version": 1,
  "properties": {
    "TotalTime": 40, "TotalCatches": 5, "WinningCatches": 3, "AwardedCash": 100
  },
  "ground": {"center": [0, 0], "size": [30, 30]},
  "walls": [
    {"center": [0, 15], "size": [30, 2, 1]},
    {"center": [5, 5], "size": [2, 2, 6], "yaw": 45}
  ],
  "agents": [
    {"position": [1, 1]},
    {"position": [-4, 2], "yaw": 90, "speed": 3}
  ],
  "targets": [[10, 10], [-10, -10]],
  "bigEnemy": {"position": [0, -12]},
  "player": {"position": [0, -10], "yaw": 0},
  "autoPlayer": {"position": [2, -10]}
}
)";

// The good file with one piece of text replaced.
std::string with(const std::string& from, const std::string& to) { return level_text::replaced(kGood, from, to); }
// The good file with an "idea" of this JSON value on line 3.
std::string withIdea(const std::string& value) {
    return with("  \"version\": 1,\n", "  \"version\": 1,\n  \"idea\": " + value + ",\n");
}

// The good file with a seeker's detection shape (`fields` inside its braces) added at its end.
std::string withShape(const std::string& which, const std::string& fields) {
    return with("\"autoPlayer\": {\"position\": [2, -10]}\n",
                "\"autoPlayer\": {\"position\": [2, -10]},\n  \"" + which + "\": {" + fields + "}\n");
}

using level_text::BrokenLevel;

// Parameterised fixture without state of its own: a table row is the whole input of one test run,
// so a new broken file needs a new row and no new test body.
class BrokenLevelFile : public ::testing::TestWithParam<BrokenLevel> {};

// "Level7.json" is just the name the message has to carry. The text comes from the row, and no
// such file is needed on disk.
TEST_P(BrokenLevelFile, IsRefusedWithFileLineAndProblem) { level_text::expectRefused(GetParam(), "Level7.json"); }

const BrokenLevel kBroken[] = {
    {"missing field", with("\"WinningCatches\": 3, ", ""), "line 3, column 17",
     "properties: missing field \"WinningCatches\""},
    {"missing top-level field", with("  \"player\": {\"position\": [0, -10], \"yaw\": 0},\n", ""), "line 1",
     "missing field \"player\""},
    {"text for a number", with("\"TotalTime\": 40", "\"TotalTime\": \"40\""), "line 4, column 18",
     "properties.TotalTime: expected a whole number, found the text \"40\""},
    {"fraction for a whole number", with("\"TotalCatches\": 5", "\"TotalCatches\": 5.5"), "line 4",
     "properties.TotalCatches: expected a whole number, found the number 5.5"},
    {"object for a list", with("\"bigEnemy\": {\"position\": [0, -12]}", "\"bigEnemy\": [0, -12]"), "line 16",
     "bigEnemy: expected an object, found an array"},
    {"three numbers for a point", with("[-4, 2]", "[-4, 2, 0]"), "line 13", "agents[1].position: expected two numbers"},
    {"text inside a point", with("[-10, -10]", "[-10, \"x\"]"), "line 15", "targets[1][1]: expected a number"},
    {"not an object at all", "[1, 2]", "line 1, column 1", "expected an object, found an array"},
    {"unknown field", with("{\"position\": [1, 1]}", "{\"position\": [1, 1], \"colour\": 3}"), "line 12, column 26",
     "agents[0]: unknown field \"colour\""},
    {"unknown top-level field", with("  \"version\": 1,\n", "  \"version\": 1,\n  \"music\": \"x\",\n"), "line 3",
     "unknown field \"music\""},
    {"theme not known", with("  \"version\": 1,\n", "  \"version\": 1,\n  \"theme\": \"moon\",\n"), "line 3, column 12",
     "theme: expected one of \"park\", \"beach\" or \"warehouse\", not \"moon\""},
    {"theme not a name", with("  \"version\": 1,\n", "  \"version\": 1,\n  \"theme\": 2,\n"), "line 3, column 12",
     "theme: expected one of \"park\", \"beach\" or \"warehouse\", not 2"},
    {"idea not text", withIdea("3"), "line 3, column 11",
     "idea: expected a line of text, not 3"},
    {"idea of blanks", withIdea("\"   \""), "line 3, column 11",
     "idea: an idea says something: it is empty"},
    {"idea on two lines", withIdea("\"rooms\\nand doors\""),
     "line 3, column 11", "idea: an idea is one line of plain letters"},
    {"idea beyond plain letters", withIdea("\"caf\u00e9\""),
     "line 3, column 11", "idea: an idea is one line of plain letters"},
    {"idea too long for a phone", withIdea("\"" + std::string(37, 'a') + "\""),
     "line 3, column 11", "idea: an idea of 37 characters is longer than the 36 that fit"},
    {"field twice", with("\"yaw\": 0}", "\"yaw\": 0, \"yaw\": 5}"), "line 17",
     "player: field \"yaw\" appears twice"},
    {"no target point", with("[[10, 10], [-10, -10]]", "[]"), "line 15, column 14",
     "at least one target point"},
    {"no crowd", with("[\n    {\"position\": [1, 1]},\n    {\"position\": [-4, 2], \"yaw\": 90, \"speed\": 3}\n  ]", "[]"),
     "line 11, column 13", "agents: a level needs at least one crowd member"},
    {"crowd above the limit",
     with("{\"position\": [1, 1]},", [] {
         std::string many;
         for (int i = 0; i < 10000; ++i) many += "{\"position\": [1, 1]}, ";
         return many;
     }()),
     "line 11, column 13", "agents: a crowd of 10001 is more than the 10000 agents a level may hold"},
    {"theme of a megabyte", with("  \"version\": 1,\n", "  \"version\": 1,\n  \"theme\": \"" + std::string(1 << 20, 'x') + "\",\n"),
     "line 3, column 12", "theme: expected one of \"park\", \"beach\" or \"warehouse\", not \"xxxxxxxx"},
    {"crowd member outside the ground", with("[-4, 2]", "[-40, 2]"), "line 13, column 18",
     "agents[1].position: (-40, 2) is outside the ground (x -15 to 15, z -15 to 15)"},
    {"target point outside the ground", with("[-10, -10]", "[-10, -16]"), "line 15, column 25",
     "targets[1]: (-10, -16) is outside the ground"},
    {"start outside the ground", with("\"position\": [2, -10]", "\"position\": [2, -30]"), "line 18",
     "autoPlayer.position: (2, -30) is outside the ground"},
    {"crowd member inside a turned wall", with("[1, 1]", "[5.5, 6.5]"), "line 12",
     "agents[0].position: (5.5, 6.5) is inside walls[1]"},
    {"wall of zero height", with("[2, 2, 6]", "[2, 0, 6]"), "line 9, column 32",
     "walls[1].size: every side of a wall must be above 0"},
    {"wall of negative width", with("[30, 2, 1]", "[-30, 2, 1]"), "line 8", "walls[0].size: every side"},
    {"ground of no size", with("\"size\": [30, 30]", "\"size\": [30, 0]"), "line 6",
     "ground.size[1]: must be above 0"},
    {"agent that cannot walk", with("\"speed\": 3", "\"speed\": 0"), "line 13",
     "agents[1].speed: must be above 0"},
    {"negative cash", with("\"AwardedCash\": 100", "\"AwardedCash\": -1"), "line 4",
     "properties.AwardedCash: must be 0 or more"},
    {"countdown of nothing", with("\"TotalTime\": 40", "\"TotalTime\": 0"), "line 4",
     "properties.TotalTime: must be 1 or more"},
    {"number too large", with("\"TotalTime\": 40", "\"TotalTime\": 40000000000"), "line 4", "too large"},
    {"a version not yet made", with("\"version\": 1", "\"version\": 3"), "line 2, column 14",
     "reads level files of version 1 or 2, not 3"},
    {"no version before the first", with("\"version\": 1", "\"version\": 0"), "line 2, column 14",
     "reads level files of version 1 or 2, not 0"},
    {"missing comma", with("\"version\": 1,", "\"version\": 1"), "line 3", "JSON syntax error"},
    {"comma before a closing bracket", with("\"speed\": 3}", "\"speed\": 3},"), "line 14, column 3",
     "JSON syntax error"},
    {"unclosed file", kGood.substr(0, kGood.rfind('}')), "line 19", "JSON syntax error"},
    {"empty file", "", "line 1, column 1", "JSON syntax error"},
    {"comment", with("  \"version\": 1,\n", "  // the first format\n  \"version\": 1,\n"), "line 2, column 3",
     "JSON syntax error"},
    {"number beyond a double's range", with("\"TotalTime\": 40", "\"TotalTime\": 1e309"), "line 4, column 18",
     "properties.TotalTime: the number 1e309 is too large"},
    {"negative number beyond a double's range", with("[-10, -10]", "[-10, -1e999]"), "line 15, column 31",
     "targets[1][1]: the number -1e999 is too large"},
    {"overflow under an unknown field", with("  \"version\": 1,\n", "  \"version\": 1,\n  \"x\": [1e400],\n"),
     "line 3, column 9", "x[0]: the number 1e400 is too large"},
    {"content after a NUL byte", kGood + std::string("\0{\"more\": 1}", 13), "line 20, column 1", "a NUL byte"},
    {"NUL byte inside the text", with("\"version\": 1", std::string("\"version\": 1\0", 13)), "line 2, column 15",
     "a NUL byte"},
    {"ground navigation cannot be built on", with("\"size\": [30, 30]", "\"size\": [825, 825]"), "line 6, column 40",
     "ground.size: a ground of 825 x 825 is 17015625 cells of the navigation grid, more than the 16777216 it can "
     "be built on (a square ground of about 819 at most)"},
    {"long narrow ground navigation cannot be built on", with("\"size\": [30, 30]", "\"size\": [30, 30000]"),
     "line 6, column 45", "ground.size[1]: must be at most 10000, not 30000"},
    {"ground far off", with("\"center\": [0, 0]", "\"center\": [0, 10001]"), "line 6, column 28",
     "ground.center[1]: 10001 lies beyond the world's edge (coordinates run from -10000 to 10000)"},
    {"wall centred far off", with("{\"center\": [0, 15]", "{\"center\": [1e29, 15]"), "line 8, column 17",
     "walls[0].center[0]: 1e+29 lies beyond the world's edge"},
    {"wall taller than the world", with("[30, 2, 1]", "[30, 20000, 1]"), "line 8, column 33",
     "walls[0].size: every side of a wall must be at most 10000, not [30,20000,1]"},
    {"seeker's reach too short to catch", withShape("aiSeekerDetection", R"("reach": 0.2, "gazeLength": 2, "gazeHalfAngle": 30)"),
     "line 19", "aiSeekerDetection.reach: must lie between 0.5 and 3"},
    {"seeker's gaze too long", withShape("aiSeekerDetection", R"("reach": 1, "gazeLength": 9, "gazeHalfAngle": 30)"),
     "line 19", "aiSeekerDetection.gazeLength: must lie between 0 and 8"},
    {"seeker's gaze wider than a right angle either side",
     withShape("bigEnemyDetection", R"("reach": 1, "gazeLength": 2, "gazeHalfAngle": 95)"), "line 19",
     "bigEnemyDetection.gazeHalfAngle: must lie between 0 and 60"},
    {"seeker's shape missing a field", withShape("aiSeekerDetection", R"("reach": 1, "gazeLength": 2)"), "line 19",
     "aiSeekerDetection: missing field \"gazeHalfAngle\""},
    {"big enemy's shape on a level without one",
     level_text::replaced(withShape("bigEnemyDetection", R"("reach": 1, "gazeLength": 2, "gazeHalfAngle": 30)"),
                          "  \"bigEnemy\": {\"position\": [0, -12]},\n", ""),
     "line 18", "bigEnemyDetection: a level without a big enemy gives it no detection"},
};

// Without this line the TEST_P body has no rows to run on. No name generator is given, so tests
// are named by their index in kBroken, and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevelFile, ::testing::ValuesIn(kBroken));

// What a file says about itself comes back as a short excerpt: a message stays one short line
// however long the key, the text or the unfinished string it quotes.
TEST(LevelFile, QuotedInputIsCutToAnExcerpt) {
    // Far longer than the 400 bytes allowed for a message below, so quoting the key whole would
    // fail the size check by a wide margin.
    const std::string longKey(100'000, 'k');
    // `what` labels a failure, `text` is the level to parse, and `says` is a part the message must
    // contain, not the whole message.
    struct Row {
        const char* what;
        std::string text;
        std::string says;
    };
    // An excerpt is the first 40 characters followed by "...". The pickup row raises the version
    // to 2 and then replaces the final brace at an offset taken from kGood; that offset still fits
    // because "1" and "2" have the same length. The last row checks that a line break in a key is
    // shown as the two characters \n, which keeps the message on one line.
    const Row rows[] = {
        {"unknown field", with("{\"position\": [1, 1]}", "{\"position\": [1, 1], \"" + longKey + "\": 3}"),
         "agents[0]: unknown field \"" + std::string(40, 'k') + "...\" (known fields: position, yaw, speed)"},
        {"field twice", with("\"yaw\": 0}", "\"" + longKey + "\": 0, \"" + longKey + "\": 5}"),
         "player: field \"" + std::string(40, 'k') + "...\" appears twice"},
        {"unfinished string", with("\"version\": 1", "\"version\": \"" + longKey), "JSON syntax error"},
        {"unknown pickup kind", with("\"version\": 1", "\"version\": 2").replace(kGood.rfind('}'), 1,
                                    ", \"pickups\": [{\"kind\": \"" + longKey + "\", \"position\": [5, -5]}]}"),
         "pickups[0].kind: unknown kind \"" + std::string(40, 'k') + "...\""},
        {"key with a line break", with("{\"position\": [1, 1]}", "{\"position\": [1, 1], \"a\\nb\": 3}"),
         "unknown field \"a\\nb\""},
    };
    // Three properties are checked per row: the expected words are there, the size stays below 400
    // bytes, and there is no raw newline. Failure output is cut to 300 characters so that a
    // regression does not print a 100,000-character key.
    for (const Row& row : rows) {
        const LevelLoad load = parseLevel(row.text, "Level7.json");
        ASSERT_FALSE(load.level.has_value()) << row.what;
        EXPECT_NE(load.error.find(row.says), std::string::npos) << row.what << ": " << load.error.substr(0, 300);
        EXPECT_LT(load.error.size(), 400u) << row.what;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << row.what;
    }
}

// The inserted "padding" is also an unknown field. Since the message must equal the size complaint
// exactly, the test fails if the fields are judged before the length. There is no line or column
// in this message, because it concerns the file as a whole.
TEST(LevelFile, ATextOver4MBIsRefusedAtOnce) {
    std::string text = kGood;
    // The last closing brace in kGood is the one that ends the document, so the field lands at top
    // level. The 4 * 1024 * 1024 spaces alone fill the limit of 4 MB, and the rest of the level
    // takes the text over it.
    text.insert(text.rfind('}'), ", \"padding\": \"" + std::string(4 * 1024 * 1024, ' ') + "\"");
    const LevelLoad load = parseLevel(text, "Level7.json");
    ASSERT_FALSE(load.level.has_value());
    EXPECT_EQ(load.error, "Level7.json: the file is " + std::to_string(text.size()) +
                              " bytes long, more than the 4 MB this game reads");
}

// A long key over many members, or over a deep nesting, once held memory for every member times
// the key (gigabytes for this file of about a megabyte); now memory follows the file's size.
TEST(LevelFile, LongKeysAndArraysAreReadInMemoryLinearInTheFile) {
    // The key is repeated once above the many members and 20 times in the nested part, which comes
    // to about 1.3 MB of text in all.
    const std::string key(50'000, 'k');
    std::string members;
    // Builds members such as "7":[0,[0]] until they fill 250,000 characters, which takes about
    // 16,000 of them. With four values in a member, keeping the full path of each value would
    // store the 50,000-character key some 64,000 times, over 3 GB.
    for (int i = 0; members.size() < 250'000; ++i) members += (i ? ",\"" : "\"") + std::to_string(i) + "\":[0,[0]]";
    std::string deep = "0";
    // Wraps the value from the inside out, so after 20 rounds the path to the inner 0 is about a
    // million characters long.
    for (int i = 0; i < 20; ++i) deep = "{\"" + key + "\":" + deep + "}";
    const std::string text = with("  \"version\": 1,\n", "  \"version\": 1,\n  \"" + key + "\": {" + members + "},\n  \"deep\": " + deep + ",\n");
    // Guards the test itself: a text over the limit would be refused for its size, and the scan of
    // long keys would go untested.
    ASSERT_LT(text.size(), 4u * 1024 * 1024);
    const LevelLoad load = parseLevel(text, "Level7.json");
    ASSERT_FALSE(load.level.has_value());
    EXPECT_NE(load.error.find("Level7.json, line 4, column 3: unknown field \"deep\""), std::string::npos) << load.error.substr(0, 300);

    const JsonPositions where = JsonPositions::scan(text);
    const TextPos p = where.value("/" + key + "/7/1/0");
    EXPECT_EQ(p.line, 3);
    EXPECT_GT(p.column, 50'000);
}

// Trailing spaces are legal after a JSON document, so size is the sole reason to refuse this file.
// Unlike parseLevel, which is handed a name, loadLevelFile puts the full path in front of the
// message.
TEST(LevelFile, AFileOver4MBOnDiskIsRefusedBeforeItIsRead) {
    const auto path = std::filesystem::temp_directory_path() / "quorbel_level_too_long.json";
    {
        // Binary mode keeps newlines as single bytes on Windows too, otherwise the size in the
        // expected message would be off. The surrounding braces close the stream, and so flush it,
        // before the file is loaded.
        std::ofstream out(path, std::ios::binary);
        out << kGood;
        out << std::string(5 * 1024 * 1024, ' ');
    }
    const LevelLoad load = loadLevelFile(path);
    EXPECT_EQ(load.error, path.string() + ": the file is " + std::to_string(kGood.size() + 5 * 1024 * 1024) +
                              " bytes long, more than the 4 MB this game reads");
    // Reached even when the comparison above fails, since EXPECT_EQ does not leave the test the
    // way an ASSERT would.
    std::filesystem::remove(path);
}

// Covers the values given in kGood and the defaults for those left out. Exact comparison of floats
// is fine here, as small whole numbers have an exact float form.
TEST(LevelFile, GoodFileReadsBackEveryValue) {
    const LevelLoad load = parseLevel(kGood, "Level7.json");
    ASSERT_TRUE(load.level.has_value()) << load.error;
    const LevelData& l = *load.level;
    EXPECT_EQ(l.properties.TotalTime, 40);
    EXPECT_EQ(l.properties.TotalCatches, 5);
    EXPECT_EQ(l.properties.WinningCatches, 3);
    EXPECT_EQ(l.properties.AwardedCash, 100);
    // The corners follow from centre and size: 0 - 30 / 2 = -15 and 0 + 30 / 2 = 15 on both axes.
    EXPECT_EQ(l.groundMin(), glm::vec2(-15, -15));
    EXPECT_EQ(l.groundMax(), glm::vec2(15, 15));
    ASSERT_EQ(l.walls.size(), 2u);
    EXPECT_EQ(l.walls[1].center, glm::vec2(5, 5));
    EXPECT_EQ(l.walls[1].size, glm::vec3(2, 2, 6));
    EXPECT_EQ(l.walls[1].yaw, 45.0f);
    // The first wall gives no "yaw", so it stands unturned instead of being refused for a missing
    // field.
    EXPECT_EQ(l.walls[0].yaw, 0.0f);
    // kGood has no "obstacles" at all; leaving them out yields an empty list, not an error.
    EXPECT_TRUE(l.obstacles.empty());
    ASSERT_EQ(l.agents.size(), 2u);
    // The first agent gives a position alone, so speed and yaw come from the defaults. The second
    // gives both, which shows that the defaults do not overwrite the file.
    EXPECT_EQ(l.agents[0].speed, kDefaultAgentSpeed);
    EXPECT_EQ(l.agents[0].place.yaw, 0.0f);
    EXPECT_EQ(l.agents[1].place.position, glm::vec2(-4, 2));
    EXPECT_EQ(l.agents[1].place.yaw, 90.0f);
    EXPECT_EQ(l.agents[1].speed, 3.0f);
    ASSERT_EQ(l.targets.size(), 2u);
    EXPECT_EQ(l.targets[1], glm::vec2(-10, -10));
    ASSERT_TRUE(l.bigEnemy.has_value());
    EXPECT_EQ(l.bigEnemy->position, glm::vec2(0, -12));
    EXPECT_EQ(l.player.position, glm::vec2(0, -10));
    EXPECT_EQ(l.autoPlayer.position, glm::vec2(2, -10));
}

// An absent shape stays an empty optional, so code using the level can tell "not given" from a
// shape that happens to hold some default numbers.
TEST(LevelFile, SeekersDetectionShapesAreTheLevelsOwnWhenItGivesThem) {
    const LevelLoad plain = parseLevel(kGood, "Level7.json");
    ASSERT_TRUE(plain.level.has_value()) << plain.error;
    EXPECT_FALSE(plain.level->aiSeekerDetection.has_value());
    EXPECT_FALSE(plain.level->bigEnemyDetection.has_value());
    const LevelLoad shaped =
        parseLevel(withShape("bigEnemyDetection", R"("reach": 1.25, "gazeLength": 2.5, "gazeHalfAngle": 35)"), "Level7.json");
    ASSERT_TRUE(shaped.level.has_value()) << shaped.error;
    ASSERT_TRUE(shaped.level->bigEnemyDetection.has_value());
    // 1.25, 2.5 and 35 lie within the accepted ranges and are exact as floats, so equality holds.
    // The file's "gazeLength" and "gazeHalfAngle" arrive as `length` and `halfAngle`.
    EXPECT_EQ(shaped.level->bigEnemyDetection->reach, 1.25f);
    EXPECT_EQ(shaped.level->bigEnemyDetection->length, 2.5f);
    EXPECT_EQ(shaped.level->bigEnemyDetection->halfAngle, 35.0f);
    // The two seekers are independent: a shape for the big enemy does not carry over to the other
    // one.
    EXPECT_FALSE(shaped.level->aiSeekerDetection.has_value());
}

TEST(LevelFile, ThemeIsTheParkUnlessTheFileNamesAnother) {
    const LevelLoad plain = parseLevel(with("  \"version\": 1,\n", "  \"version\": 1,\n"), "Level7.json");
    ASSERT_TRUE(plain.level.has_value()) << plain.error;
    EXPECT_EQ(plain.level->theme, LevelTheme::Park);
    for (const auto& [name, theme] : {std::pair{"beach", LevelTheme::Beach}, std::pair{"warehouse", LevelTheme::Warehouse}}) {
        // The std::string around the first piece is needed because `name` is a plain C string, and
        // two of those cannot be joined with +.
        const std::string text = with("  \"version\": 1,\n", std::string("  \"version\": 1,\n  \"theme\": \"") + name + "\",\n");
        const LevelLoad load = parseLevel(text, "Level7.json");
        ASSERT_TRUE(load.level.has_value()) << load.error;
        EXPECT_EQ(load.level->theme, theme) << name;
    }
}

TEST(LevelFile, IdeaIsReadAsWrittenAndMayBeLeftOut) {
    const LevelLoad plain = parseLevel(kGood, "Level7.json");
    ASSERT_TRUE(plain.level.has_value()) << plain.error;
    EXPECT_EQ(plain.level->idea, "");
    // The longest idea allowed must still be accepted. Together with the table row that refuses 37
    // characters, this pins the limit from both sides, so changing the limit means changing that
    // row as well.
    const std::string longest(kMaxLevelIdea, 'w');
    for (const std::string& idea : {std::string("Rooms joined by doors: listen, run!"), longest}) {
        const LevelLoad load = parseLevel(withIdea("\"" + idea + "\""), "Level7.json");
        ASSERT_TRUE(load.level.has_value()) << load.error;
        EXPECT_EQ(load.level->idea, idea);
    }
}

TEST(LevelFile, BigEnemyAndObstaclesAreOptional) {
    // Here the whole bigEnemy line goes, so the field is absent, not null or empty. Obstacles are
    // already absent from kGood.
    std::string text = with("  \"bigEnemy\": {\"position\": [0, -12]},\n", "");
    const LevelLoad load = parseLevel(text, "Level7.json");
    ASSERT_TRUE(load.level.has_value()) << load.error;
    EXPECT_FALSE(load.level->bigEnemy.has_value());

    // A point beside a turned wall's footprint, though inside its unturned one, is fine.
    text = with("[1, 1]", "[5.5, 7.5]");
    // The wall at (5, 5) is 2 wide and 6 deep, so the offset (0.5, 2.5) lies within its unturned
    // half sizes 1 and 3. Turned by 45 degrees, the offset measures about 1.41 across the wall,
    // beyond the half width 1. The table's (5.5, 6.5) measures about 0.71 across and 1.41 along,
    // hence inside. The second parse runs just when the check fails, to show its message.
    EXPECT_TRUE(parseLevel(text, "x.json").level.has_value()) << parseLevel(text, "x.json").error;
}

TEST(JsonPositions, FindsValuesAndKeysByPointerCountingCharacters) {
    // "é" is two bytes but one column.
    const JsonPositions where = JsonPositions::scan("{\"é\": 1, \"b\": 2,\n \"a/b\": [3, {\"c\": 4}]}");
    // `key` chooses which position is asked for: that of the field's name or that of its value.
    struct Row {
        std::string pointer;
        bool key;
        int line, column;
    };
    // Lines and columns count from 1. With "é" as one column the key "b" starts at column 10;
    // counted in bytes it would be 11. In a pointer "~1" stands for a slash inside a key, so
    // "/a~1b/0" is the first element under "a/b". The empty pointer means the whole document, and
    // an unknown pointer falls back to the document's start.
    const Row rows[] = {
        {"", false, 1, 1},      {"/b", true, 1, 10},       {"/b", false, 1, 15},
        {"/a~1b", true, 2, 2},  {"/a~1b/0", false, 2, 10}, {"/a~1b/1/c", false, 2, 19},
        {"/nothing", false, 1, 1},
    };
    for (const Row& r : rows) {
        const TextPos p = r.key ? where.key(r.pointer) : where.value(r.pointer);
        EXPECT_EQ(p.line, r.line) << r.pointer;
        EXPECT_EQ(p.column, r.column) << r.pointer;
    }
    // An empty string means that no object has the same key twice.
    EXPECT_EQ(where.duplicateKey(), "");
    EXPECT_EQ(JsonPositions::scan("{\"a\": {\"x\": 1, \"x\": 2}}").duplicateKey(), "/a/x");
    EXPECT_EQ(JsonPositions::scan("{\"a\": [1, [2], {\"~\": 1, \"\\u007e\": 2}]}").duplicateKey(), "/a/2/~0");
    // Offsets count bytes from 0, unlike columns: the two bytes of "é" both count, which puts the
    // value 4 at offset 36. Offset 19 is the opening quote of the key "a/b".
    EXPECT_EQ(where.pointerAt(36), "/a~1b/1/c");
    EXPECT_EQ(where.pointerAt(19), "") << "no value begins at a key";
}

// --- a folder of levels ---------------------------------------------------------------------

class LevelFolder : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so the tests of this fixture do not write
    // into each other's levels.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quorbel_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run can leave files behind, and a stale Level3.json would change what the
        // gap tests see. Clearing therefore comes before creating.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // GoogleTest calls this after a failed ASSERT in the test body too, so the folder goes away in
    // that case as well.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test calls loadLevelSet.
    void write(int n, const std::string& text) { std::ofstream(dir / levelFileName(n)) << text; }
    std::filesystem::path dir;
};

// Running out of files is the normal end of a set: with levels 1 and 2 present and no later one,
// the error stays empty. The changed TotalTime of 55 shows that the second entry really came from
// the second file.
TEST_F(LevelFolder, ReadsConsecutiveLevelsUntilTheFirstMissingNumber) {
    write(1, kGood);
    write(2, with("\"TotalTime\": 40", "\"TotalTime\": 55"));
    const LevelSet set = loadLevelSet(dir);
    EXPECT_EQ(set.error, "");
    ASSERT_EQ(set.levels.size(), 2u);
    EXPECT_EQ(set.levels[1].properties.TotalTime, 55);
}

TEST_F(LevelFolder, ReportsTheFirstBrokenFileAndKeepsTheLevelsBeforeIt) {
    write(1, kGood);
    write(2, with("[[10, 10], [-10, -10]]", "[]"));
    write(3, "{");
    const LevelSet set = loadLevelSet(dir);
    EXPECT_EQ(set.levels.size(), 1u);
    EXPECT_NE(set.error.find("Level2.json, line 15"), std::string::npos) << set.error;
}

// Level 3 is a good file, yet it is not loaded, because numbering stops at the missing level 2.
// The error keeps this from looking like a set that simply ends after one level.
TEST_F(LevelFolder, ReportsALevelLeftOutByAGap) {
    write(1, kGood);
    write(3, kGood);
    const LevelSet set = loadLevelSet(dir);
    EXPECT_EQ(set.levels.size(), 1u);
    EXPECT_NE(set.error.find("Level3.json: not played, since Level2.json is missing"), std::string::npos)
        << set.error;
}

// SetUp leaves the folder empty, so this is the case of no levels at all. Unlike a missing later
// number, a missing first level is an error.
TEST_F(LevelFolder, ReportsAFolderWithoutLevelOne) {
    const LevelSet set = loadLevelSet(dir);
    EXPECT_TRUE(set.levels.empty());
    EXPECT_NE(set.error.find("Level1.json: no such file"), std::string::npos) << set.error;
}

}  // namespace
