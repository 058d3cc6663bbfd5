// The designer's files beside the levels, the skin table and the gameplay layout: the shipped
// ones read, and every broken one is refused with one message naming the file, the line, the
// column and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "BrokenLevelText.h"
#include "content/BuiltInDesign.h"
#include "content/DesignData.h"
#include "content/GamePlayLayout.h"
#include "content/SkinFile.h"
#include "platform/core/JsonText.h"

namespace {

using level_text::replaced;

// Unlike level_text::BrokenLevel, the place here must always carry a column, because expectRefused
// below matches it as part of the message's beginning.
struct BrokenFile {
    const char* what;
    std::string text;
    const char* place;     // "line N, column C"
    const char* problem;   // a substring of the message
};

void PrintTo(const BrokenFile& row, std::ostream* out) { *out << row.what; }

// One check for both the skin table and the layout, whatever type the reader yields. An ASSERT
// that fails here leaves only this helper, not the calling test.
template <class T>
void expectRefused(const BrokenFile& row, const JsonRead<T>& read, const std::string& fileName) {
    ASSERT_FALSE(read.value.has_value()) << row.what;
    // rfind with position 0 can match only at the start, so this is a starts-with test. The colon
    // and space after the place keep "column 5" from passing for "column 53".
    EXPECT_EQ(read.error.rfind(fileName + ", " + row.place + ": ", 0), 0u) << row.what << ": " << read.error;
    EXPECT_NE(read.error.find(row.problem), std::string::npos) << row.what << ": " << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line: " << read.error;
}

// --- the skin table -------------------------------------------------------------------------

// Line numbers matter: skin n stands on line n + 3.
const std::string kSkins = R"({
  "skins": [
    {"texture": "skin0", "title": "Classic", "price": 0, "pattern": {"figure": "plain", "base": [70, 130, 230], "accent": [70, 130, 230], "repeats": 1}},
    {"texture": "skin1", "title": "Mint", "price": 10, "pattern": {"figure": "stripes", "base": [90, 210, 160], "accent": [240, 250, 245], "repeats": 4}},
    {"texture": "skin2", "title": "Sunny", "price": 12, "pattern": {"figure": "dots", "base": [255, 205, 60], "accent": [255, 140, 30], "repeats": 4}},
    {"texture": "skin3", "title": "Berry", "price": 15, "pattern": {"figure": "checks", "base": [200, 40, 110], "accent": [250, 150, 190], "repeats": 4}},
    {"texture": "skin4", "title": "Tiger", "price": 18, "pattern": {"figure": "diagonalStripes", "base": [250, 140, 20], "accent": [30, 25, 20], "repeats": 3}},
    {"texture": "skin5", "title": "Ocean", "price": 20, "pattern": {"figure": "zigzag", "base": [20, 90, 170], "accent": [120, 210, 250], "repeats": 3}},
    {"texture": "skin6", "title": "Lava", "price": 22, "pattern": {"figure": "dots", "base": [60, 20, 20], "accent": [255, 80, 20], "repeats": 3}},
    {"texture": "skin7", "title": "Frost", "price": 24, "pattern": {"figure": "checks", "base": [220, 240, 255], "accent": [150, 200, 240], "repeats": 8}},
    {"texture": "skin8", "title": "Jungle", "price": 25, "pattern": {"figure": "zigzag", "base": [30, 110, 50], "accent": [170, 220, 60], "repeats": 4}},
    {"texture": "skin9", "title": "Royal", "price": 26, "pattern": {"figure": "stripes", "base": [80, 40, 160], "accent": [240, 200, 60], "repeats": 6}},
    {"texture": "skin10", "title": "Gold", "price": 28, "pattern": {"figure": "diagonalStripes", "base": [230, 180, 40], "accent": [255, 240, 160], "repeats": 4}}
  ]
}
)";

// Only the first match changes, so a row's text must be long enough to reach its skin first.
// "figure": "checks" alone would already fit skin 3, but skin 7 could not be reached with it.
std::string skinsWith(const std::string& from, const std::string& to) { return replaced(kSkins, from, to); }

