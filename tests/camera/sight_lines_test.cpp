// Keeping the characters in sight: which meshes open (those the lines from the camera to a
// watched character cross), how fast they open and close, and what is never opened.
#include "../characters/CharactersFixture.h"
#include "camera/SightLines.h"
#include "characters/BigEnemyController.h"
#include "platform/components/Camera.h"

namespace chars_test {
namespace {

class SightLinesTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        gc = &makeMatch(Function::Hide);
        qb::GameObject& cam = engine.createObject("Main Camera");
        cam.transform().setPosition({0, 15, -12.5f});
        lens = &cam.add<qb::Camera>();
        sight = &cam.add<SightLines>();
        hider = &engine.createObject("Hider");
        gc->_ControllableAgent = hider;
    }
    // A wall of the level: a static box standing on the ground at `at`.
    qb::MeshRenderer& wall(glm::vec3 at, glm::vec3 size, float yaw = 0.0f) {
        qb::GameObject& o = engine.createObject("Wall");
        o.transform().setPosition(at);
        o.transform().setLocalEulerAngles({0, yaw, 0});
        auto& m = o.add<qb::MeshRenderer>();
        m.size = size;
        m.offset = {0, size.y * 0.5f, 0};
        m.isStatic = true;
        return m;
    }
    GameController* gc = nullptr;
    qb::Camera* lens = nullptr;
    SightLines* sight = nullptr;
    qb::GameObject* hider = nullptr;
};

TEST_F(SightLinesTest, OnlyWhatStandsBetweenTheCameraAndACharacterOpens) {
    struct Row {
        const char* what;
        glm::vec3 at, size;
        float yaw;
        bool opens;
    };
    const Row rows[] = {
        {"a wall just before the hider", {0, 0, -1.5f}, {8, 3, 0.5f}, 0, true},
        {"a waist-high wall close before it hides its feet", {0, 0, -0.45f}, {8, 1.2f, 0.3f}, 0, true},
        {"a wall turned across the line", {0, 0, -2.0f}, {8, 3, 0.5f}, 60, true},
        {"a wall behind the hider", {0, 0, 2.0f}, {8, 3, 0.5f}, 0, false},
        {"a wall beside the line", {6, 0, -2.0f}, {3, 3, 0.5f}, 0, false},
        {"a kerb too low to hide anything", {0, 0, -1.5f}, {8, 0.2f, 0.5f}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        qb::MeshRenderer& m = wall(row.at, row.size, row.yaw);
        frames(30);   // the list of meshes is refreshed, then half a second of easing
        EXPECT_EQ(m.seeThrough, row.opens ? 1.0f : 0.0f);
        engine.destroy(m.gameObject());
        frames(1);
    }
}

TEST_F(SightLinesTest, ItOpensAndClosesOverAFifthOfASecond) {
    qb::MeshRenderer& m = wall({0, 0, -1.5f}, {8, 3, 0.5f});
    frames(1, 0.05);   // the first look finds the wall and opens it a quarter of the way
    EXPECT_FLOAT_EQ(m.seeThrough, 0.25f);
    frames(2, 0.05);
    EXPECT_FLOAT_EQ(m.seeThrough, 0.75f);
    frames(2, 0.05);
    EXPECT_EQ(m.seeThrough, 1.0f);
    hider->transform().setPosition({0, 0, -8});   // walks out in front of the wall
    frames(1, 0.05);
    EXPECT_FLOAT_EQ(m.seeThrough, 0.75f);
    frames(3, 0.05);
    EXPECT_EQ(m.seeThrough, 0.0f);
    hider->transform().setPosition({0, 0, 0});   // and back behind it
    frames(4, 0.05);
    EXPECT_EQ(m.seeThrough, 1.0f);
}

TEST_F(SightLinesTest, TheSeekersAndTheBigEnemyAreWatchedAsTheHiderIs) {
    hider->transform().setPosition({-10, 0, -10});   // in the open
    qb::GameObject& enemy = engine.createObject("Big");
    enemy.add<BigEnemyController>();
    enemy.transform().setPosition({10, 0, 4});
    qb::MeshRenderer& before = wall({10, 0, 2.5f}, {4, 3, 0.5f});
    qb::MeshRenderer& elsewhere = wall({0, 0, 10}, {4, 3, 0.5f});
    frames(30);
    EXPECT_EQ(before.seeThrough, 1.0f);
    EXPECT_EQ(elsewhere.seeThrough, 0.0f);
    ASSERT_EQ(lens->sightPoints.size(), 2u);
    EXPECT_EQ(lens->sightPoints[0], glm::vec3(-10, 0.8f, -10));
    EXPECT_EQ(lens->sightPoints[1], glm::vec3(10, 0.8f, 4));
    EXPECT_EQ(lens->sightRadius, sight->sightRadius);
}

TEST_F(SightLinesTest, CharactersZonesAndClearMeshesNeverOpen) {
    auto body = [&](const char* name) -> qb::MeshRenderer& {
        qb::GameObject& o = engine.createObject(name);
        o.transform().setPosition({0, 0, -1.5f});
        auto& m = o.add<qb::MeshRenderer>();
        m.size = {8, 3, 0.5f};
        m.offset = {0, 1.5f, 0};
        return m;
    };
    qb::MeshRenderer& agent = body("Agent");
    agent.isStatic = true;
    agent.gameObject().add<qb::Animator>();   // a character's own mesh
    qb::MeshRenderer& zone = body("Zone");
    zone.gameObject().add<qb::Collider>().trigger = true;   // neither static nor solid
    qb::MeshRenderer& glass = body("Glass");
    glass.isStatic = true;
    glass.material().transparent = true;
    qb::MeshRenderer& door = body("Door");
    door.gameObject().add<qb::Collider>();   // solid, moving: opens
    frames(30);
    EXPECT_EQ(agent.seeThrough, 0.0f);
    EXPECT_EQ(zone.seeThrough, 0.0f);
    EXPECT_EQ(glass.seeThrough, 0.0f);
    EXPECT_EQ(door.seeThrough, 1.0f);
}

TEST_F(SightLinesTest, AMeshDestroyedWhileOpenIsLetGo) {
    qb::MeshRenderer& m = wall({0, 0, -1.5f}, {8, 3, 0.5f});
    frames(5);
    engine.destroy(m.gameObject());
    frames(40);   // through a refresh: nothing is read through a stale handle
    EXPECT_TRUE(lens->sightPoints.size() == 1u);
}

}  // namespace
}  // namespace chars_test
