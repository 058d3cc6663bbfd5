// Colliders on scene objects: contacts reach the trigger's behaviours one at a time, a collider
// switched off inside a handler raises nothing more, and the character mover slides along walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/CharacterMover.h"
#include "platform/components/Collider.h"
#include "platform/core/Engine.h"
#include "../support/SetUpEngine.h"

using namespace qb;

namespace {

// Points at the running test's log, because the engine owns the Pad components and they have no
// link to the fixture. It is null outside SetUp to TearDown, and note() then drops its line.
std::vector<std::string>* gLog = nullptr;

// Records each trigger callback as "owner: event other", for example "Pad: enter Ball". All pads
// write to one log, so the order between pads can be checked too.
class Pad : public Component {
public:
    bool switchOffOnEnter = false;
    void onTriggerEnter(GameObject& o) override {
        note("enter " + o.name);
        // This switches off the collider of the object that came in, not the pad's own, while
        // contacts of the same step may still be waiting for other pads.
        if (switchOffOnEnter)
            if (auto* c = o.get<Collider>()) c->setEnabled(false);
    }
    void onTriggerStay(GameObject& o) override { note("stay " + o.name); }
    void onTriggerExit(GameObject& o) override { note("exit " + o.name); }
    void note(const std::string& s) {
        if (gLog) gLog->push_back(gameObject().name + ": " + s);
    }
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    // Makes a solid sphere of radius 0.5; trigger is left at its default.
    GameObject& body(const std::string& name, glm::vec3 at) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.add<Collider>();
        c.kind = ShapeKind::Sphere;
        c.radius = 0.5f;
        return o;
    }
    // Makes a trigger box with sides of 2, so it reaches 1 from its centre. A ball from body()
    // touches it along x when their centres are less than 1.5 apart.
    Pad& pad(const std::string& name, glm::vec3 at) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.add<Collider>();
        c.kind = ShapeKind::Box;
        c.size = glm::vec3(2.0f);
        c.trigger = true;
        return o.add<Pad>();
    }
    // The tests count on one frame delivering one round of contacts.
    void step() { engine.frame(0.02); }
    // Declared before the engine so that it is destroyed after it, and outlives the components
    // that write to it.
    std::vector<std::string> log;
    test_support::SetUpEngine engine;
};

// At x = -3 and x = 3 the ball is well clear of the pad. The first step therefore logs nothing,
// and the four steps give just three lines.
TEST_F(PhysicsComponentsTest, EnterStayExitAsABodyCrossesAPad) {
    pad("Pad", {0, 0, 0});
    GameObject& b = body("Ball", {-3, 0, 0});
    step();
    b.transform().setPosition({0, 0, 0});
    step();
    step();
    b.transform().setPosition({3, 0, 0});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Pad: enter Ball", "Pad: stay Ball", "Pad: exit Ball"}));
}

TEST_F(PhysicsComponentsTest, AShapeSwitchedOffInAHandlerRaisesNothingMore) {
    // PadA has to be added before PadB, since contacts of one kind arrive in order of addition and
    // the switch-off must come before PadB's enter. PadB spans x -0.5 to 1.5, so the ball overlaps
    // both.
    Pad& first = pad("PadA", {0, 0, 0});
    first.switchOffOnEnter = true;
    pad("PadB", {0.5f, 0, 0});
    GameObject& b = body("Ball", {0, 0, 0});
    step();
    step();
    // PadA switched the ball off on its enter: PadB never hears of it, and nothing follows.
    EXPECT_EQ(log, (std::vector<std::string>{"PadA: enter Ball"}));
    b.get<Collider>()->setEnabled(true);  // still inside both: fresh enters
    // Left on, PadA would switch the ball off again and PadB would still hear nothing.
    first.switchOffOnEnter = false;
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"PadA: enter Ball", "PadA: enter Ball", "PadB: enter Ball"}));
}

TEST_F(PhysicsComponentsTest, DeactivatedTriggerAndDisabledBehaviourHearNothing) {
    Pad& p = pad("Pad", {0, 0, 0});
    body("Ball", {0, 0, 0});
    p.setEnabled(false);
    step();
    EXPECT_TRUE(log.empty());
    p.setEnabled(true);
    // No step runs between enabling the behaviour and deactivating its object, so the second check
    // tests the inactive object alone.
    p.gameObject().setActive(false);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsComponentsTest, ChildTriggerFollowsItsParentAndReportsTheTouchedOwner) {
    GameObject& seeker = engine.createObject("Seeker");
    GameObject& detection = engine.createObject("Detection", &seeker);
    auto& c = detection.add<Collider>();
    c.kind = ShapeKind::Sphere;
    c.trigger = true;
    detection.add<Pad>();
    body("Agent", {5, 0, 0});
    step();
    // Only the parent moves, yet the child's trigger must arrive at the agent. The first step ran
    // 5 units away; a contact there would have added a stay to the log.
    seeker.transform().setPosition({5, 0, 0});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Detection: enter Agent"}));
}

TEST_F(PhysicsComponentsTest, CharacterMoverSlidesAlongAWallAndStandsOnTheGround) {
    GameObject& ground = engine.createObject("Ground");
    auto& g = ground.add<Collider>();
    g.kind = ShapeKind::Box;
    g.size = {40, 1, 40};
    // With a height of 1, this offset puts the top of the ground at y = 0.
    g.center = {0, -0.5f, 0};
    g.isStatic = true;
    GameObject& wall = engine.createObject("Wall");
    // The wall spans x 1 to 2 and z -15 to 15. The moves add up to 10 in z, so the hero cannot get
    // past its end.
    wall.transform().setPosition({1.5f, 1, 0});
    auto& w = wall.add<Collider>();
    w.kind = ShapeKind::Box;
    w.size = {1, 2, 30};
    w.isStatic = true;
    GameObject& hero = engine.createObject("Hero");
    auto& mover = hero.add<CharacterMover>();
    // The small downward part keeps pressing the hero onto the ground; with nothing below, it
    // would add up to y = -1.
    for (int i = 0; i < 100; ++i) mover.move({0.1f, -0.01f, 0.1f});  // diagonally into the wall
    const glm::vec3 p = hero.transform().position();
    EXPECT_LE(p.x, 1.0f - 0.4f + 1e-3f);  // stopped at the wall's face, less its radius
    EXPECT_GT(p.z, 5.0f);                 // slid along it
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_TRUE(mover.isGrounded());
    mover.setEnabled(false);
    mover.move({1, 0, 0});
    EXPECT_EQ(hero.transform().position(), p);
}

}  // namespace