// The table without skin n's line.
std::string skinsWithout(int n) {
    // The closing quote after the number keeps skin 1 from matching skin 10. The search starts
    // with the line's indentation, so the offset found is the start of the line.
    const auto from = kSkins.find("    {\"texture\": \"skin" + std::to_string(n) + "\"");
    // Drops everything from the line's start through its newline, so the lines below move up by
    // one. Meant for n below 10: without the last line, the comma ending skin 9's line would be
    // left before the closing bracket, and the text would fail as JSON instead of as a short
    // table.
    return kSkins.substr(0, from) + kSkins.substr(kSkins.find('\n', from) + 1);
}

// The file holds no number field: a skin's number is its place in the array. Colour channels go
// from 0..255 to 0..1 with an alpha of 1 added, so Tiger's base [250, 140, 20] becomes (250/255,
// 140/255, 20/255, 1).
TEST(SkinFile, TheTableReadsEverySkinInNumberOrder) {
    const JsonRead<SkinTable> r = parseSkinTable(kSkins, "skins.json");
    ASSERT_TRUE(r.value) << r.error;
    const SkinTable& skins = *r.value;
    EXPECT_EQ(skins[4].number, 4);
    EXPECT_EQ(skins[4].texture, "skin4");
    EXPECT_EQ(skins[4].title, "Tiger");
    EXPECT_EQ(skins[4].price, 18);
    EXPECT_EQ(skins[4].pattern.figure, SkinPattern::Figure::DiagonalStripes);
    EXPECT_EQ(skins[4].pattern.base, glm::vec4(250 / 255.0f, 140 / 255.0f, 20 / 255.0f, 1.0f));
    EXPECT_EQ(skins[4].pattern.accent, glm::vec4(30 / 255.0f, 25 / 255.0f, 20 / 255.0f, 1.0f));
    EXPECT_EQ(skins[4].pattern.repeats, 3);
    // The last entry would show a table sorted by name, where "skin10" comes before "skin2".
    EXPECT_EQ(skins[10].texture, "skin10");
}

// Compares only the textures, number by number, between the file in the built-in data folder and
// the catalog that the rest of the code asks.
TEST(SkinFile, TheShippedTableIsTheOneTheGameUses) {
    const JsonRead<SkinTable> r = loadSkinTable(builtInDataFolder() / "skins.json");
    ASSERT_TRUE(r.value) << r.error;
    for (int n = 0; n < kSkinCount; ++n) EXPECT_EQ((*r.value)[n].texture, SkinCatalog()[n].texture);
}

class BrokenSkinFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSkinFile, IsRefusedWithFileLineAndProblem) {
    expectRefused(GetParam(), parseSkinTable(GetParam().text, "skins.json"), "skins.json");
}

const BrokenFile kBrokenSkins[] = {
    {"missing field", skinsWith("\"title\": \"Mint\", ", ""), "line 4, column 5",
     "skins[1]: missing field \"title\""},
    {"text for a price", skinsWith("\"price\": 12", "\"price\": \"12\""), "line 5, column 53",
     "skins[2].price: expected a whole number, found the text \"12\""},
    {"number for a title", skinsWith("\"Berry\"", "3"), "line 6, column 35",
     "skins[3].title: expected a text, found the number 3"},
    {"unknown field", skinsWith("\"title\": \"Lava\",", "\"title\": \"Lava\", \"colour\": 1,"), "line 9, column 43",
     "skins[6]: unknown field \"colour\" (known fields: texture, title, price, pattern)"},
    {"field twice", skinsWith("\"price\": 24,", "\"price\": 24, \"price\": 2,"), "line 10, column 44",
     "skins[7]: field \"price\" appears twice"},
    {"texture twice", skinsWith("\"texture\": \"skin9\"", "\"texture\": \"skin2\""), "line 12, column 17",
     "skins[9].texture: the texture \"skin2\" is skin 2's already"},
    {"texture with no name", skinsWith("\"texture\": \"skin8\"", "\"texture\": \"\""), "line 11, column 17",
     "skins[8].texture: a skin needs a texture name"},
    {"a skin too few", skinsWithout(0), "line 2, column 12",
     "skins: the game has 11 skins (skin 0 and the ten the first launch locks), not 10"},
    {"skin 0 for gold", skinsWith("\"price\": 0,", "\"price\": 5,"), "line 3, column 55",
     "skins[0].price: skin 0 is the free one: its price must be 0, not 5"},
    {"price below 0", skinsWith("\"price\": 20", "\"price\": -20"), "line 8, column 53",
     "skins[5].price: must be 0 or more, not -20"},
    {"figure not known", skinsWith("\"figure\": \"checks\", \"base\": [200", "\"figure\": \"hearts\", \"base\": [200"),
     "line 6, column 79", "skins[3].pattern.figure: expected one of \"plain\", \"stripes\""},
    {"channel beyond 255", skinsWith("[255, 205, 60]", "[256, 205, 60]"), "line 5, column 96",
     "skins[2].pattern.base[0]: must be from 0 to 255, not 256"},
    {"colour of two channels", skinsWith("[30, 25, 20]", "[30, 25]"), "line 7, column 132",
     "skins[4].pattern.accent: expected three whole numbers [r, g, b] from 0 to 255, found an array"},
    {"fraction for a channel", skinsWith("[60, 20, 20]", "[0.5, 20, 20]"), "line 9, column 95",
     "skins[6].pattern.base[0]: expected a whole number, found the number 0.5"},
    {"no repeats", skinsWith("\"repeats\": 8", "\"repeats\": 0"), "line 10, column 152",
     "skins[7].pattern.repeats: must be 1 or more, not 0"},
    {"not JSON", skinsWith("\"price\": 25,", "\"price\": 25"), "line 11, column 65", "JSON syntax error"},
};

