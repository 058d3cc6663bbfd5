// A data folder without Level1.json: the driver says so in one line naming the file, and the
// game stands at its gameplay scene with no level rather than failing some other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

namespace fs = std::filesystem;

TEST(DriverNoFirstLevel, AFolderWithoutLevel1IsToldInOneLine) {
    const fs::path shipped = fs::path(QB_TEST_DIR) / ".." / ".." / "data" / "levels";
    const struct {
        const char* what;
        std::vector<std::string> levels;   // shipped level files copied into the folder
        bool levelsFolder;
    } rows[] = {
        {"no levels folder at all", {}, false},
        {"an empty levels folder", {}, true},
        {"levels that start at 2", {"Level2.json", "Level3.json"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        fs::create_directories(dir.path() / "data");
        if (row.levelsFolder) fs::create_directories(dir.path() / "data" / "levels");
        for (const std::string& name : row.levels) fs::copy_file(shipped / name, dir.path() / "data" / "levels" / name);
        const SimResult r = runSimBinary({"--home", dir.sub("home"), "--data", dir.sub("data"), "-"}, "boot\nwait 1\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string line = "quorbel-sim: " + (dir.path() / "data" / "levels" / "Level1.json").string() +
                                 ": no such file (a game needs at least level 1)\n";
        EXPECT_EQ(r.err, line);
        const nlohmann::json d = lastDump(r);
        EXPECT_EQ(std::count(d["log"].begin(), d["log"].end(), line.substr(13, line.size() - 14)), 1) << d["log"];
        EXPECT_EQ(d["scenes"], nlohmann::json::array({"GamePlay"})) << "no level is loaded";
    }
}

}  // namespace
}  // namespace qb::sim::test
