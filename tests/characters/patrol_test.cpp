// The AI seekers' patrol: the cycle's timing, arrival near a point it cannot reach, camera moves
// that hold the match, the end once the match is decided, and the trap.
#include <utility>
#include <vector>

#include "CharactersFixture.h"
#include "characters/AgentContainerController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/Patrol.h"
#include "content/DesignData.h"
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

TEST_F(PatrolTest, MakeStaticBeforeArrivalHoldsTheSeekerASecondThenItsCycleGoesOn) {
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);
    seeker.EnableAutoPlayer();
    const glm::vec3 first = seeker.agent->destination();
    frames(3);   // on its way
    ASSERT_GT(seeker.agent->remainingDistance(), 0.1f);
    seeker.MakeStatic();
    seconds(1.9);   // no nearer for a second of the arrival test: taken as arrived, now standing
    EXPECT_GT(seeker.agent->remainingDistance(), 0.1f);
    EXPECT_TRUE(seeker.agent->isStopped());
    EXPECT_FALSE(seeker.animator->getBool("Walk"));
    seconds(1.2);   // stood its second: on to the other point
    EXPECT_FALSE(seeker.agent->isStopped());
    EXPECT_TRUE(seeker.animator->getBool("Walk"));
    EXPECT_NE(seeker.agent->destination(), first);
}

// Caged crowd members stand on both points, so neither can be reached exactly: the seeker
// comes as near as they let it and walks on, point after point.
TEST_F(PatrolTest, ACagedMemberStandingOnThePointDoesNotHoldThePatrol) {
    qb::GameObject& members = engine.createObject("Members");
    for (auto [name, x] : {std::pair{"OnEast", 1.0f}, std::pair{"OnWest", -1.0f}}) {
        qb::GameObject& a = makeAgent(&members, name, {x, 0, 0});
        cage(a).setActive(true);
        a.get<qb::NavAgent>()->setStopped(true);
    }
    auto& seeker = makeSeeker<AutoPlayerController>("AI");
    frames(1);
    seeker.EnableAutoPlayer();
    int legs = 0;
    glm::vec3 heading = seeker.agent->destination();
    for (int i = 0; i < 12 * 60; ++i) {
        frames(1);
        if (seeker.agent->destination() != heading) ++legs, heading = seeker.agent->destination();
    }
    EXPECT_GE(legs, 3) << "a leg at least every few seconds";
    EXPECT_GT(seeker.runningRoutines(), 0u);
}

TEST(ArrivalWatch, CloseEnoughOrNoNearerForASecond) {
    struct Step {
        double time;
        float remaining;
        bool arrived;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"on the point", {{0.0, 0.0f, true}}},
        {"within 0.1", {{0.0, 0.1f, true}}},
        {"just beyond 0.1", {{0.0, 0.11f, false}, {0.5, 0.11f, false}}},
        {"walking on", {{0.0, 3.0f, false}, {0.9, 2.0f, false}, {1.8, 1.0f, false}, {2.7, 0.5f, false}}},
        {"standing a second", {{0.0, 2.0f, false}, {0.5, 2.0f, false}, {0.99, 2.0f, false}, {1.0, 2.0f, true}}},
        {"creeping by less than 1 cm", {{0.0, 2.0f, false}, {0.5, 1.995f, false}, {1.0, 1.991f, true}}},
        {"a centimetre restarts the second", {{0.0, 2.0f, false}, {0.8, 1.98f, false}, {1.5, 1.98f, false},
                                              {1.8, 1.98f, true}}},
        {"pushed back is no progress", {{0.0, 2.0f, false}, {0.5, 2.5f, false}, {1.0, 2.2f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArrivalWatch watch(builtInDesignData().tunables.characters.patrol);
        for (const Step& s : c.steps) EXPECT_EQ(watch.arrived(s.remaining, s.time), s.arrived) << "at " << s.time;
    }
}

// A camera move's Pause over the end of a cycle holds the patrol while the match runs; a decided
// match ends it for good.
TEST_F(PatrolTest, APauseSpanningACycleBoundaryHoldsThePatrolUntilPlayUnlessTheMatchIsDecided) {
    for (bool decided : {false, true}) {
        SCOPED_TRACE(decided ? "decided" : "held by a camera move");
        auto& seeker = makeSeeker<AutoPlayerController>(decided ? "AI decided" : "AI held");
        frames(1);
        seeker.EnableAutoPlayer();
        seconds(1.5);   // standing at its first point
        const glm::vec3 first = seeker.agent->destination();
        if (decided) gc->GameCompleted();
        gc->GameMode = Mode::Pause;
        seconds(1.0);   // the boundary at 2 s passes in Pause
        EXPECT_TRUE(seeker.agent->isStopped());
        EXPECT_EQ(seeker.agent->destination(), first);
        if (!decided) gc->GameMode = Mode::Play;
        frames(1);
        EXPECT_EQ(seeker.runningRoutines() > 0, !decided);
        EXPECT_EQ(seeker.agent->isStopped(), decided);
        EXPECT_EQ(seeker.agent->destination() != first, !decided) << "the next point in the first frame of Play";
        seeker.gameObject().setActive(false);
    }
}

// The release itself can fall inside a camera move: the patrols start held and walk at Play.
TEST_F(PatrolTest, APatrolReleasedDuringACameraMoveWalksOnceTheMatchPlays) {
    gc->OnCounterBetween();
    gc->GameMode = Mode::Pause;
    auto& ai = makeSeeker<AutoPlayerController>("AI");
    auto& big = makeSeeker<BigEnemyController>("Big");
    frames(1);
    ai.EnableAutoPlayer();
    big.EnableBigEnemy();
    seconds(2);
    EXPECT_FALSE(ai.agent->hasDestination());
    EXPECT_FALSE(big.agent->hasDestination());
    gc->GameMode = Mode::Play;
    frames(1);
    for (qb::NavAgent* nav : {ai.agent.get(), big.agent.get()}) {
        EXPECT_TRUE(nav->hasDestination());
        EXPECT_FALSE(nav->isStopped());
    }
}

TEST_F(PatrolTest, ATrappedBigEnemyStaysWhereTheTrapFoundIt) {
    auto& big = makeSeeker<BigEnemyController>("Big");
    qb::GameObject& cageObject = engine.createObject("Cage", &big.gameObject());
    cageObject.setActive(false);
    big.Cage = &cageObject;
    frames(1);
    big.EnableBigEnemy();
    frames(6);   // on its way
    big.MakeStuck();
    const glm::vec3 at = big.transform().position();
    seconds(6);
    EXPECT_EQ(big.runningRoutines(), 0u) << "its patrol ended at the next cycle";
    EXPECT_TRUE(big.agent->isStopped());
    EXPECT_FALSE(big.animator->getBool("Walk"));
    EXPECT_EQ(big.transform().position(), at);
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
