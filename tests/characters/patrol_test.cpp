// The AI seekers' patrol: the cycle's timing, the end at a held cycle boundary, and the trap.
#include "CharactersFixture.h"
#include "characters/AgentContainerController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "platform/tween/Tweens.h"

namespace chars_test {
namespace {

class PatrolTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        buildGround();
        gc = &makeMatch(Function::Hide);
        qb::GameObject& container = engine.createObject("Crowd");
        crowd = &container.add<AgentContainerController>();
        qb::GameObject& targets = engine.createObject("Targets");
        // Two points 1 unit either side of the seeker: at speed 4 each leg is walked well
        // within the first second of a cycle.
        engine.createObject("East", &targets).transform().setPosition({1, 0, 0});
        engine.createObject("West", &targets).transform().setPosition({-1, 0, 0});
        crowd->Targets = &targets;
    }
    // A seeker with its navigation agent, animation controller and an inactive detection object.
    template <class Seeker>
    Seeker& makeSeeker(const char* name) {
        qb::GameObject& o = engine.createObject(name);
        auto& nav = o.add<qb::NavAgent>();
        nav.setSpeed(1.0f);
        auto& anim = o.add<qb::Animator>();
        auto& s = o.add<Seeker>();
        s.agent = &nav;
        s.animator = &anim;
        qb::GameObject& detection = engine.createObject("Detection", &o);
        detection.setActive(false);
        s.DetectionObject = &detection;
        return s;
    }
    GameController* gc = nullptr;
    AgentContainerController* crowd = nullptr;
};

TEST_F(PatrolTest, ACycleWalksAtSpeedFourStandsOneSecondAndPicksAnotherPoint) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);   // the crowd container has started
    seeker.EnableAutoPlayer();
    EXPECT_TRUE(seeker.DetectionObject->activeSelf());
    const glm::vec3 first = seeker.agent->destination();
    EXPECT_EQ(seeker.agent->speed(), 4.0f);
    EXPECT_FALSE(seeker.agent->isStopped());
    EXPECT_TRUE(seeker.animator->getBool("Walk"));

    // Walking for the first second, though it arrives earlier.
    frames(59);
    EXPECT_EQ(seeker.agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(seeker.animator->getBool("Walk"));
    // At 1 s the arrival is seen: stop, "Walk" off, stand for 1 s.
    frames(2);
    EXPECT_TRUE(seeker.agent->isStopped());
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
    frames(57);
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
    EXPECT_EQ(seeker.agent->destination(), first);
    // About 2 s: the next cycle heads for the other point (never the previous one).
    frames(3);
    EXPECT_TRUE(seeker.animator->getBool("Walk"));
    EXPECT_FALSE(seeker.agent->isStopped());
    EXPECT_NE(seeker.agent->destination(), first);
}

TEST_F(PatrolTest, MakeStaticAfterArrivalStopsOnlyUntilTheNextCycle) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);
    seeker.EnableAutoPlayer();
    seconds(0.8);   // arrived, still in the first second of the cycle
    ASSERT_EQ(seeker.agent->remainingDistance(), 0.0f);
    seeker.MakeStatic();
    seeker.agent->setSpeed(0.5f);   // the next cycle writes its own speed again
    EXPECT_TRUE(seeker.agent->isStopped());
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
    seconds(1.3);   // past the boundary at 2 s
    EXPECT_FALSE(seeker.agent->isStopped());
    EXPECT_TRUE(seeker.animator->getBool("Walk"));
    EXPECT_EQ(seeker.agent->speed(), 4.0f);
}

TEST_F(PatrolTest, MakeStaticBeforeArrivalLeavesTheSeekerWaitingForGood) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);
    seeker.EnableAutoPlayer();
    frames(3);   // on its way
    ASSERT_GT(seeker.agent->remainingDistance(), 0.0f);
    seeker.MakeStatic();
    seconds(5);
    EXPECT_GT(seeker.agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(seeker.agent->isStopped());
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
    EXPECT_GT(seeker.runningRoutines(), 0u) << "still waiting to arrive";
}

TEST_F(PatrolTest, APauseSpanningACycleBoundaryEndsThePatrolForGood) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);
    seeker.EnableAutoPlayer();
    seconds(1.5);   // standing at its first point
    gc->GameMode = Mode::Pause;
    seconds(1.0);   // the boundary at 2 s passes in Pause
    gc->GameMode = Mode::Play;
    seconds(4.0);
    EXPECT_EQ(seeker.runningRoutines(), 0u);
    EXPECT_TRUE(seeker.agent->isStopped());
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
}

TEST_F(PatrolTest, APatrolStartedInPauseEndsAtOnceAndTheAISeekerInstanceFollowsItsEnabledFlag) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    EXPECT_EQ(AutoPlayerController::Instance.get(), &seeker);
    gc->GameMode = Mode::Pause;
    frames(1);
    seeker.EnableAutoPlayer();
    EXPECT_EQ(seeker.runningRoutines(), 0u);
    EXPECT_FALSE(seeker.agent->hasDestination());
    seeker.setEnabled(false);
    EXPECT_FALSE(AutoPlayerController::Instance.isPresent());
    seeker.setEnabled(true);
    EXPECT_EQ(AutoPlayerController::Instance.get(), &seeker);
}

TEST_F(PatrolTest, MakeFinishedOfEachSeeker) {
    auto& ai = makeSeeker<AutoPlayerController>("AI");
    auto& big = makeSeeker<BigEnemyController>("Big");
    frames(1);
    ai.EnableAutoPlayer();
    big.EnableBigEnemy();
    ai.MakeFinished();
    big.MakeFinished();
    EXPECT_FALSE(ai.DetectionObject->activeSelf());
    EXPECT_TRUE(ai.agent->isStopped());
    EXPECT_FALSE(big.DetectionObject->activeSelf());
    EXPECT_FALSE(big.agent->isStopped()) << "the big enemy is not stopped";
    EXPECT_TRUE(big.animator->getBool("Walk"));
}

TEST_F(PatrolTest, MakeStuckPopsTheCageInToOnePointFourAndStopsCatchingAtOnce) {
    auto& big = makeSeeker<BigEnemyController>("Big");
    qb::GameObject& cageObject = engine.createObject("Cage", &big.gameObject());
    cageObject.setActive(false);
    big.Cage = &cageObject;
    EXPECT_EQ(BigEnemyController::Instance.get(), &big);
    frames(1);
    big.EnableBigEnemy();
    seconds(0.5);

    big.MakeStuck();
    EXPECT_TRUE(cageObject.activeSelf());
    EXPECT_FALSE(big.DetectionObject->activeSelf());
    EXPECT_TRUE(big.agent->isStopped());
    EXPECT_FALSE(big.animator->getBool("Walk"));
    EXPECT_EQ(cageObject.transform().localScale(), glm::vec3(0.0f));
    frames(15);
    const float mid = cageObject.transform().localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_EQ(cageObject.transform().localScale().y, mid) << "uniform";
    frames(14);
    EXPECT_NE(cageObject.transform().localScale().x, 1.4f);
    frames(1);   // 0.5 s
    EXPECT_EQ(cageObject.transform().localScale(), glm::vec3(1.4f));
    EXPECT_GT(big.runningRoutines(), 0u) << "the patrol is not ended by the trap";
}

}  // namespace
}  // namespace chars_test
