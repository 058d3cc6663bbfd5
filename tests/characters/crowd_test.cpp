// The crowd: target hand-out in turn, random agents and targets, fading, stopping, blinking.
#include <set>

#include "CharactersFixture.h"
#include "characters/AgentContainerController.h"
#include "characters/AutoPlayerSeekDetection.h"
#include "characters/ControlledAgentSeekDetection.h"

namespace chars_test {
namespace {

class CrowdTest : public CharactersTest {
protected:
    // A container with the given agents (positions) and target points (positions).
    AgentContainerController& makeCrowd(const std::vector<glm::vec3>& agents, const std::vector<glm::vec3>& points) {
        qb::GameObject& container = engine.createObject("Crowd");
        auto& crowd = container.add<AgentContainerController>();
        for (size_t i = 0; i < agents.size(); ++i) makeAgent(&container, "Agent" + std::to_string(i), agents[i]);
        qb::GameObject& targets = engine.createObject("Targets");
        for (size_t i = 0; i < points.size(); ++i)
            engine.createObject("Point" + std::to_string(i), &targets).transform().setPosition(points[i]);
        crowd.Targets = &targets;
        return crowd;
    }
    static qb::GameObject& agent(AgentContainerController& c, size_t i) { return *c.gameObject().child(i); }
    static glm::vec3 destinationOf(AgentContainerController& c, size_t i) {
        return agent(c, i).get<qb::NavAgent>()->destination();
    }
    static glm::vec3 point(AgentContainerController& c, size_t i) { return c.Targets->child(i)->transform().position(); }
};

// Without a walkable mesh the agents stand and their remaining distance is the straight way
// to the destination, so who is "arrived" is set by where they stand.
TEST_F(CrowdTest, PointsAreHandedOutInTurnAcrossTheWholeCrowd) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    // Agent 0 stands on point 0 and agent 1 on point 1: both "arrive" at once; agent 2 is far.
    AgentContainerController& crowd = makeCrowd({{0, 0, 0}, {10, 0, 0}, {100, 0, 100}}, points);
    frames(1);
    crowd.SetContinuousMovement();
    // Hand-out 0, 1, 2 in sibling order, then at once (the wandering check runs within the call)
    // 3 to agent 0 and 0 to agent 1, the first to qualify.
    EXPECT_EQ(destinationOf(crowd, 0), points[3]);
    EXPECT_EQ(destinationOf(crowd, 1), points[0]);
    EXPECT_EQ(destinationOf(crowd, 2), points[2]);
    EXPECT_EQ(crowd.index, 5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(agent(crowd, i).get<qb::Animator>()->getBool("Walk"));
    frames(5);
    EXPECT_EQ(crowd.index, 5) << "nobody is within 1 unit of their destination now";
}

TEST_F(CrowdTest, OnlyFreeAgentsAreSentOnOrStopped) {
    const std::vector<glm::vec3> points = {{0, 0, 5}, {0, 0, 10}, {0, 0, 15}, {0, 0, 20}};
    AgentContainerController& crowd = makeCrowd({{5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}, points);
    agent(crowd, 1).setActive(false);           // the one the controlled agent replaced
    cage(agent(crowd, 2)).setActive(true);      // caught
    frames(1);
    crowd.SetContinuousMovement();
    EXPECT_EQ(destinationOf(crowd, 0), points[0]);
    EXPECT_EQ(destinationOf(crowd, 3), points[1]);
    EXPECT_FALSE(agent(crowd, 2).get<qb::NavAgent>()->hasDestination());
    EXPECT_FALSE(agent(crowd, 2).get<qb::Animator>()->getBool("Walk"));
    EXPECT_EQ(crowd.index, 2);

    crowd.MakeFinished();
    EXPECT_TRUE(agent(crowd, 0).get<qb::NavAgent>()->isStopped());
    EXPECT_FALSE(agent(crowd, 0).get<qb::Animator>()->getBool("Walk"));
    EXPECT_FALSE(agent(crowd, 2).get<qb::NavAgent>()->isStopped());
}

TEST_F(CrowdTest, WalkingAgentsGetTheNextPointOnArrivalButACaughtOneDoesNot) {
    buildGround();
    const std::vector<glm::vec3> points = {{2, 0, 0}, {-8, 0, 0}, {12, 0, 0}};
    AgentContainerController& crowd = makeCrowd({{0, 0, 0}, {0, 0, 4}}, points);
    frames(1);
    crowd.SetContinuousMovement();   // agent 0 -> point 0 (2 away), agent 1 -> point 1
    cage(agent(crowd, 1)).setActive(true);
    seconds(3);   // agent 0 arrives within 1 unit and is sent on to point 2
    EXPECT_EQ(destinationOf(crowd, 0), points[2]);
    EXPECT_EQ(destinationOf(crowd, 1), points[1]);
    EXPECT_EQ(crowd.index, 3);
}

TEST_F(CrowdTest, TheInstanceIsSetWhenTheContainerStarts) {
    AgentContainerController& crowd = makeCrowd({{0, 0, 0}}, {{1, 0, 0}});
    EXPECT_FALSE(AgentContainerController::Instance.isPresent());
    frames(1);
    EXPECT_EQ(AgentContainerController::Instance.get(), &crowd);
    engine.destroy(crowd.gameObject());
    EXPECT_FALSE(AgentContainerController::Instance.isPresent());
}

TEST_F(CrowdTest, GetRandomTargetNeverReturnsThePreviousDestinationWithTwoOrMorePoints) {
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        std::vector<glm::vec3> points;
        for (int i = 0; i < count; ++i) points.push_back({float(i), 0, 0});
        AgentContainerController& crowd = makeCrowd({{0, 0, 0}}, points);
        std::set<qb::GameObject*> seen;
        for (int prev = 0; prev < count; ++prev) {
            qb::GameObject* previous = crowd.Targets->child(prev);
            for (int draw = 0; draw < 200; ++draw) {
                qb::GameObject* got = crowd.GetRandomTarget(previous);
                ASSERT_NE(got, nullptr);
                EXPECT_NE(got, previous);
                EXPECT_EQ(got->parent(), crowd.Targets.get());
                seen.insert(got);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(count)) << "every point is reachable";
        // Without a previous destination every point can come.
        std::set<qb::GameObject*> free;
        for (int draw = 0; draw < 200; ++draw) free.insert(crowd.GetRandomTarget(nullptr));
        EXPECT_EQ(free.size(), static_cast<size_t>(count));
    }
}

TEST_F(CrowdTest, TheLastPointRepeatedWrapsToTheFirstAndASinglePointComesBack) {
    AgentContainerController& two = makeCrowd({{0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(two.GetRandomTarget(two.Targets->child(1)), two.Targets->child(0));
    AgentContainerController& one = makeCrowd({{0, 0, 0}}, {{0, 0, 0}});
    EXPECT_EQ(one.GetRandomTarget(one.Targets->child(0)), one.Targets->child(0));
}

TEST_F(CrowdTest, GetRandomAgentDrawsAnyChildInactiveAndCaughtIncluded) {
    AgentContainerController& crowd = makeCrowd({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}});
    agent(crowd, 0).setActive(false);
    cage(agent(crowd, 1)).setActive(true);
    std::set<qb::GameObject*> seen;
    for (int i = 0; i < 200; ++i) seen.insert(crowd.GetRandomAgent(nullptr));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CrowdTest, FadingHidesEveryAgentThreeSecondsLaterInactiveAndCaughtToo) {
    AgentContainerController& crowd = makeCrowd({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}});
    agent(crowd, 0).setActive(false);
    cage(agent(crowd, 1)).setActive(true);
    frames(1);
    crowd.MakeFade();
    frames(179);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bodyMesh(agent(crowd, i)).visible);
    frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bodyMesh(agent(crowd, i)).visible) << i;
}

TEST_F(CrowdTest, ContinuosBlinkingFinishesEveryPassItBegins) {
    struct Row {
        int meshes;
        int time;
        int blinks;   // smallest multiple of `meshes` not below `time` (0 for time <= 0)
    };
    const Row rows[] = {{2, 3, 4}, {2, 4, 4}, {3, 1, 3}, {1, 2, 2}, {2, 0, 0}, {2, -1, 0}, {0, 3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.meshes << " meshes, time " << row.time);
        qb::GameObject& container = engine.createObject("Blinker");
        auto& crowd = container.add<AgentContainerController>();
        std::vector<qb::MeshRenderer*> meshes;
        for (int i = 0; i < row.meshes; ++i) {
            auto& m = engine.createObject("Wall", &container).add<qb::MeshRenderer>();
            m.isStatic = true;
            m.visible = false;
            meshes.push_back(&m);
        }
        engine.createObject("Moving", &container).add<qb::MeshRenderer>();   // not static: left alone
        auto& hidden = engine.createObject("Hidden", &container).add<qb::MeshRenderer>();
        hidden.isStatic = true;
        hidden.gameObject().setActive(false);   // not on an active object: left alone

        crowd.StartBlinking(row.time);
        int shownHalves = 0;
        // Count, frame by frame, the half seconds in which some mesh is shown.
        for (int half = 0; half < 2 * (row.blinks + 2); ++half) {
            bool anyShown = false;
            for (auto* m : meshes) anyShown = anyShown || m->visible;
            if (half % 2 == 0 && anyShown) ++shownHalves;
            frames(30);
        }
        EXPECT_EQ(shownHalves, row.blinks);
        EXPECT_EQ(crowd.runningRoutines(), 0u) << "the blinking has ended";
        for (auto* m : meshes) EXPECT_FALSE(m->visible) << "every blinked mesh ends invisible";
        EXPECT_TRUE(hidden.visible);
        engine.destroy(container);
    }
}

TEST_F(CrowdTest, ABlinkIsHalfASecondShownAndHalfASecondHiddenOneMeshAfterTheOther) {
    qb::GameObject& container = engine.createObject("Blinker");
    auto& crowd = container.add<AgentContainerController>();
    auto& a = engine.createObject("A", &container).add<qb::MeshRenderer>();
    auto& b = engine.createObject("B", &container).add<qb::MeshRenderer>();
    a.isStatic = b.isStatic = true;
    a.visible = b.visible = false;
    crowd.StartBlinking(3);   // two passes over two meshes: four blinks, four seconds
    const struct {
        int frame;
        bool a, b;
    } timeline[] = {{0, true, false}, {29, true, false}, {30, false, false}, {60, false, true},
                    {90, false, false}, {120, true, false}, {180, false, true}, {239, false, false},
                    {240, false, false}};
    int at = 0;
    for (const auto& t : timeline) {
        frames(t.frame - at);
        at = t.frame;
        EXPECT_EQ(a.visible, t.a) << "frame " << t.frame;
        EXPECT_EQ(b.visible, t.b) << "frame " << t.frame;
    }
    EXPECT_EQ(crowd.runningRoutines(), 0u);
}

}  // namespace
}  // namespace chars_test

