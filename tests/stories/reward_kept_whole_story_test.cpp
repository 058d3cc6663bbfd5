// The double reward and the move to the next level are kept together: a store that refuses
// the level's write (as a full disk would) keeps neither, and says so in the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StoryRun.h"
#include "platform/prefs/PrefsStore.h"

namespace stories {
namespace {

// The "two" levels: a Hide match of 3 s with a gold pickup at (10, -10), won at 241, the
// completion panel 3 s later (as in the double reward's own story).
constexpr long kSetUp = 61, kTake = 100, kPanel = kSetUp + 6 * 60;

TEST(RewardKeptWhole, ARefusedLevelWriteTakesTheRewardWithIt) {
    Device phone;
    const std::filesystem::path file = phone.path() / "prefs.sqlite";
    { qb::PrefsStore create(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'LevelNumber'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Script s;
    s.setInt("Gold", 0).boot().to(kSetUp - 1).press("Hide").to(kTake).place("controlled", 10, -10);
    s.to(kPanel + 4).ad("rewarded", "loaded").press("WatchAdDoubleReward").to(kPanel + 8);
    s.ad("rewarded", "displayed").to(kPanel + 12).ad("rewarded", "reward").dump();
    const Story story = play(s, Launch("two").home(phone.path()));

    const json& after = story.at(kPanel + 12);
    EXPECT_EQ(logCount(after, "OnWatchAdSuccessForDoubleReward"), 1) << "the reward was granted";
    EXPECT_EQ(after["prefs"]["Gold"], 1) << "only the match's pickup: the 10 went with the level";
    EXPECT_FALSE(after["prefs"].contains("LevelNumber"));
    int refusals = 0;
    for (const auto& line : after["log"])
        if (line.get<std::string>().find("Preferences store") != std::string::npos) ++refusals;
    EXPECT_EQ(refusals, 2) << "the refused write and the undone reward: " << after["log"].dump();
}

}  // namespace
}  // namespace stories
