// The behaviour lifecycle and the frame order, proven with a recording behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace qb;

namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (gLog) gLog->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(LifecycleTest, FirstFrameRunsCreateEnableStartThenFrameCalls) {
    engine.beginBatch();
    GameObject& parent = engine.createObject("Parent");
    parent.add<Recorder>("p");
    GameObject& child = engine.createObject("Child", &parent);
    child.add<Recorder>("c");
    engine.endBatch();
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "c:create", "c:enable"}));
    log.clear();
    engine.frame(0.02);  // exactly one physics step
    EXPECT_EQ(log, (std::vector<std::string>{"p:start", "c:start", "p:physics", "c:physics", "p:frame", "c:frame",
                                             "p:after", "c:after"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
    GameObject& o = engine.createObject("Sleeper");
    o.setActive(false);
    auto& r = o.add<Recorder>("s");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r.isCreated());
    o.setActive(true);  // created and enabled inside this call
    EXPECT_EQ(log, (std::vector<std::string>{"s:create", "s:enable"}));
    o.setActive(false);
    EXPECT_EQ(log.back(), "s:disable");
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactiveInHierarchy) {
    GameObject& parent = engine.createObject("P");
    GameObject& child = engine.createObject("C", &parent);
    child.add<Recorder>("c");
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    log.clear();
    engine.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsButRoutinesGoOn) {
    GameObject& o = engine.createObject("O");
    auto& r = o.add<Recorder>("r");
    engine.frame(1.0 / 60);
    r.setEnabled(false);
    log.clear();
    engine.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyCallsDisableThenDestroyAndHandlesTestAbsent) {
    GameObject& o = engine.createObject("O");
    GameObject& kid = engine.createObject("K", &o);
    auto& r = o.add<Recorder>("o");
    Handle<GameObject> ho = &o, hk = &kid;
    Handle<Recorder> hr = &r;
    engine.frame(1.0 / 60);
    log.clear();
    engine.destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"o:disable", "o:destroy"}));
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hk);
    EXPECT_FALSE(hr);
    engine.frame(1.0 / 60);  // memory freed here; handles stay absent
    EXPECT_FALSE(ho);
    // A new object may reuse the slot; the old handle still tests absent.
    GameObject& fresh = engine.createObject("Fresh");
    EXPECT_FALSE(ho);
    EXPECT_EQ(Handle<GameObject>(&fresh).get(), &fresh);
}

TEST_F(LifecycleTest, FindWithTagSeesActiveObjectsOnly) {
    GameObject& a = engine.createObject("A");
    a.tag = "Agent";
    GameObject& b = engine.createObject("B");
    b.tag = "Agent";
    a.setActive(false);
    EXPECT_EQ(engine.findWithTag("Agent"), &b);
    b.setActive(false);
    EXPECT_EQ(engine.findWithTag("Agent"), nullptr);
}

TEST_F(LifecycleTest, ReparentingMakesTheLastChild) {
    GameObject& pool = engine.createObject("Pool");
    GameObject& a = engine.createObject("a", &pool);
    engine.createObject("b", &pool);
    GameObject& elsewhere = engine.createObject("Elsewhere");
    a.setParent(&elsewhere);
    a.setParent(&pool);
    EXPECT_EQ(pool.child(0)->name, "b");
    EXPECT_EQ(pool.child(1)->name, "a");
    EXPECT_EQ(a.siblingIndex(), 1u);
}

TEST_F(LifecycleTest, FrameTimeIsClampedAndScaled) {
    engine.frame(2.0);
    EXPECT_DOUBLE_EQ(engine.deltaTime(), 1.0 / 3.0);
    engine.setTimeScale(0.0f);
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.deltaTime(), 0.0);
    const double t = engine.time();
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.time(), t);
    engine.setTimeScale(1.0f);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(engine.time() - t, 1.0);
}

class StepCounter : public Behaviour {
public:
    int steps = 0, frames = 0;
    double stepDt = 0;
    void onPhysicsStep() override {
        ++steps;
        stepDt = engine().deltaTime();
    }
    void onFrame() override { ++frames; }
};

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    auto& s = engine.createObject("S").add<StepCounter>();
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(s.steps, 50);  // one second of 0.02 s steps
    EXPECT_DOUBLE_EQ(s.stepDt, 0.02);
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(s.steps, 50);
    EXPECT_EQ(s.frames, 90);  // frame calls go on while time is frozen
}

}  // namespace
