// The pre-match counter: when the match starts running and when the seekers are released, in
// both functions, and what the HUD shows meanwhile.
#include "HudFixture.h"

using namespace screens_test;

namespace {

TEST_F(HudTest, HideRunsAtOnceAndReleasesTheSeekersFiveSecondsLater) {
    startGamePlay();
    // Set before StartCounter, which takes a different course for Hide and Seek.
    game().GameFunction = Function::Hide;
    ASSERT_EQ(game().GameMode, Mode::Pause);
    ASSERT_FALSE(shown(&GamePlayUIController::gameplayHUD));

    hud().StartCounter();
    // At once: the HUD shows, the match runs, the countdown has shown its first second.
    EXPECT_TRUE(shown(&GamePlayUIController::gameplayHUD));
    EXPECT_EQ(game().GameMode, Mode::Play);
    // The countdown takes its first second at once, so 30 is already 29 here, with no frame run
    // since the call.
    EXPECT_EQ(text(&GamePlayUIController::RemainingTime).text, "00 : 29");
    EXPECT_FALSE(shown(&GamePlayUIController::levelDetailsTextOParent));
    // Hide has no use for the catch count, so its panel goes and the time panel takes the middle.
    EXPECT_FALSE(hud().RemainingPanel->gameObject().activeSelf());
    EXPECT_EQ(hud().TimePanel->anchoredPosition, glm::vec2(0.0f, -120.0f)) << "centred, its height kept";
    EXPECT_FALSE(seekersReleased());

    frames(299);   // 4.983 s
    EXPECT_FALSE(seekersReleased());
    // Frame 300 at 1/60 s completes the 5 s. Checking the frame before it as well pins the release
    // to a single frame.
    frame();       // 5 s
    EXPECT_TRUE(seekersReleased());
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "GET READY") << "no digits in Hide";
    EXPECT_FALSE(shown(&GamePlayUIController::levelDetailsTextOParent));
}

TEST_F(HudTest, SeekCountsThreeTwoOneThenEverythingStartsTogetherAtFourSeconds) {
    // Has to be stored before the scene is built. Level 2 asks for 4 catches, which the objective
    // line shows at the end of the count.
    prefs->setInt("LevelNumber", 2);
    startGamePlay();
    game().GameFunction = Function::Seek;

    hud().StartCounter();
    EXPECT_EQ(CameraController::Instance->requiredOrthoSize, 20.0f);
    EXPECT_EQ(game().GameMode, Mode::Pause);
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "GET READY");

    std::vector<std::string> digits;
    for (int second = 1; second <= 3; ++second) {
        // Stops one frame short of the full second, so that the next single frame is the one that
        // changes the digit.
        frames(59);
        EXPECT_EQ(digits.size(), static_cast<size_t>(second - 1));
        frame();
        digits.push_back(text(&GamePlayUIController::pauseText).text);
        EXPECT_EQ(game().GameMode, Mode::Pause) << "the match waits during the count";
        EXPECT_EQ(game().GameMode, Mode::Pause) << "no countdown yet";
        // The time the countdown will start from is shown through the count already.
        EXPECT_EQ(text(&GamePlayUIController::RemainingTime).text, "00 : 29");
        EXPECT_FALSE(seekersReleased());
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));

    frames(59);
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "1");
    EXPECT_EQ(game().GameMode, Mode::Pause);
    // Frame 240 since the start. Digit, objective line, camera size, mode and seekers are all
    // checked after this one frame, as they must change together.
    frame();   // 4 s
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "") << "the 0 is never shown";
    EXPECT_TRUE(shown(&GamePlayUIController::levelDetailsTextOParent));
    EXPECT_EQ(text(&GamePlayUIController::levelDetailsText).text, "Catch at least 4 targets");
    EXPECT_EQ(CameraController::Instance->requiredOrthoSize, 60.0f);
    EXPECT_EQ(game().GameMode, Mode::Play);
    EXPECT_EQ(text(&GamePlayUIController::RemainingTime).text, "00 : 29");
    EXPECT_TRUE(seekersReleased());
    // Seek keeps the authored layout.
    EXPECT_TRUE(hud().RemainingPanel->gameObject().activeSelf());
    EXPECT_EQ(hud().TimePanel->anchoredPosition, glm::vec2(-250.0f, -120.0f));
}

TEST_F(HudTest, TheObjectiveLineNamesTheCurrentLevelsWinningCatches) {
    // Each pass boots the whole app again, so the new level number is read by freshly built
    // scenes. Level 1 gives 3 catches and level 3 gives 5.
    for (int level : {1, 3}) {
        prefs->setInt("LevelNumber", level);
        startGamePlay();
        game().GameFunction = Function::Seek;
        hud().StartCounter();
        frames(240);
        EXPECT_EQ(text(&GamePlayUIController::levelDetailsText).text,
                  "Catch at least " + std::to_string(level + 2) + " targets");
    }
}

TEST_F(HudTest, FrozenGameTimeHoldsTheCounter) {
    startGamePlay();
    game().GameFunction = Function::Seek;
    hud().StartCounter();
    frames(60);
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "3");
    engine.setTimeScale(0.0f);   // the settings panel is open
    // Ten seconds of frames, far more than the count needs, so a counter running on real time
    // would have finished.
    frames(600);
    EXPECT_EQ(text(&GamePlayUIController::pauseText).text, "3");
    EXPECT_EQ(game().GameMode, Mode::Pause);
    engine.setTimeScale(1.0f);
    // The 60 frames before the freeze and these 180 make 240, exactly the 4 s of the count. The
    // frozen frames add nothing, and the count resumes without starting over.
    frames(180);
    EXPECT_EQ(game().GameMode, Mode::Play);
}

}  // namespace
