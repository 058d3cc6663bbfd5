// The way from one match to the next, on the three "three" levels (L = 3; level N counts down
// N seconds): retry and next level go through the scene loader's loading screen and bar, and
// the next level after the last one is a random earlier level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "StoryRun.h"

namespace stories {
namespace {

// Frames of a scene change: the bar fills by 2 x frame time (1/30 at 60 fps) at every pass of
// the loader, which runs when tapped and then at the end of every frame, the tap's own frame
// included; the first check after the bar is full (the end of the 29th frame after the tap)
// asks for the scene, and the new gameplay scene replaces the old one 0.5 s after the tap. Its
// level follows in the background a little later.
constexpr long kFillFrames = 30;
constexpr long kLevelLoadFrames = 2;

std::vector<std::string> scenes(const json& d) { return d["scenes"].get<std::vector<std::string>>(); }
std::vector<std::string> playing(int level) { return {"GamePlay", "Level" + std::to_string(level)}; }

// Dumps every frame of the scene change that a tap taken at `tap` starts.
void watchSceneChange(Script& s, long tap) { s.dumpEach(tap - 1, tap + kFillFrames + kLevelLoadFrames + 1); }

// The loading screen is shown from the tap, its bar filling, until the new scene replaces it.
void expectSceneChange(const Story& story, long tap, int fromLevel, int toLevel) {
    const json& before = story.at(tap - 1);
    EXPECT_EQ(scenes(before), playing(fromLevel));
    EXPECT_FALSE(before["loading"]["screen"]) << "hidden while the match is on";
    for (long k = 0; k < kFillFrames; ++k) {
        const json& d = story.at(tap + k);
        EXPECT_EQ(scenes(d), playing(fromLevel)) << "frame " << tap + k;
        EXPECT_TRUE(d["loading"]["screen"]) << "frame " << tap + k;
        EXPECT_TRUE(d["loading"]["items"]) << "frame " << tap + k;
        EXPECT_TRUE(d["loading"]["bar"]) << "frame " << tap + k;
        const double passes = std::min<long>(k + 2, kFillFrames);
        EXPECT_NEAR(d["loading"]["fill"].get<double>(), passes / 30.0, 1e-5) << "frame " << tap + k;
    }
    EXPECT_GE(story.at(tap + kFillFrames - 2)["loading"]["fill"].get<double>(), 1.0) << "full after 29 frames";

    const json& replaced = story.at(tap + kFillFrames);
    EXPECT_EQ(scenes(replaced), std::vector<std::string>{"GamePlay"}) << "replaced at the frame after the bar is full";
    EXPECT_FALSE(replaced["loading"]["screen"]) << "the new scene's loading screen is hidden";
    EXPECT_EQ(replaced["game"]["mode"], "Pause");
    EXPECT_FALSE(replaced["hud"]["completionShown"]);
    EXPECT_FALSE(replaced["hud"]["failureShown"]);
    EXPECT_EQ(replaced["hud"]["level"], "LEVEL " + std::to_string(toLevel));
    EXPECT_EQ(replaced["timeScale"], 1.0);

    const json& level = story.at(tap + kFillFrames + kLevelLoadFrames);
    EXPECT_EQ(scenes(level), playing(toLevel));
    EXPECT_EQ(level["game"]["level"], toLevel);
}

TEST(LevelFlowStory, RetryAndNextLevelGoThroughTheLoadingScreen) {
    Script s;
    s.boot().dumpEach(1, 33);
    // Level 1 won by time (1 s); retry from the completion panel.
    s.to(60).press("Hide").to(61 + 60 + 180).dump();
    s.to(310).press("Restart");
    watchSceneChange(s, 311);
    // Level 1 again, won; next level from the completion panel.
    s.to(360).press("Hide").to(361 + 60 + 180).dump();
    s.to(610).press("NextLevel");
    watchSceneChange(s, 611);
    s.to(660).press("Hide").to(661).dump();
    const Story story = play(s, "three");

    // The boot: the boot scene's bar fills the same way, then the gameplay scene and its level.
    EXPECT_TRUE(story.at(1)["loading"]["bar"]);
    EXPECT_EQ(scenes(story.at(kFillFrames)), std::vector<std::string>{"Loading"});
    EXPECT_EQ(scenes(story.at(kFillFrames + 1)), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(scenes(story.at(kFillFrames + 1 + kLevelLoadFrames)), playing(1));
    EXPECT_EQ(story.at(kFillFrames + 1)["hud"]["level"], "LEVEL 1");

    ASSERT_TRUE(story.at(301)["hud"]["completionShown"]);
    expectSceneChange(story, 311, 1, 1);
    EXPECT_FALSE(story.at(311)["prefs"].contains("LevelNumber")) << "retry keeps the level (none stored yet)";

    ASSERT_TRUE(story.at(601)["hud"]["completionShown"]) << "the retried match is played afresh";
    EXPECT_EQ(events(story.at(601)),
              (std::vector<std::string>{"start Hide 1", "complete Hide 1", "start Hide 1", "complete Hide 1"}));
    EXPECT_FALSE(story.at(610)["prefs"].contains("LevelNumber"));
    EXPECT_EQ(story.at(611)["prefs"]["LevelNumber"], 2) << "stored with the tap";
    expectSceneChange(story, 611, 1, 2);

    const json& level2 = story.at(661);
    EXPECT_EQ(level2["hud"]["time"], "00 : 01") << "level 2's own countdown of 2 s";
    EXPECT_EQ(level2["game"]["awardedCash"], 200);
    EXPECT_EQ(events(level2).back(), "start Hide 2");
}

// Plays level `from` to a win by time, taps next level on the completion panel and gives the
// story; the tap is taken at frame 61 + 60 x from + 190.
Story nextLevelAfter(int from, int seed) {
    const long decided = 61 + 60L * from;
    Script s;
    s.setInt("LevelNumber", from).boot().to(60).dump().press("Hide");
    s.to(decided + 189).press("NextLevel").to(decided + 190).dump();
    s.to(decided + 190 + kFillFrames + kLevelLoadFrames).dump();
    return play(s, "three", seed);
}

TEST(LevelFlowStory, NextLevelFromTheLastGoesToARandomEarlierLevel) {
    std::set<int> drawn;
    for (int seed = 1; seed <= 6; ++seed) {
        const Story story = nextLevelAfter(3, seed);
        ASSERT_EQ(story.dumps.size(), 3u) << "seed " << seed;
        EXPECT_EQ(story.dumps[0]["game"]["lastLevel"], 3);
        EXPECT_EQ(story.dumps[0]["hud"]["level"], "LEVEL 3");
        const int stored = story.dumps[1]["prefs"]["LevelNumber"].get<int>();
        EXPECT_GE(stored, 1) << "seed " << seed;
        EXPECT_LE(stored, 2) << "seed " << seed << ": never the last level itself";
        drawn.insert(stored);
        const json& next = story.dumps[2];
        EXPECT_EQ(scenes(next), playing(stored)) << "seed " << seed;
        EXPECT_EQ(next["hud"]["level"], "LEVEL " + std::to_string(stored)) << "seed " << seed;
        EXPECT_EQ(events(next).back(), "complete Hide 3");
    }
    EXPECT_EQ(drawn.size(), 2u) << "both earlier levels come up over six seeds";
}

TEST(LevelFlowStory, NextLevelBeforeTheLastCountsUpToIt) {
    const Story story = nextLevelAfter(2, 1);
    ASSERT_EQ(story.dumps.size(), 3u);
    EXPECT_EQ(story.dumps[1]["prefs"]["LevelNumber"], 3) << "a write of exactly L stores L";
    EXPECT_EQ(scenes(story.dumps[2]), playing(3));
}

}  // namespace
}  // namespace stories
