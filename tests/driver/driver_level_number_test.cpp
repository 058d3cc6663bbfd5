// The dump's level numbers: `level` is the number stored under "LevelNumber", as it stands;
// `playedLevel` is the level the game plays for it (level 1 when the levels cannot play it).
#include <gtest/gtest.h>

#include <string>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

TEST(DriverLevelNumber, TheDumpGivesTheStoredNumberAndTheLevelPlayedForIt) {
    const struct {
        const char* stored;   // the set-int line, "" for none
        int level, played;
    } rows[] = {
        {"", 1, 1},
        {"set-int LevelNumber 3\n", 3, 3},
        {"set-int LevelNumber 30\n", 30, 30},
        {"set-int LevelNumber 99\n", 99, 1},
        {"set-int LevelNumber 0\n", 0, 1},
        {"set-int LevelNumber -4\n", -4, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const SimResult r = runSimBinary({"-"}, std::string("boot\n") + row.stored + "wait 1\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json game = lastDump(r)["game"];
        EXPECT_EQ(game["level"], row.level);
        EXPECT_EQ(game["playedLevel"], row.played);
        EXPECT_EQ(game["lastLevel"], 30);
    }
}

}  // namespace
}  // namespace qb::sim::test
