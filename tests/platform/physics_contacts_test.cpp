// Trigger contacts over steps: the enter/stay/exit sequence, the order within a step, and what
// switching a shape off, removing or adding it does, also from inside a contact callback.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace qb {
namespace {

using Lines = std::vector<std::string>;

// Shapes carry a one-letter name as their user number; a contact reads "Enter 1 A".
std::string line(const ContactEvent& e) {
    static const char* kinds[] = {"Enter", "Stay", "Exit"};
    return std::string(kinds[int(e.kind)]) + " " + char(e.triggerUser) + " " + char(e.otherUser);
}

Lines stepOnce(PhysicsWorld& world, const std::function<void(const ContactEvent&)>& also = {}) {
    Lines out;
    world.step([&](const ContactEvent& e) {
        out.push_back(line(e));
        if (also) also(e);
    });
    return out;
}

ShapeDesc ball(glm::vec3 c, float r = 0.5f) { return {.kind = ShapeKind::Sphere, .center = c, .radius = r}; }
ShapeDesc zone(glm::vec3 c, glm::vec3 half, float yaw = 0) {
    return {.kind = ShapeKind::Box, .center = c, .halfExtents = half, .yawDegrees = yaw, .trigger = true};
}

// A ball rolling along x through a trigger box; the contact expected at each place.
struct PassRow {
    float x;
    const char* expected;  // "" for no contact
};

TEST(PhysicsContacts, BallPassingThroughGivesEnterStaysExit) {
    struct Case {
        float yaw;   // of the trigger box, half size 1: reaches 1 along x unturned, sqrt(2) at 45
        std::vector<PassRow> rows;
    };
    const Case cases[] = {
        {0, {{-3, ""}, {-1.6f, ""}, {-1.4f, "Enter"}, {0, "Stay"}, {1.4f, "Stay"}, {1.6f, "Exit"},
             {3, ""}, {1.0f, "Enter"}, {-1.0f, "Stay"}, {-1.6f, "Exit"}}},
        {45, {{-3, ""}, {-1.95f, ""}, {-1.85f, "Enter"}, {1.85f, "Stay"}, {1.95f, "Exit"}}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        const ShapeId pad = world.add(zone({0, 0, 0}, {1, 1, 1}, c.yaw), '1');
        const ShapeId b = world.add(ball({-5, 0, 0}), 'A');
        for (const PassRow& row : c.rows) {
            world.setPose(b, {row.x, 0, 0}, 0);
            const Lines got = stepOnce(world);
            const Lines want = *row.expected ? Lines{std::string(row.expected) + " 1 A"} : Lines{};
            EXPECT_EQ(got, want) << "yaw " << c.yaw << " at x " << row.x;
            EXPECT_EQ(world.overlapping(pad).size(), std::string(row.expected) == "Enter" ||
                                                         std::string(row.expected) == "Stay"
                                                         ? 1u : 0u);
        }
    }
}

TEST(PhysicsContacts, StepGivesEntersThenStaysThenExitsInOrderOfAddition) {
    PhysicsWorld world;
    // Reused slots hand out ids in reverse: the order must follow addition, not ids.
    std::vector<ShapeId> spare;
    for (int i = 0; i < 5; ++i) spare.push_back(world.add(ball({100, 0, 0}), '-'));
    for (ShapeId s : spare) world.remove(s);
    const ShapeId t1 = world.add(zone({0, 0, 0}, {2, 1, 1}), '1');
    const ShapeId t2 = world.add(zone({10, 0, 0}, {2, 1, 1}), '2');
    ASSERT_LT(t2, t1);
    const ShapeId a = world.add(ball({0, 0, 0}), 'A');    // in 1
    const ShapeId b = world.add(ball({1, 0, 0}), 'B');    // in 1
    const ShapeId c = world.add(ball({10, 0, 0}), 'C');   // in 2
    ASSERT_LT(c, b);
    EXPECT_EQ(stepOnce(world), (Lines{"Enter 1 A", "Enter 1 B", "Enter 2 C"}));
    // A leaves 1 for 2; C goes into 1 and out of 2; B stays.
    world.setPose(a, {9, 0, 0}, 0);
    world.setPose(c, {-1, 0, 0}, 0);
    EXPECT_EQ(stepOnce(world), (Lines{"Enter 1 C", "Enter 2 A", "Stay 1 B", "Exit 1 A", "Exit 2 C"}));
    // Moving the trigger itself works the same way.
    world.setPose(t2, {0, 0, 0}, 0);
    EXPECT_EQ(stepOnce(world), (Lines{"Enter 2 B", "Enter 2 C", "Stay 1 B", "Stay 1 C", "Exit 2 A"}));
}

// What a callback does while the step's contacts are delivered, and what follows.
enum class Action { SwitchOff, SwitchOffAndOn, Remove, SwitchOffLaterTrigger, RemoveStayingTrigger, AddShape };

struct CallbackRow {
    std::string name;
    Action action;
    Lines duringStep;     // the step whose first enter runs the action
    Lines nextStep;
    Lines afterSwitchOn;  // after A (if it is still there) is switched on again between steps
};

void PrintTo(const CallbackRow& row, std::ostream* os) { *os << row.name; }

class PhysicsContactCallback : public ::testing::TestWithParam<CallbackRow> {};

// Triggers along x: 1 covers everything, 3 covers x in [-3, -1], 0 and 2 cover x in [1, 3].
// A goes from x -2 to x 2: it enters 0 and 2, stays in 1, leaves 3; B stays in 1 throughout.
// The action runs on the first enter of that step, "Enter 0 A".
TEST_P(PhysicsContactCallback, LaterContactsOfASwitchedShapeAreDropped) {
    const CallbackRow& row = GetParam();
    PhysicsWorld world;
    const ShapeId t0 = world.add(zone({2, 0, 0}, {1, 1, 1}), '0');
    const ShapeId t1 = world.add(zone({0, 0, 0}, {5, 1, 1}), '1');
    const ShapeId t2 = world.add(zone({2, 0, 0}, {1, 1, 1}), '2');
    world.add(zone({-2, 0, 0}, {1, 1, 1}), '3');
    const ShapeId a = world.add(ball({-2, 0, 0}, 0.1f), 'A');
    world.add(ball({0, 0, 0}, 0.1f), 'B');
    ASSERT_EQ(stepOnce(world), (Lines{"Enter 1 A", "Enter 1 B", "Enter 3 A"}));

    world.setPose(a, {2, 0, 0}, 0);
    bool done = false;
    const Lines during = stepOnce(world, [&](const ContactEvent& e) {
        if (done || e.trigger != t0) return;
        done = true;
        switch (row.action) {
        case Action::SwitchOff: world.setEnabled(a, false); break;
        case Action::SwitchOffAndOn: world.setEnabled(a, false); world.setEnabled(a, true); break;
        case Action::Remove: world.remove(a); break;
        case Action::SwitchOffLaterTrigger: world.setEnabled(t2, false); break;
        case Action::RemoveStayingTrigger: world.remove(t1); break;
        case Action::AddShape: world.add(ball({2, 0, 0}, 0.1f), 'C'); break;
        }
    });
    EXPECT_EQ(during, row.duringStep);
    EXPECT_EQ(stepOnce(world), row.nextStep);
    world.setEnabled(a, true);
    world.setEnabled(t2, true);
    EXPECT_EQ(stepOnce(world), row.afterSwitchOn);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsContacts, PhysicsContactCallback,
    ::testing::Values(
        CallbackRow{"switch_off",
                    Action::SwitchOff,
                    {"Enter 0 A", "Stay 1 B"},
                    {"Stay 1 B"},
                    {"Enter 0 A", "Enter 1 A", "Enter 2 A", "Stay 1 B"}},
        // Off and on again at once: still nothing more this step, a fresh enter at the next.
        CallbackRow{"switch_off_and_on",
                    Action::SwitchOffAndOn,
                    {"Enter 0 A", "Stay 1 B"},
                    {"Enter 0 A", "Enter 1 A", "Enter 2 A", "Stay 1 B"},
                    {"Stay 0 A", "Stay 1 A", "Stay 1 B", "Stay 2 A"}},
        CallbackRow{"remove",
                    Action::Remove,
                    {"Enter 0 A", "Stay 1 B"},
                    {"Stay 1 B"},
                    {"Stay 1 B"}},
        // Only the trigger's own contacts go; A's others are still delivered.
        CallbackRow{"switch_off_a_later_trigger",
                    Action::SwitchOffLaterTrigger,
                    {"Enter 0 A", "Stay 1 A", "Stay 1 B", "Exit 3 A"},
                    {"Stay 0 A", "Stay 1 A", "Stay 1 B"},
                    {"Enter 2 A", "Stay 0 A", "Stay 1 A", "Stay 1 B"}},
        CallbackRow{"remove_a_trigger_with_stays",
                    Action::RemoveStayingTrigger,
                    {"Enter 0 A", "Enter 2 A", "Exit 3 A"},
                    {"Stay 0 A", "Stay 2 A"},
                    {"Stay 0 A", "Stay 2 A"}},
        // A shape added inside a callback is seen at the next step.
        CallbackRow{"add_a_shape",
                    Action::AddShape,
                    {"Enter 0 A", "Enter 2 A", "Stay 1 A", "Stay 1 B", "Exit 3 A"},
                    {"Enter 0 C", "Enter 1 C", "Enter 2 C", "Stay 0 A", "Stay 1 A", "Stay 1 B", "Stay 2 A"},
                    {"Stay 0 A", "Stay 0 C", "Stay 1 A", "Stay 1 B", "Stay 1 C", "Stay 2 A", "Stay 2 C"}}),
    [](const ::testing::TestParamInfo<CallbackRow>& info) { return info.param.name; });

TEST(PhysicsContacts, SwitchedOffBetweenStepsIsForgottenWithoutExit) {
    PhysicsWorld world;
    const ShapeId pad = world.add(zone({0, 0, 0}, {1, 1, 1}), '1');
    const ShapeId a = world.add(ball({0, 0, 0}), 'A');
    ASSERT_EQ(stepOnce(world), Lines{"Enter 1 A"});
    for (ShapeId which : {a, pad}) {
        world.setEnabled(which, false);
        EXPECT_FALSE(world.enabled(which));
        EXPECT_TRUE(world.overlapping(pad).empty());
        EXPECT_EQ(stepOnce(world), Lines{});
        // Moved away while off: still no exit once back on, as nothing overlaps.
        world.setPose(a, {5, 0, 0}, 0);
        world.setEnabled(which, true);
        EXPECT_EQ(stepOnce(world), Lines{});
        world.setPose(a, {0, 0, 0}, 0);
        EXPECT_EQ(stepOnce(world), Lines{"Enter 1 A"});
    }
}

TEST(PhysicsContacts, OnlyTriggersAgainstContactShapesAreTested) {
    struct Row {
        const char* name;
        bool triggerStatic, otherTrigger, otherStatic;
        bool reported;
    };
    const Row rows[] = {
        {"moving_trigger_moving_shape", false, false, false, true},
        {"moving_trigger_static_wall", false, false, true, true},
        {"static_trigger_moving_shape", true, false, false, true},
        {"static_trigger_static_wall", true, false, true, false},
        {"trigger_against_trigger", false, true, false, false},
        {"static_trigger_against_trigger", true, true, true, false},
    };
    for (const Row& r : rows) {
        PhysicsWorld world;
        ShapeDesc t = zone({0, 0, 0}, {1, 1, 1});
        t.isStatic = r.triggerStatic;
        ShapeDesc o = ball({0.5f, 0, 0});
        o.trigger = r.otherTrigger;
        o.isStatic = r.otherStatic;
        world.add(t, '1');
        world.add(o, 'A');
        EXPECT_EQ(stepOnce(world), r.reported ? Lines{"Enter 1 A"} : Lines{}) << r.name;
    }
}

TEST(PhysicsContacts, ChangingRoleForgetsPairsAndCharacterMovesAreSeenNextStep) {
    PhysicsWorld world;
    world.add({.kind = ShapeKind::Box, .center = {0, -0.5f, 0}, .halfExtents = {20, 0.5f, 20}, .isStatic = true}, 'G');
    world.add(zone({3, 1, 0}, {0.5f, 1, 0.5f}), '1');
    const ShapeId body = world.add({.kind = ShapeKind::Capsule, .center = {0, 1, 0}, .radius = 0.4f}, 'A');
    EXPECT_EQ(stepOnce(world), Lines{});
    bool grounded = false;
    world.moveCharacter(body, {2.5f, 0, 0}, &grounded);
    EXPECT_EQ(stepOnce(world), Lines{"Enter 1 A"});
    // A contact shape turned into a trigger leaves its pairs without an exit.
    ShapeDesc asTrigger = *world.shape(body);
    asTrigger.trigger = true;
    world.setShape(body, asTrigger);
    EXPECT_EQ(stepOnce(world), Lines{});
    asTrigger.trigger = false;
    world.setShape(body, asTrigger);
    EXPECT_EQ(stepOnce(world), Lines{"Enter 1 A"});
}

TEST(PhysicsContacts, UnknownIdsAreIgnored) {
    PhysicsWorld world;
    const ShapeId a = world.add(ball({0, 0, 0}), 'A');
    world.remove(a);
    world.remove(a);
    world.setEnabled(a, true);
    world.setPose(a, {1, 1, 1}, 0);
    EXPECT_FALSE(world.contains(a));
    EXPECT_FALSE(world.enabled(a));
    EXPECT_EQ(world.shape(a), nullptr);
    EXPECT_EQ(world.shapeCount(), 0u);
    const ShapeId b = world.add(ball({0, 0, 0}), 'B');  // same slot, new id
    EXPECT_NE(a, b);
    EXPECT_FALSE(world.contains(a));
    EXPECT_EQ(world.user(b), uint64_t('B'));
}

}  // namespace
}  // namespace qb
