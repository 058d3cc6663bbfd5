// The designer's files beside the levels (data/skins.json, data/ui/gameplay.json): a data folder
// that holds its own is played with them, one without them with the built-in ones, and a broken
// one is named once, with its line and column, and the built-in one is played in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

namespace fs = std::filesystem;

// Builds a small data folder in a temporary directory, runs the sim binary on it with a short
// script, and judges the run by its exit status, its error output and its JSON dumps. makeData
// lays out the folder, replaced makes the designer's edit in a shipped file's text, and uiElement
// picks a control out of a dump. The first test compares a folder without designer files to one
// with edited files; the second breaks one file at a time.
const fs::path kShipped = fs::path(QB_TEST_DIR) / ".." / ".." / "data";

// A file that cannot be opened reads as an empty string, which then shows up as a failed search in
// replaced.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a string. The check below then keeps replace from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A data folder with the first shipped level and, when given, its own designer files.
void makeData(const TempDir& dir, const std::string& skins, const std::string& layout) {
    fs::create_directories(dir.path() / "data" / "levels");
    // Throws if the target is already there, so makeData can be called once per folder.
    fs::copy_file(kShipped / "levels" / "Level1.json", dir.path() / "data" / "levels" / "Level1.json");
    // An empty string means no file at all, not an empty one.
    if (!skins.empty()) std::ofstream(dir.path() / "data" / "skins.json", std::ios::binary) << skins;
    if (!layout.empty()) {
        // An ofstream does not create directories; without this the layout would silently not be
        // written.
        fs::create_directories(dir.path() / "data" / "ui");
        std::ofstream(dir.path() / "data" / "ui" / "gameplay.json", std::ios::binary) << layout;
    }
}

// The result points into `dump` and is valid only as long as that lives; it is null when no
// element has the name. The dump must have a "ui" list, so it has to be made after boot.
const nlohmann::json* uiElement(const nlohmann::json& dump, const std::string& name) {
    for (const auto& e : dump["ui"])
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(DriverDesignFiles, AFolderOfItsOwnPricesTheShopAndPlacesTheButtons) {
    // Two dumps: index 0 at the choice screen, index 1 with the shop open.
    const std::string script = "boot\nframes 60\ndump\npress SkinPanelOpen\nframes 60\ndump\n";
    TempDir plain;
    makeData(plain, "", "");
    const auto before = runSimBinary({"--home", plain.sub("home"), "--data", plain.sub("data"), "-"}, script);
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.err, "");

    TempDir own;
    makeData(own, replaced(readFile(kShipped / "skins.json"), "\"price\": 15", "\"price\": 99"),
             replaced(readFile(kShipped / "ui" / "gameplay.json"), "\"position\": [-240, 0]", "\"position\": [-300, 0]"));
    const auto after = runSimBinary({"--home", own.sub("home"), "--data", own.sub("data"), "-"}, script);
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.err, "");

    const auto was = before.dumps(), is = after.dumps();
    ASSERT_EQ(was.size(), 2u);
    ASSERT_EQ(is.size(), 2u);
    EXPECT_EQ(was[1]["skins"]["entries"][3]["price"], 15) << "the built-in table";
    EXPECT_EQ(is[1]["skins"]["entries"][3]["price"], 99);
    // The neighbouring entry keeps its price, so the edit reached only the entry it was made in.
    EXPECT_EQ(is[1]["skins"]["entries"][4]["price"], was[1]["skins"]["entries"][4]["price"]);
    const nlohmann::json* hideWas = uiElement(was[0], "HideButton");
    const nlohmann::json* hideIs = uiElement(is[0], "HideButton");
    const nlohmann::json* seekIs = uiElement(is[0], "SeekButton");
    ASSERT_TRUE(hideWas && hideIs && seekIs);
    // Only the direction is checked, -300 against -240, so the test does not depend on how layout
    // units become the dumped rect.
    EXPECT_LT((*hideIs)["rect"][0].get<double>(), (*hideWas)["rect"][0].get<double>()) << "moved to the left";
    EXPECT_EQ((*seekIs)["rect"], (*uiElement(was[0], "SeekButton"))["rect"]);
}

TEST(DriverDesignFiles, ABrokenFileIsNamedOnceAndTheBuiltInOneIsPlayed) {
    const struct {
        const char* what;
        bool skins;
        std::string from, to;
        std::string says;
    } rows[] = {
        {"skins", true, "\"title\": \"Mint\"", "\"title\": 7", "line 4, column 35: skins[1].title: expected a text"},
        {"layout", false, "\"font\": 84", "\"font\": \"big\"", ": settings.Title.font: expected a number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        // Only this file is put in the folder. The other is left out, which by itself causes no
        // message.
        const fs::path file = row.skins ? fs::path("skins.json") : fs::path("ui") / "gameplay.json";
        const std::string broken = replaced(readFile(kShipped / file), row.from, row.to);
        makeData(dir, row.skins ? broken : "", row.skins ? "" : broken);
        const auto r = runSimBinary({"--home", dir.sub("home"), "--data", dir.sub("data"), "-"}, "boot\nframes 60\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string named = (dir.path() / "data" / file).string() + ", line ";
        // First and last match being the same means at most one. Both are npos when there is none,
        // so the next line is needed to rule that out.
        EXPECT_EQ(r.err.find(named), r.err.rfind(named)) << "once: " << r.err;
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        // generic_string keeps the forward slash of ui/gameplay.json on every platform, while the
        // path above is in the platform's own form.
        EXPECT_NE(r.err.find("(the built-in " + file.generic_string() + " is played instead)"), std::string::npos) << r.err;
        const nlohmann::json d = lastDump(r);
        EXPECT_NE(d["scenes"], nlohmann::json::array()) << "the game is built with the built-in file";
        EXPECT_EQ(d["skins"]["entries"].size(), 11u);
        EXPECT_NE(uiElement(d, "HideButton"), nullptr) << "the choice screen stands";
        EXPECT_EQ(std::count_if(d["log"].begin(), d["log"].end(),
                                [&](const nlohmann::json& l) { return l.get<std::string>().find(named) == 0; }),
                  1);
    }
}

}  // namespace
}  // namespace qb::sim::test