INSTANTIATE_TEST_SUITE_P(Table, BrokenSkinFile, ::testing::ValuesIn(kBrokenSkins));

// --- the gameplay layout --------------------------------------------------------------------

std::string shippedLayout() {
    // Read in binary, so no line ending is translated and offsets in the text match the file. A
    // file that cannot be opened gives an empty text, on which the searches in the tests then
    // fail.
    std::ifstream in(builtInDataFolder() / "ui" / "gameplay.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The skin rows can name fixed columns because their text is in this file. These rows change the
// shipped layout, which designers edit, so each gives a piece of text whose position is looked up
// when the test runs.
struct BrokenLayout {
    const char* what;
    const char* from;      // replaced in the shipped layout
    const char* to;
    const char* at;        // the message's place: where this stands in the broken text, first from the change on
    const char* problem;
};

void PrintTo(const BrokenLayout& row, std::ostream* out) { *out << row.what; }

class BrokenLayoutFile : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(BrokenLayoutFile, IsRefusedWithFileLineAndProblem) {
    const BrokenLayout& row = GetParam();
    const std::string good = shippedLayout();
    const std::string text = replaced(good, row.from, row.to);
    // The text before the change is the same in both versions, so this offset, found in the good
    // text, is also where the change begins in the broken one.
    const std::size_t change = good.find(row.from);
    ASSERT_NE(change, std::string::npos);
    std::size_t at = text.find(row.at, change);
    // A missing field is reported at the opening brace of its object, which stands before the
    // change, so the forward search finds nothing and this one goes backwards to the nearest
    // match. For TimePanel without its size, the change begins at "position", while the brace to
    // be named comes earlier, in front of "anchor".
    if (at == std::string::npos) at = text.rfind(row.at, change);   // an object that lost a field
    ASSERT_NE(at, std::string::npos) << row.at;
    // Only the start of row.at counts: "0}" stands for the place of the 0, and the brace merely
    // keeps the search from stopping at another zero.
    const qb::TextPlace place = qb::placeOf(text, at);
    const std::string where = "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
    // BrokenFile keeps just the pointer to the place, so where has to be a named local that
    // outlives the call.
    expectRefused(BrokenFile{row.what, text, where.c_str(), row.problem}, parseGamePlayLayout(text, "gameplay.json"),
                  "gameplay.json");
}

// A renamed screen or widget is wrong in two ways, as an unknown name and as a missing one. The
// rows for "failures" and "Cog" expect the unknown name to be reported. Each from text must occur
// in the shipped layout, and its first occurrence must be the one the message names, so an edit to
// those widgets in gameplay.json may need the same edit here.
const BrokenLayout kBrokenLayouts[] = {
    {"screen missing", "\"failure\": {", "\"failures\": {", "\"failures\"",
     "unknown field \"failures\" (known fields: top, choice, hud, completion, failure, shop, shopEntry, message, "
     "settings, title, hints, pause, summary, preview)"},
    {"widget missing", ",\n    \"SetLevel\": {\"anchor\": \"centre\", \"position\": [0, 0], \"size\": [200, 90]}", "",
     "{\n    \"ChoicePanel\"", "choice: missing field \"SetLevel\""},
    {"widget not known", "\"Gear\": {", "\"Cog\": {", "\"Cog\"", "top: unknown field \"Cog\""},
    {"field missing", "\"position\": [165, -160], \"size\": [300, 90]}", "\"position\": [165, -160]}",
     "{\"anchor\": \"top\", \"position\": [165, -160]}", "hud.TimePanel: missing field \"size\""},
    {"field its builder does not read", "\"font\": 52, \"inset\": [20, 8]},\n    \"TimePanel\"",
     "\"font\": 52, \"inset\": [20, 8], \"size\": [1, 1]},\n    \"TimePanel\"", "\"size\"",
     "hud.CaughtPersons: unknown field \"size\" (known fields: font, inset)"},
    {"anchor not known", "\"anchor\": \"bottom\", \"position\": [0, 330]", "\"anchor\": \"down\", \"position\": [0, 330]",
     "\"down\"", "choice.ChoicePanel.anchor: expected \"top\", \"centre\", \"bottom\", \"stretch\""},
    {"anchor off the parent", "[0.8, 0.945]", "[1.8, 0.945]", "[1.8", "shop.ShopGoldPill.anchor: an anchor is a share"},
    {"stretched anchor of one corner", "[[0.03, 0.12], [0.68, 0.89]]", "[[0.03, 0.12]]", "[[0.03",
     "shop.SkinUIContentHolder.anchor: expected two corners [[x0, y0], [x1, y1]]"},
    {"text for a position", "\"position\": [0, -58], \"size\": [420, 90]", "\"position\": \"up\", \"size\": [420, 90]",
     "\"up\"", "top.LevelNumber.position: expected two numbers [x, y], found the text \"up\""},
    {"size below 0", "\"size\": [500, 280]", "\"size\": [500, -280]", "[500, -280]",
     "hud.PauseText.size: must not be below 0"},
    {"font of 0", "\"font\": 84", "\"font\": 0", "0}", "settings.Title.font: a font size must be above 0, not 0"},
    {"no columns", "\"columns\": 3", "\"columns\": 0", "0,", "shop.Grid.columns: a grid needs 1 column or more, not 0"},
    {"gap of half a column", "\"gap\": 0.012", "\"gap\": 0.2", "0.2", "shop.Grid.gap: a gap is a share of the grid"},
    {"widget twice", "\"Ok\": {", "\"Ok\": {}, \"Ok\": {", "\"Ok\": {}", "message: field \"Ok\" appears twice"},
};

INSTANTIATE_TEST_SUITE_P(Table, BrokenLayoutFile, ::testing::ValuesIn(kBrokenLayouts));

// The shipped layout with one field of one widget of a screen set to `value` (the widget's own field, however
// the layout's numbers change); `at` is where the value stands in the text.
std::string layoutWith(const std::string& screen, const std::string& widget, const std::string& field,
                       const std::string& value, std::size_t& at) {
    std::string text = shippedLayout();
    // The inner search finds the screen, the outer one the widget after it, so a name such as
    // "Title" is not taken from an earlier screen. Neither this search nor the next stops at the
    // end of its object: the widget must belong to the screen and the field to the widget, or a
    // later one is changed instead.
    const std::size_t start = text.find("\"" + widget + "\": {", text.find("\"" + screen + "\": {"));
    const std::size_t key = text.find("\"" + field + "\": ", start);
    EXPECT_NE(start, std::string::npos) << widget;
    EXPECT_NE(key, std::string::npos) << widget << "." << field;
    // EXPECT does not end the function, so this return keeps the offsets below from being computed
    // from npos. The caller then gets the layout unchanged and at as it was.
    if (start == std::string::npos || key == std::string::npos) return text;
    // The 4 covers the two quotes, the colon and the space around the name: for "size" the value
    // begins 8 characters after the key.
    at = key + field.size() + 4;
    // An array ends with its first closing bracket, so only a flat one can be replaced whole; a
    // two-corner anchor would be cut after its first corner. Any other value ends just before the
    // next comma or brace.
    const std::size_t end = text[at] == '[' ? text.find(']', at) + 1 : text.find_first_of(",}", at);
    text.replace(at, end - at, value);
    return text;
}

// Numbers no designer means: each is refused, by file, line and column, with the range it must keep.
TEST(GamePlayLayout, AbsurdNumbersAreRefusedWithTheRangeTheyMustKeep) {
    // Position may be negative while size and inset may not, hence the different lower bounds. The
    // message prints the value as parsed, not as written: [1e30, 110] comes back as [1e+30,110],
    // and 1e9 as 1000000000.
    const struct {
        const char* what;
        const char* screen;
        const char* widget;
        const char* field;
        const char* value;
        const char* problem;
    } rows[] = {
        {"a size far past the canvas", "hud", "TimePanel", "size", "[1e30, 110]",
         "hud.TimePanel.size: each number must be from 0 to 3840 (units of the 1080 x 1920 canvas), not [1e+30,110]"},
        {"a position far off the screen", "hud", "TimePanel", "position", "[200, -32000]",
         "hud.TimePanel.position: each number must be from -3840 to 3840"},
        {"a font a screen high", "settings", "Title", "font", "1e9", "settings.Title.font: a font size must be at most 960, not 1000000000"},
        {"a corner past the canvas", "shop", "SkinPanel", "corner", "1e6", "shop.SkinPanel.corner: must be from 0 to 1920"},
        {"an inset past the canvas", "hud", "RemainingTime", "inset", "[20, 5000]", "hud.RemainingTime.inset: each number must be from 0 to 3840"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set anew for each row, because layoutWith leaves it alone when it does not find the
        // field.
        std::size_t at = 0;
        const std::string text = layoutWith(row.screen, row.widget, row.field, row.value, at);
        // For a pair this is its opening bracket, even when only one of the two numbers is out of
        // range, as in [20, 5000].
        const qb::TextPlace place = qb::placeOf(text, at);
        const std::string where = "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
        expectRefused(BrokenFile{row.what, text, where.c_str(), row.problem}, parseGamePlayLayout(text, "gameplay.json"),
                      "gameplay.json");
    }
}

// The expected numbers are those of the shipped gameplay.json, so moving either widget there means
// changing them here. The named anchor "top" becomes a single point, with min and max both (0.5,
// 1); the close button has two different corners and so stretches with its parent.
TEST(GamePlayLayout, AWidgetReadsItsPlaceAnchorsAndText) {
    const JsonRead<GamePlayLayout> r = parseGamePlayLayout(shippedLayout(), "gameplay.json");
    ASSERT_TRUE(r.value) << r.error;
    const ui::Box& time = (*r.value)["hud"]["TimePanel"];
    EXPECT_EQ(time.anchor.min, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(time.anchor.max, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(time.position, glm::vec2(165, -160));
    EXPECT_EQ(time.size, glm::vec2(300, 90));
    const ui::Box& close = (*r.value)["shop"]["SkinPanelClose"];
    EXPECT_EQ(close.anchor.min, glm::vec2(0.3f, 0.022f));
    EXPECT_EQ(close.anchor.max, glm::vec2(0.7f, 0.098f));
    EXPECT_EQ(close.font, 52.0f);
}

// The suite's name ends in DeathTest so that GoogleTest runs it ahead of the other suites. Each
// statement runs in a child process, and the text is a regular expression matched against what
// that child writes to stderr, which is why the parentheses are escaped.
TEST(GamePlayLayoutDeathTest, AskingForAWidgetOrScreenTheLayoutLacksIsTheBuildersMistake) {
    const JsonRead<GamePlayLayout> r = parseGamePlayLayout(shippedLayout(), "gameplay.json");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_DEATH((void)(*r.value)["hud"]["Nothing"], "name only widgets of the screen \"hud\" \\(asked for \"Nothing\"\\)");
    EXPECT_DEATH((void)(*r.value)["nowhere"], "name only screens of the gameplay layout \\(asked for \"nowhere\"\\)");
}

// --- where the files are found --------------------------------------------------------------

TEST(DesignData, AFolderOfItsOwnIsReadAndAFolderWithoutFilesGetsTheBuiltInOnes) {
    const test_support::ScratchFolder scratch{"quorbel-design"};
    const std::filesystem::path& folder = scratch.path();
    // The folder is still empty here: an absent file is no problem to report, its built-in copy is
    // simply used.
    const DesignLoad plain = loadDesignData(folder);
    EXPECT_EQ(plain.problems, std::vector<std::string>{});
    EXPECT_EQ(plain.data.skins[3].title, SkinCatalog()[3].title);

    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before loadDesignData reads it. The other designer files stay absent, and the
    // empty problem list below covers them as well.
    std::ofstream(folder / "skins.json", std::ios::binary) << skinsWith("\"Berry\"", "\"Plum\"");
    const DesignLoad own = loadDesignData(folder);
    EXPECT_EQ(own.problems, std::vector<std::string>{});
    EXPECT_EQ(own.data.skins[3].title, "Plum");
}

// A refused designer file is one line naming it, and the copy built into the game is played
// in its place: never a game without skins or screens.
TEST(DesignData, ARefusedFileIsNamedInOneLineAndTheBuiltInOneIsPlayed) {
    // layoutWith has to hand back an offset, but the layout row checks only the path and the
    // problem, so nothing reads it.
    std::size_t unused = 0;
    // A text that breaks off is reported one column past its last character: {"skins": [ is 11
    // characters long, hence column 12.
    const struct {
        const char* what;
        std::string file, text;
        std::string says;
    } rows[] = {
        {"a wrong type in the skins", "skins.json", skinsWith("\"price\": 15", "\"price\": true"),
         ", line 6, column 53: skins[3].price: expected a whole number, found true (the built-in skins.json is played instead)"},
        {"skins that are no JSON", "skins.json", "{\"skins\": [", ", line 1, column 12: "},
        {"a layout that is no JSON", "ui/gameplay.json", "", ", line 1, column 1: "},
        {"cues that are no JSON", "cues.json", "{\"cues\": ", ", line 1, column 10: "},
        {"numbers that are no JSON", "tunables.json", "{\"player\": [", ", line 1, column 13: "},
        {"an absurd size in the layout", "ui/gameplay.json", layoutWith("hud", "TimePanel", "size", "[1e30, 110]", unused),
         ": hud.TimePanel.size: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new folder for each row, so that a file broken by an earlier one cannot add a second
        // problem.
        const test_support::ScratchFolder scratch{"quorbel-design"};
        const std::filesystem::path file = scratch.path() / row.file;
        // Needed for ui/gameplay.json, whose subfolder does not exist yet; for the other files the
        // parent is the scratch folder itself and nothing happens.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << row.text;
        const DesignLoad read = loadDesignData(scratch.path());
        // Has to be an ASSERT, since the lines below index problems[0].
        ASSERT_EQ(read.problems.size(), 1u);
        // The message starts with the file's full path in the loaded folder, while the note about
        // the built-in copy, checked below, gives only its name relative to that folder.
        EXPECT_EQ(read.problems[0].rfind(file.string() + ", line ", 0), 0u) << read.problems[0];
        EXPECT_NE(read.problems[0].find(row.says), std::string::npos) << read.problems[0];
        EXPECT_NE(read.problems[0].find("(the built-in " + row.file + " is played instead)"), std::string::npos);
        EXPECT_EQ(read.data.skins.size(), SkinCatalog().size());
        EXPECT_EQ(read.data.skins[3].price, SkinCatalog()[3].price);
        // Checked for every row, also those that break another file: one refused file must leave
        // the skins and this widget at their built-in values.
        EXPECT_EQ(read.data.layout["hud"]["TimePanel"].size, builtInDesignData().layout["hud"]["TimePanel"].size);
    }
}

// Compares byte for byte, so an edit to a shipped file that has not reached its built-in copy
// fails here. A new designer file has to be added to the list by hand.
TEST(DesignData, TheBuiltInCopiesAreTheShippedFiles) {
    for (const char* name : {"skins.json", "ui/gameplay.json", "cues.json", "tunables.json"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::filesystem::path(QB_DATA_DIR) / name, std::ios::binary);
        // Braces rather than parentheses, with which this line would declare a function.
        const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(builtInDesignText(name), shipped);
    }
    // A name without a built-in copy gives an empty text instead of an error; the levels are not
    // among the copies.
    EXPECT_EQ(builtInDesignText("levels/Level1.json"), "");
}

}  // namespace
