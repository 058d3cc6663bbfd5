// The ways out of a match: next level, retry, back and the rewarded-ad rewards, each through
// the scene loader.
#include "HudFixture.h"

using namespace screens_test;

namespace {

TEST_F(HudTest, NextLevelClicksRaisesTheLevelAndReloadsTheGameplayScene) {
    startGamePlay();
    // Counted here, after the scene has started, so earlier plays of the click do not enter the
    // comparison below.
    const int clicks = sound(&Sounds::ClickSound).plays();
    hud().OnNextLevel();
    // With no level stored the match runs as level 1, so the next one is 2. A result of 0, the
    // fallback, would mean nothing was written.
    EXPECT_EQ(prefs->getInt("LevelNumber", 0), 2);
    EXPECT_EQ(sound(&Sounds::ClickSound).plays(), clicks + 1);
    EXPECT_EQ(vibrations(), std::vector<int>{20});
    EXPECT_TRUE(SceneController::Instance->LoadingScreen->enabled()) << "behind the loading screen";
    // The number is the running total of gameplay builds: startGamePlay made the first, the reload
    // makes the second. The label and build count below are read from the new scene, so the test
    // stops here if it does not come.
    ASSERT_TRUE(waitForGamePlayBuild(2));
    frames(2);
    EXPECT_EQ(text(&GamePlayUIController::LevelNumberText).text, "LEVEL 2");
    EXPECT_EQ(built["Level2"], 1);
}

TEST_F(HudTest, NextLevelAfterTheLastLevelGoesToARandomEarlierOne) {
    // Level 3 is the last one, so the next level is drawn from 1 and 2. The draw is random, hence
    // a range below and not a fixed number.
    prefs->setInt("LevelNumber", 3);
    startGamePlay();
    hud().OnNextLevel();
    const int stored = prefs->getInt("LevelNumber", 0);
    EXPECT_GE(stored, 1);
    EXPECT_LE(stored, 2);
}

TEST_F(HudTest, RetryAndBackKeepTheLevelAndUnfreezeTime) {
    struct Row {
        const char* name;
        void (GamePlayUIController::*press)();
        int clicks;
    };
    // Builds add up over both rows because the engine is kept: retry starts at 1 and reloads as 2,
    // back starts at 3 and reloads as 4.
    int builds = 0;
    for (Row row : {Row{"retry", &GamePlayUIController::OnRestart, 1}, Row{"back", &GamePlayUIController::OnBack, 0}}) {
        prefs->setInt("LevelNumber", 2);
        startGamePlay();
        ++builds;
        engine.setTimeScale(0.0f);   // pressed from the open settings panel
        const int clicks = sound(&Sounds::ClickSound).plays();
        (hud().*row.press)();
        EXPECT_EQ(engine.timeScale(), 1.0f) << row.name;
        EXPECT_EQ(sound(&Sounds::ClickSound).plays(), clicks + row.clicks) << row.name;
        EXPECT_TRUE(waitForGamePlayBuild(builds + 1)) << row.name;
        ++builds;
        EXPECT_EQ(prefs->getInt("LevelNumber", 0), 2) << row.name;
    }
}

TEST_F(HudTest, TheDoubleRewardAddsTenGoldAndMovesOn) {
    prefs->setInt("Gold", 5);
    startGamePlay();
    // Different from the wallet's 5, so the two sums stay apart: 5 + 10 = 15 in the store, 7 + 10
    // = 17 for the match.
    GoldController::Instance->levelGold = 7;
    hud().OnWatchAdSuccessForDoubleReward();
    EXPECT_EQ(prefs->getInt("Gold", 0), 15);
    EXPECT_EQ(GoldController::Instance->levelGold, 17);
    EXPECT_EQ(prefs->getInt("LevelNumber", 0), 2);
    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().back(), "OnWatchAdSuccessForDoubleReward");
    EXPECT_FALSE(shown(&GamePlayUIController::GameCompletionPanel)) << "the panel is not updated first";
    EXPECT_TRUE(waitForGamePlayBuild(2));
    // Read again after the reload: the new scene must not add the reward a second time.
    EXPECT_EQ(prefs->getInt("Gold", 0), 15);
}

TEST_F(HudTest, TheSkipRewardMovesOnWithoutGold) {
    prefs->setInt("Gold", 5);
    startGamePlay();
    const int clicks = sound(&Sounds::ClickSound).plays();
    hud().OnWatchAdSuccess();
    EXPECT_EQ(sound(&Sounds::ClickSound).plays(), clicks + 1);
    EXPECT_EQ(prefs->getInt("LevelNumber", 0), 2);
    EXPECT_EQ(prefs->getInt("Gold", 0), 5);
    EXPECT_TRUE(waitForGamePlayBuild(2));
}

TEST_F(HudTest, WithoutAnAdControllerTheAdButtonsDoNothing) {
    startGamePlay();
    const size_t lines = logLines().size();
    hud().OnWatchAd();
    hud().OnWatchAdForDoubleReward();
    // One second, longer than the scene loader needs with or without a bar, so a change started by
    // either button would have been built by now.
    frames(60);
    EXPECT_EQ(built["GamePlay"], 1);
    EXPECT_EQ(prefs->getInt("LevelNumber", 0), 0) << "nothing stored";
    EXPECT_EQ(logLines().size(), lines);
}

}  // namespace