namespace chars_test {
namespace {

// Caught by the AI seeker and freed by the controlled agent, a crowd member runs off to the
// next point of the hand-out and goes on wandering from there.
TEST_F(CrowdTest, AFreedAgentRunsOffToTheNextPointAndWandersOn) {
    buildGround();
    makeMatch(Function::Hide);
    makeObjective();
    const std::vector<glm::vec3> points = {{-10, 0, 0}, {0, 0, 4}, {0, 0, -10}};
    AgentContainerController& crowd = makeCrowd({{-6, 0, 0}}, points);
    auto& catcher = engine.createObject("SeekerDetection").add<AutoPlayerSeekDetection>();
    auto& freer = engine.createObject("ControlledDetection").add<ControlledAgentSeekDetection>();
    frames(1);
    crowd.SetContinuousMovement();   // -> point 0
    ASSERT_EQ(crowd.index, 1);
    qb::GameObject& freed = agent(crowd, 0);
    auto* nav = freed.get<qb::NavAgent>();
    seconds(0.5);
    catcher.onTriggerEnter(freed);
    ASSERT_TRUE(nav->isStopped());
    seconds(1);
    const glm::vec3 cagedAt = freed.transform().position();

    freer.onTriggerEnter(freed);
    EXPECT_FALSE(nav->isStopped());
    EXPECT_EQ(nav->speed(), 1.0f);
    EXPECT_EQ(destinationOf(crowd, 0), points[1]) << "the hand-out's next point";
    EXPECT_EQ(crowd.index, 2);
    EXPECT_TRUE(freed.get<qb::Animator>()->getBool("Walk"));

    seconds(2);
    EXPECT_GT(glm::distance(freed.transform().position(), cagedAt), 1.5f) << "it walks away from the cage";
    seconds(6);   // about 7 units at speed 1: there, and sent on by the wandering
    EXPECT_EQ(destinationOf(crowd, 0), points[2]);
    EXPECT_EQ(crowd.index, 3);
}

}  // namespace
}  // namespace chars_test
