// The result panels: the completion panel 3 s after a completion with the match's gold, the
// failure panel at once with the function's message, and the sounds of both.
#include "HudFixture.h"

using namespace screens_test;

namespace {

TEST_F(HudTest, CompletionSoundsAtOnceAndShowsThePanelThreeSecondsLater) {
    // The 0 row also fixes the format: the panel shows "0", without the leading zero that
    // UpdateGoldValue puts before a single character.
    for (int collected : {0, 7}) {
        startGamePlay();
        GoldController::Instance->levelGold = collected;
        // Both are started by hand so that finding them stopped below proves the completion
        // stopped them.
        sound(&Sounds::GameplayTitleTrack).play();
        sound(&Sounds::TimeClockSound).play();
        // Compared as a difference, so vibrations from the previous pass do not count.
        const size_t vibrationsBefore = vibrations().size();

        // The argument matches neither gold value, so the panel's figure has to come from
        // levelGold.
        hud().OnGameCompletion(100);
        EXPECT_TRUE(sound(&Sounds::GameCompletionSound).isPlaying());
        EXPECT_FALSE(sound(&Sounds::GameplayTitleTrack).isPlaying());
        EXPECT_FALSE(sound(&Sounds::TimeClockSound).isPlaying()) << "the clock stops";
        EXPECT_EQ(vibrations().size(), vibrationsBefore + 1);
        EXPECT_EQ(vibrations().back(), 100);

        frames(179);
        EXPECT_FALSE(shown(&GamePlayUIController::GameCompletionPanel));
        // The figure is written together with the panel, not when the match completes; at 179
        // frames (2.983 s) the placeholder still stands.
        EXPECT_EQ(text(&GamePlayUIController::GoldText).text, "--");
        frame();   // 3 s
        EXPECT_TRUE(shown(&GamePlayUIController::GameCompletionPanel));
        EXPECT_EQ(text(&GamePlayUIController::GoldText).text, std::to_string(collected));
        EXPECT_FALSE(shown(&GamePlayUIController::GameFailurePanel));
    }
}

TEST_F(HudTest, TheCompletionPanelWaitsWhileGameTimeIsFrozen) {
    startGamePlay();
    hud().OnGameCompletion(0);
    // One of the three seconds passes before the freeze. The 600 frozen frames add nothing, and
    // the last 120 supply the remaining two seconds.
    frames(60);
    engine.setTimeScale(0.0f);
    frames(600);
    EXPECT_FALSE(shown(&GamePlayUIController::GameCompletionPanel));
    engine.setTimeScale(1.0f);
    frames(120);
    EXPECT_TRUE(shown(&GamePlayUIController::GameCompletionPanel));
}

TEST_F(HudTest, FailureShowsItsPanelAtOnceWithTheFunctionsMessage) {
    struct Row {
        Function function;
        const char* message;
    };
    for (Row row : {Row{Function::Seek, "TIME'S UP!"}, Row{Function::Hide, "UHHHHHHH...YOU ARE CAUGHT ..!"}}) {
        startGamePlay();
        game().GameFunction = row.function;
        sound(&Sounds::GameplayTitleTrack).play();
        sound(&Sounds::TimeClockSound).play();
        // No frame runs between this call and the checks, so the panel, message and sounds must
        // all be in place when it returns.
        hud().OnGameFailure();
        EXPECT_TRUE(shown(&GamePlayUIController::GameFailurePanel));
        EXPECT_EQ(text(&GamePlayUIController::gameFailedText).text, row.message);
        EXPECT_TRUE(sound(&Sounds::GameFailureSound).isPlaying());
        EXPECT_FALSE(sound(&Sounds::GameplayTitleTrack).isPlaying());
        EXPECT_FALSE(sound(&Sounds::TimeClockSound).isPlaying());
        EXPECT_EQ(vibrations().back(), 100);
        EXPECT_FALSE(shown(&GamePlayUIController::GameCompletionPanel));
    }
}

TEST_F(HudTest, ResultsWithoutTheSoundBehaviourStillShow) {
    startGamePlay();
    engine.destroy(Sounds::Instance->gameObject());
    // The handle empties as soon as the object is destroyed, without a frame in between. If it
    // still held, the calls below would not take the path without sounds.
    ASSERT_FALSE(Sounds::Instance);
    game().GameFunction = Function::Seek;
    hud().OnGameFailure();
    EXPECT_TRUE(shown(&GamePlayUIController::GameFailurePanel));
    hud().OnGameCompletion(0);
    frames(180);
    EXPECT_TRUE(shown(&GamePlayUIController::GameCompletionPanel));
    // Each result vibrates in the tests above; with that object gone neither does, and both panels
    // still appear.
    EXPECT_TRUE(vibrations().empty());
}

// Through the match controller: a completed match shows its panel after 3 s, and a second end
// (a late failure) changes nothing on screen.
TEST_F(HudTest, TheMatchEndsOnceOnScreen) {
    startGamePlay();
    game().GameFunction = Function::Hide;
    hud().StartCounter();
    // Lets the match run for a moment, since Hide is in play as soon as the counter starts.
    frames(10);
    game().GameCompleted();
    // Comes while the completion panel is still waiting for its 3 s, so it is the first end that
    // counts and not the first panel shown.
    game().GameFailed(0);
    // 200 frames are 3.33 s, past the completion panel's delay.
    frames(200);
    EXPECT_TRUE(shown(&GamePlayUIController::GameCompletionPanel));
    EXPECT_FALSE(shown(&GamePlayUIController::GameFailurePanel));
    // The text from the scene's setup is still there, so the failure did not even write its
    // message.
    EXPECT_EQ(text(&GamePlayUIController::gameFailedText).text, "authored failure");
}

}  // namespace
