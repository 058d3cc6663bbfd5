// Doors: the exponential approach by frame time (never overshooting, jumping home with long
// frames), and the opener zone's flag from real contacts, two characters with one leaving.
#include <cmath>

#include "LevelFixture.h"
#include "content/LevelObjectPrefabs.h"
#include "level/OpenerController.h"

namespace level_test {
namespace {

class DoorTest : public LevelTest {
protected:
    void build() {
        levelprefab::DoorPlan plan;
        plan.closed = {0, 0, 0};
        plan.open = {0, 0, 10};
        plan.zoneCenter = {0, 0, -5};
        plan.zoneSize = {4, 4};
        opener = levelprefab::door(engine, nullptr, plan).get<OpenerController>();
        door = opener->Door.get();
    }
    float z() const { return door->transform().position().z; }

    OpenerController* opener = nullptr;
    qb::GameObject* door = nullptr;
};

TEST_F(DoorTest, EachFrameTheDoorCoversEightTimesTheFrameTimeOfTheWayLeftAtMostAllOfIt) {
    struct Row {
        double frameTime;
        float covered;   // fraction of the way in one frame
    };
    const Row rows[] = {{1.0 / 60, 8.0f / 60}, {1.0 / 30, 8.0f / 30}, {0.1, 0.8f}, {0.125, 1.0f}, {0.25, 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frameTime);
        build();
        frames(1);
        door->transform().setPosition({0, 0, 0});
        opener->remainOpen = true;
        frames(1, row.frameTime);
        EXPECT_NEAR(z(), 10.0f * row.covered, 1e-4f);
        EXPECT_EQ(door->transform().position().x, 0.0f);
        engine.destroy(opener->gameObject());
    }
}

TEST_F(DoorTest, TheApproachIsExponentialNeverOvershootsAndLeavesTheRotationAlone) {
    build();
    door->transform().setLocalEulerAngles({0, 35, 0});
    opener->remainOpen = true;
    frames(1);
    float last = z();
    float left = 10.0f - last;
    for (int i = 0; i < 50; ++i) {
        frames(1);
        EXPECT_GT(z(), last);
        EXPECT_LE(z(), 10.0f);
        EXPECT_NEAR(10.0f - z(), left * (1.0f - 8.0f / 60.0f), 1e-4f);
        last = z();
        left = 10.0f - last;
    }
    EXPECT_NEAR(door->transform().localEulerAngles().y, 35.0f, 1e-4f);
    opener->remainOpen = false;
    frames(200);
    EXPECT_NEAR(z(), 0.0f, 1e-3f);
    EXPECT_GE(z(), 0.0f);
}

TEST_F(DoorTest, ACharacterInTheZoneOpensTheDoorAndLeavingClosesIt) {
    build();
    qb::GameObject& walker = makeBody("Walker", "Agent", {10, 0, -5});
    frames(3);
    EXPECT_FALSE(opener->remainOpen);
    walker.transform().setPosition({0, 0, -5});
    seconds(1);
    EXPECT_TRUE(opener->remainOpen);
    EXPECT_NEAR(z(), 10.0f, 0.01f);
    walker.transform().setPosition({10, 0, -5});
    seconds(1);
    EXPECT_FALSE(opener->remainOpen);
    EXPECT_NEAR(z(), 0.0f, 0.01f);
}

TEST_F(DoorTest, OneOfTwoLeavingClosesOnlyUntilTheNextStepThenTheDoorOpensOn) {
    build();
    qb::GameObject& a = makeBody("A", "Agent", {-1, 0, -5});
    makeBody("B", "Player", {1, 0, -5});
    seconds(0.5);
    ASSERT_TRUE(opener->remainOpen);
    a.transform().setPosition({10, 0, -5});
    // The frame whose step delivers the leave: the flag is down and the door heads back.
    int n = 0;
    float before = z();
    while (opener->remainOpen && n < 4) {
        before = z();
        frames(1);
        ++n;
    }
    ASSERT_FALSE(opener->remainOpen);
    EXPECT_LT(z(), before);
    // The one still inside raises it again at the next step.
    for (int i = 0; i < 3 && !opener->remainOpen; ++i) frames(1);
    EXPECT_TRUE(opener->remainOpen);
    before = z();
    frames(1);
    EXPECT_GT(z(), before);
}

// The frame stands across the gap the door closes, whichever way the door is turned: a door
// turned across a corridor has its frame turned with it, not left across the corridor's length.
TEST_F(DoorTest, TheFrameIsTurnedWithTheDoor) {
    for (float yaw : {0.0f, 90.0f, 30.0f}) {
        SCOPED_TRACE(yaw);
        levelprefab::DoorPlan plan;
        plan.closed = {2, 0, 3};
        plan.open = {2, 0, 6};
        plan.yaw = yaw;
        auto* o = levelprefab::door(engine, nullptr, plan).get<OpenerController>();
        qb::GameObject* frame = o->closeTarget.get();
        ASSERT_NE(frame, nullptr);
        EXPECT_NEAR(o->Door->transform().localEulerAngles().y, yaw, 1e-3f);
        EXPECT_NEAR(frame->transform().localEulerAngles().y, yaw, 1e-3f);
        // The frame's posts stand at the door's two ends, along the door's own width.
        const glm::vec3 across = o->Door->transform().right();
        const glm::vec3 post = frame->transform().worldMatrix() * glm::vec4(plan.doorSize.x * 0.5f + 0.12f, 0, 0, 1);
        const glm::vec3 expected = plan.closed + across * (plan.doorSize.x * 0.5f + 0.12f);
        EXPECT_NEAR(glm::distance(post, expected), 0.0f, 1e-3f);
        engine.destroy(o->gameObject());
    }
}

}  // namespace
}  // namespace level_test
