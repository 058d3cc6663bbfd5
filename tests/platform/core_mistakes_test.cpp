// A programmer's mistakes in the engine stop the program in every build, saying what to do;
// they never pass quietly in a release build.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "nav_test_level.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/physics/PhysicsWorld.h"

namespace qb {
namespace {

// Each entry pairs a misuse of the engine, the physics or the navigation crowd with the message
// expected when it stops the program. The single test at the end walks the table and runs every
// entry as a death test. A new mistake therefore needs just a function and a row.
struct Mistake {
    const char* name;
    std::function<void()> make;
    const char* message;   // a regular expression of the stop's message
};

// The trigger box and the sphere share a centre, so the step reports a contact, and its callback
// steps the same world again.
void stepFromInsideAContact() {
    PhysicsWorld world;
    world.add({.kind = ShapeKind::Box, .center = {0, 0, 0}, .halfExtents = {1, 1, 1}, .trigger = true}, 1);
    world.add({.kind = ShapeKind::Sphere, .center = {0, 0, 0}, .radius = 0.5f}, 2);
    world.step([&](const ContactEvent&) { world.step([](const ContactEvent&) {}); });
}

void useAGoneAgent() {
    std::unique_ptr<NavMesh> mesh = navtest::buildTestLevel();
    NavCrowd crowd(*mesh, 4);
    const int id = crowd.addAgent(navtest::kStart, navtest::kRadius, 3.0f);
    // From here the id names no agent, and the next call uses it all the same.
    crowd.removeAgent(id);
    crowd.setDestination(id, navtest::kBehindWall);
}

void addATooWideAgent() {
    std::unique_ptr<NavMesh> mesh = navtest::buildTestLevel();
    // The crowd's largest radius is 0.5, and the agent added next has 2.
    NavCrowd crowd(*mesh, 4, 0.5f);
    crowd.addAgent(navtest::kStart, 2.0f, 3.0f);
}

void endABatchNeverBegun() {
    Engine engine;
    engine.endBatch();
}

const Mistake kMistakes[] = {
    {"stepping the physics from inside a contact", stepFromInsideAContact, "not from inside a contact callback"},
    {"a navigation agent's id after its removal", useAGoneAgent, "only between its addAgent and its removeAgent"},
    {"an agent wider than its crowd's largest", addATooWideAgent, "at most the crowd's largest"},
    {"a crowd of no agents", [] {
         std::unique_ptr<NavMesh> mesh = navtest::buildTestLevel();
         NavCrowd crowd(*mesh, 0);
     }, "make a crowd of 1 to NavCrowd::kMostAgents agents"},
    {"an end of a batch never begun", endABatchNeverBegun, "pair every endBatch with a beginBatch"},
    {"the running engine asked for with none made", [] { (void)Engine::current(); }, "make an Engine before"},
};

TEST(EngineMistakesDeathTest, EachStopsTheProgramSayingWhatToDo) {
    // This style runs each death test in a freshly started copy of the test program instead of a
    // bare fork, which matters once threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Mistake& m : kMistakes) {
        SCOPED_TRACE(m.name);
        // The mistake is made in a child process, so the loop goes on to the next row after each
        // stop.
        EXPECT_DEATH(m.make(), m.message);
    }
}

}  // namespace
}  // namespace qb
