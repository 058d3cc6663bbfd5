// The balance tool: its bots' plans around walls, a small sweep that gives the same table with
// one worker and with several, and a reported match that the driver replays to the same end.
#include <gtest/gtest.h>

#include <sstream>

#include "app/balance/BotMatch.h"
#include "app/balance/Report.h"
#include "app/balance/Sweep.h"
#include "app/balance/WalkGrid.h"
#include "app/sim/GameHooks.h"
#include "app/sim/SimMain.h"
#include "content/LevelFile.h"

namespace balance {
namespace {

// Tests route planning on a small walled field, then plays whole matches on the levels from this
// data folder. planSweep lists the matches, runSweep plays them with a given number of workers and
// summarise folds the results into rows. The last test takes the script that playMatch writes,
// feeds it to the simulation driver and compares the driver's final dump with the match result.
const std::filesystem::path kData = QB_DATA_DIR;

// A 20 x 20 field cut by a wall from x = -10 to x = 6 along z = 0: the only way north is east.
LevelData fieldWithWall() {
    LevelData level;
    level.groundSize = {20, 20};
    // Centre x = -2 and width 16 give -10 to 6. The ground ends at 10, which leaves a gap 4 wide
    // in the east.
    level.walls.push_back({{-2, 0}, {16, 2, 1}, 0});
    return level;
}

TEST(WalkGrid, PlansAroundAWallAndNotThroughIt) {
    const WalkGrid grid(fieldWithWall());
    EXPECT_FALSE(grid.isOpen({0, 0})) << "inside the wall";
    // The ground ends at x = -10, so this point is inside it by only 0.2.
    EXPECT_FALSE(grid.isOpen({-9.8f, 5})) << "too near the ground's edge for a body";
    EXPECT_TRUE(grid.isOpen({0, 3}));

    // The points are ground positions: the second component is the world's z. Start and goal share
    // x = -5, so only a detour can take the way past x = 6.
    const std::vector<glm::vec2> way = grid.path({-5, -5}, {-5, 5});
    ASSERT_FALSE(way.empty());
    EXPECT_NEAR(way.back().x, -5, 0.5f);
    EXPECT_NEAR(way.back().y, 5, 0.5f);
    bool passedEast = false;
    for (glm::vec2 p : way) passedEast = passedEast || p.x > 6;
    EXPECT_TRUE(passedEast) << "the way goes round the wall's open end";
}

TEST(WalkGrid, DistancesGrowAwayFromTheStartAndStopAtWalls) {
    LevelData level = fieldWithWall();
    // Centre 8 and width 4 cover x = 6 to 10, exactly the gap that the first wall leaves.
    level.walls.push_back({{8, 0}, {4, 2, 1}, 0});   // now the wall cuts the field in two
    const WalkGrid grid(level);
    std::vector<int> field;
    grid.distancesFrom({0, -5}, field);
    EXPECT_EQ(field[size_t(grid.cellOf({0, -5}))], 0);
    // The start is at z = -5, so the first cell is 4 units away and the second only 1.
    EXPECT_GT(field[size_t(grid.cellOf({0, -9}))], field[size_t(grid.cellOf({0, -6}))]);
    EXPECT_EQ(field[size_t(grid.cellOf({0, 5}))], -1) << "the north half cannot be reached";
}

TEST(Sweep, SameTableWithOneWorkerOrThree) {
    const LevelSet set = loadLevelSet(kData / "levels");
    ASSERT_FALSE(set.levels.empty()) << set.error;
    // Three strategies in two functions would make six matches; flee and route are each planned in
    // one function only, which leaves four.
    const SweepPlan plan = planSweep(set.levels, {1}, {Strategy::Idle, Strategy::Flee, Strategy::Route},
                                     {Function::Hide, Function::Seek}, 1);
    ASSERT_EQ(plan.matches.size(), 4u) << "idle in both functions, flee in Hide, route in Seek";
    std::ostringstream progress;
    const std::vector<MatchResult> one = runSweep(plan, kData, set.levels, 1, progress);
    const std::vector<MatchResult> three = runSweep(plan, kData, set.levels, 3, progress);
    ASSERT_EQ(one.size(), three.size());
    // Results are compared by index, so they must come back in the plan's order whichever worker
    // finishes first.
    for (size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(std::string(name(one[i].setup.function)) + " " + name(one[i].setup.strategy));
        EXPECT_EQ(one[i].error, "");
        EXPECT_TRUE(one[i].ended) << "every match on level 1 is decided";
        EXPECT_EQ(one[i].won, three[i].won);
        EXPECT_EQ(one[i].length, three[i].length);
        EXPECT_EQ(one[i].catches, three[i].catches);
    }
    EXPECT_NE(progress.str().find("4/4 matches"), std::string::npos) << progress.str();

    const std::vector<Row> rows = summarise(one);
    // Each of the four matches has its own pair of function and strategy, so no two fall into one
    // row.
    ASSERT_EQ(rows.size(), 4u);
    for (const Row& r : rows) EXPECT_EQ(r.matches, 1);
}

TEST(Sweep, AReportedMatchReplaysThroughTheDriverToTheSameEnd) {
    const LevelSet set = loadLevelSet(kData / "levels");
    ASSERT_FALSE(set.levels.empty()) << set.error;
    // The replay below must be given the same seed, 3, or it would be a different match.
    const MatchSetup setup{1, Function::Seek, Strategy::Route, 3};
    std::string script;
    const MatchResult r = playMatch(setup, kData, set.levels[0], &script);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.ended);

    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    std::istringstream in(script);
    std::ostringstream out, err;
    ASSERT_EQ(qb::sim::runSim({"--seed", "3", "--clock", "2026-03-01T09:30:00", "--data", kData.string(), "-"}, hooks,
                              in, out, err),
              qb::sim::kExitDone)
        << err.str();
    // The driver writes one dump per line; the last line that is not empty holds the state at the
    // end of the script.
    std::string last, line;
    std::istringstream dumps(out.str());
    while (std::getline(dumps, line))
        if (!line.empty()) last = line;
    const auto end = nlohmann::json::parse(last);
    const std::string expected = r.won ? "complete" : "fail";
    // Stops the test here if the entry at index 1, read next, does not exist.
    ASSERT_GE(end["analytics"].size(), 2u);
    EXPECT_EQ(end["analytics"][1]["status"], expected);
    EXPECT_EQ(end["objective"]["current"], r.catches);
}

}  // namespace
}  // namespace balance
