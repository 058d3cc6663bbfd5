// The single end of a match: the first end that may decide shows the result; every end stops
// what it stops and sends its analytics event.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"

namespace {

using match_test::MatchTest;

class MatchEnd : public MatchTest {};

TEST_F(MatchEnd, CompletedTwiceShowsOneScreenAndSendsOneEvent) {
    boot();
    runMatch(Function::Hide, 60, 10, 1);
    game().GameCompleted();
    game().GameCompleted();
    EXPECT_EQ(game().GameMode, Mode::Pause);
    EXPECT_EQ(completionSounds(), 1);
    EXPECT_EQ(confetti->plays(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Hide 1"})) << "one end, one event";
    frames(179);
    EXPECT_FALSE(completionShown());
    frames(1);   // 3 s after the completion
    EXPECT_TRUE(completionShown());
}

TEST_F(MatchEnd, ACaptureJustBeforeTheTimeRunsOutIsAWinAndNoFailEvent) {
    // Hide: caught half a second before the countdown's end; the countdown wins inside the 1 s
    // delay, and the delayed failure only stops the timer: the match was won, and says only so.
    boot();
    runMatch(Function::Hide, 3, 10, 1);
    seconds(2.5);
    objective().OnMainAgentCaught();
    seconds(0.5);
    EXPECT_TRUE(game().HasMatchEnded());
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Hide 1"}));
    seconds(0.5);
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Hide 1"}));
    EXPECT_FALSE(failureShown());
    EXPECT_EQ(failureSounds(), 0);
    EXPECT_EQ(game().GameMode, Mode::Pause);
    seconds(2.5);
    EXPECT_TRUE(completionShown());
}

TEST_F(MatchEnd, AFailureDecidesAfterItsDelayAndALaterCompletionChangesNothing) {
    boot();
    runMatch(Function::Hide, 60, 10, 1);
    game().GameFailed(1);
    frames(59);
    EXPECT_FALSE(game().HasMatchEnded());
    EXPECT_EQ(game().GameMode, Mode::Play);
    frames(1);
    EXPECT_TRUE(game().HasMatchEnded());
    EXPECT_TRUE(failureShown());
    game().GameCompleted();
    EXPECT_EQ(completionSounds(), 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"fail Hide 1"}));
    seconds(4);
    EXPECT_FALSE(completionShown());
}

TEST_F(MatchEnd, AnEndDuringACameraGlideDecidesAndTheArrivalKeepsThePause) {
    boot();
    runMatch(Function::Seek, 60, 10, 1);
    CameraController::Instance->ResetPos({400.0f, 0.0f, 0.0f});   // a long glide: 16 s at 25 units/s
    EXPECT_EQ(game().GameMode, Mode::Pause);
    frames(30);
    game().GameFailed(0);
    frames(1);
    EXPECT_TRUE(game().HasMatchEnded());
    EXPECT_TRUE(failureShown());
    EXPECT_EQ(failedText->text, "TIME'S UP!");
    seconds(20);   // the camera has arrived
    EXPECT_FALSE(CameraController::Instance->moving);
    EXPECT_EQ(game().GameMode, Mode::Pause);
}

TEST_F(MatchEnd, BeforeTheCounterAPausedMatchIsNotDecided) {
    boot();
    ASSERT_EQ(game().GameMode, Mode::Pause);   // as the gameplay scene starts
    game().GameCompleted();
    EXPECT_FALSE(game().HasMatchEnded());
    EXPECT_EQ(completionSounds(), 0);
    EXPECT_TRUE(events().empty()) << "an end that decides nothing reports nothing";
}

TEST_F(MatchEnd, CompletionFreezesTheActiveNavigationAgentsAndTheirAnimations) {
    boot();
    qb::GameObject& walker = engine.createObject("Walker");
    auto& walkerNav = walker.add<qb::NavAgent>();
    auto& walkerAnim = walker.add<qb::Animator>();
    qb::GameObject& disabled = engine.createObject("DisabledAgent");
    auto& disabledNav = disabled.add<qb::NavAgent>();
    auto& disabledAnim = disabled.add<qb::Animator>();
    disabledNav.setEnabled(false);
    qb::GameObject& away = engine.createObject("Inactive");
    auto& awayNav = away.add<qb::NavAgent>();
    auto& awayAnim = away.add<qb::Animator>();
    away.setActive(false);
    frames(1);

    runMatch(Function::Hide, 60, 10, 1);
    game().GameCompleted();
    EXPECT_TRUE(walkerNav.isStopped());
    EXPECT_FALSE(walkerAnim.enabled());
    EXPECT_FALSE(disabledNav.isStopped());   // a disabled agent keeps its flag...
    EXPECT_FALSE(disabledAnim.enabled());    // ...but its pose freezes all the same
    EXPECT_FALSE(awayNav.isStopped());
    EXPECT_TRUE(awayAnim.enabled());
}

}  // namespace
