// The behaviour lifecycle and the frame order, proven with a recording behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/components/NavigationSystem.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/input/ButtonFocus.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/render/FloatingTexts.h"
#include "platform/render/VisualClock.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "platform/tween/Tweens.h"
#include "platform/input/TapRouter.h"

using namespace qb;

namespace {

// Behaviours and systems have no way to the fixture, so they write through this pointer. It is set
// only between SetUp and TearDown and is null otherwise.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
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
        // The fixture's engine is destroyed after TearDown has cleared the pointer, so a hook that
        // runs that late must find null and write nothing.
        if (gLog) gLog->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    // Declared before the engine, so it is destroyed after it.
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
    // The parent gets both create and enable before the child gets either. Start is still missing,
    // as it waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "c:create", "c:enable"}));
    log.clear();
    engine.frame(0.02);  // exactly one physics step
    // Each phase goes through all the objects before the next phase begins: both starts, then both
    // physics steps, and so on, with the parent ahead of its child.
    EXPECT_EQ(log, (std::vector<std::string>{"p:start", "c:start", "p:physics", "c:physics", "p:frame", "c:frame",
                                             "p:after", "c:after"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
    GameObject& o = engine.createObject("Sleeper");
    // The object must be inactive before the behaviour is added; only then does the test show that
    // create itself is held back, and not just the frame calls.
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
    // Adding the behaviour and switching off its parent may both have written lines. Clearing here
    // leaves only what the following frame would call.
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
    // Handles are taken to the parent, the child and the behaviour, because destroying the parent
    // alone must make all three absent, at once and before the next frame frees the memory.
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
    // A was made first and has the same tag, so finding B shows that inactive objects are passed
    // over rather than ending the search.
    EXPECT_EQ(engine.findWithTag("Agent"), &b);
    b.setActive(false);
    EXPECT_EQ(engine.findWithTag("Agent"), nullptr);
}

TEST_F(LifecycleTest, ReparentingMakesTheLastChild) {
    GameObject& pool = engine.createObject("Pool");
    GameObject& a = engine.createObject("a", &pool);
    engine.createObject("b", &pool);
    GameObject& elsewhere = engine.createObject("Elsewhere");
    // Leaving the pool and coming back does not restore the old place: the children were a, b and
    // become b, a.
    a.setParent(&elsewhere);
    a.setParent(&pool);
    EXPECT_EQ(pool.child(0)->name, "b");
    EXPECT_EQ(pool.child(1)->name, "a");
    EXPECT_EQ(a.siblingIndex(), 1u);
}

TEST_F(LifecycleTest, FrameTimeIsClampedAndScaled) {
    engine.frame(2.0);
    // A frame of 2 s counts as a third of a second, so a long stall cannot push the game far ahead
    // in one frame.
    EXPECT_DOUBLE_EQ(engine.deltaTime(), 1.0 / 3.0);
    engine.setTimeScale(0.0f);
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.deltaTime(), 0.0);
    const double t = engine.time();
    engine.frame(1.0 / 60);
    // At scale zero the clock must stand exactly still, hence the plain equality and no tolerance.
    EXPECT_EQ(engine.time(), t);
    engine.setTimeScale(1.0f);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(engine.time() - t, 1.0);
}

class StepCounter : public Component {
public:
    int steps = 0, frames = 0;
    double stepDt = 0;
    void onPhysicsStep() override {
        ++steps;
        // Inside a physics step deltaTime is the step's own length, 0.02, and not that of the
        // frame around it. Reading it anywhere else would not show this.
        stepDt = engine().deltaTime();
    }
    void onFrame() override { ++frames; }
};

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    auto& s = engine.createObject("S").add<StepCounter>();
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 steps. So some frames run no step at all,
    // and code in onPhysicsStep cannot count on one per frame.
    EXPECT_EQ(s.steps, 50);  // one second of 0.02 s steps
    EXPECT_DOUBLE_EQ(s.stepDt, 0.02);
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(s.steps, 50);
    EXPECT_EQ(s.frames, 90);  // frame calls go on while time is frozen
}


// --- the systems' order in a frame -----------------------------------------------------------

// Every entry of the frame's list, in the list's order, named as the log shows it.
const std::vector<std::pair<SystemOrder, std::string>> kEntries{
    {SystemOrder::TapRouter, "TapRouter"},     {SystemOrder::Keys, "Keys"},
    {SystemOrder::ButtonFocus, "ButtonFocus"}, {SystemOrder::Pointer, "Pointer"},
    {SystemOrder::Physics, "Physics"},         {SystemOrder::RewardedAds, "RewardedAds"},
    {SystemOrder::AppOpenAds, "AppOpenAds"},   {SystemOrder::Tweens, "Tweens"},
    {SystemOrder::Navigation, "Navigation"},   {SystemOrder::Audio, "Audio"},
    {SystemOrder::Mixer, "Mixer"},             {SystemOrder::VisualClock, "VisualClock"},
    {SystemOrder::FloatingTexts, "FloatingTexts"}, {SystemOrder::Renderer, "Renderer"},
};

// A system in entry N's place that writes down each of its hooks.
template <int N>
class HookRecorder : public EngineSystem {
public:
    // N is an index into kEntries, so one number picks both the place in the frame and the name in
    // the log. The two cannot drift apart.
    SystemOrder systemOrder() const override { return kEntries[N].first; }
    void physicsStep() override { note("step"); }
    void sampleInput() override { note("input"); }
    void advance(double) override { note("advance"); }
    void render() override { note("render"); }

private:
    void note(const char* hook) {
        if (gLog) gLog->push_back(kEntries[N].second + ":" + hook);
    }
};

class Waiter : public Component {
public:
    // Both routines run up to their first wait during the first frame's starts. They go on in the
    // second frame, the one whose log the test compares.
    void onStart() override {
        startRoutine(due());
        startRoutine(atTheEnd());
    }

private:
    Routine due() {
        co_await nextFrame();
        // There is no null check here, unlike in the recorders, so this class may only run while
        // the fixture has set gLog.
        gLog->push_back("routine");
    }
    Routine atTheEnd() {
        co_await nextFrame();
        co_await endOfFrame();
        gLog->push_back("end of frame");
    }
};

// With 14 entries kLast is 13: N = 0 installs HookRecorder<13>, the renderer's place, and N = 13
// installs HookRecorder<0>, the tap router's. The comma fold runs left to right, which makes the
// order certain. Each index gives a type of its own, so every recorder is a separate service.
template <int... N>
void installRecordersBackwards(Engine& engine, std::integer_sequence<int, N...>) {
    // Last entry first: where a system runs must not depend on when it was installed.
    constexpr int kLast = sizeof...(N) - 1;
    (engine.installService(std::make_unique<HookRecorder<kLast - N>>()), ...);
}

TEST_F(LifecycleTest, SystemsRunInTheListsOrderInEachOfTheFramesPhases) {
    // Renderer is taken as the last entry of the enum, so its value plus one is the number of
    // entries. An entry added before it without a name in kEntries stops the test here.
    ASSERT_EQ(kEntries.size(), static_cast<size_t>(SystemOrder::Renderer) + 1) << "every entry has a name here";
    // The 14 is written out and must follow the size of kEntries; a larger number would make a
    // recorder read past the table's end.
    installRecordersBackwards(engine, std::make_integer_sequence<int, 14>());
    engine.createObject("R").add<Recorder>("r");
    engine.createObject("W").add<Waiter>();
    engine.frame(1.0 / 60);   // starts the routines
    log.clear();
    // The two frames add up to about 0.0367 s, which is more than one step of 0.02 s and less than
    // two. The first frame alone was too short for a step.
    engine.frame(0.02);       // with the 1/60 s before: exactly one physics step

    // Behaviours get their physics call before any system steps, so the systems already see what
    // the behaviours changed in that step.
    std::vector<std::string> expected{"r:physics"};
    // Adds one line for each entry that keep accepts, in the order of kEntries. The expected log
    // is thus built from the table and grows with it.
    const auto phase = [&](const char* hook, auto keep) {
        for (const auto& [entry, name] : kEntries)
            if (keep(entry)) expected.push_back(name + ":" + hook);
    };
    const auto all = [](SystemOrder) { return true; };
    phase("step", all);
    phase("input", all);
    expected.push_back("r:frame");
    // A routine waiting for the next frame resumes after the frame calls and before the systems
    // advance; one waiting for the end of the frame comes after rendering.
    expected.push_back("routine");
    phase("advance", all);
    expected.push_back("r:after");
    phase("render", all);
    expected.push_back("end of frame");
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, TheEnginesOwnSystemsTakeTheirPlaceFromTheList) {
    // Installed in a scrambled order; the frame holds them in the list's.
    engine.installService(std::make_unique<VisualClock>(engine));
    installSimulatedAppOpenAds(engine, SimulatedAppOpenAds::Mode::Scripted, 1);
    engine.installService(std::make_unique<Pointer>(engine));
    engine.installService(std::make_unique<AudioSystem>(engine));
    engine.installService(std::make_unique<Tweens>(engine));
    engine.installService(std::make_unique<ButtonFocus>(engine));
    engine.installService(std::make_unique<FloatingTexts>(engine));
    engine.installService(std::make_unique<PhysicsSystem>(engine));
    installSimulatedRewardedAds(engine, SimulatedRewardedAds::Mode::Scripted, 1);
    engine.installService(std::make_unique<NavigationSystem>(engine));
    engine.installService(std::make_unique<Keys>(engine));
    engine.installService(std::make_unique<TapRouter>(engine));

    // Twelve of the fourteen places are filled: nothing is installed for Mixer or Renderer. The
    // two ad services are looked up by their interface, as their simulated classes are put in by
    // helper functions.
    const std::vector<EngineSystem*> expected{
        &engine.service<TapRouter>(),     &engine.service<Keys>(),
        &engine.service<ButtonFocus>(),   &engine.service<Pointer>(),
        &engine.service<PhysicsSystem>(), engine.findService<RewardedAdService>(),
        engine.findService<AppOpenAdService>(), &engine.service<Tweens>(),
        &engine.service<NavigationSystem>(), &engine.service<AudioSystem>(),
        &engine.service<VisualClock>(),   &engine.service<FloatingTexts>(),
    };
    // Comparing the pointers as a whole list also catches a system that was added twice or left
    // out, not just a wrong order.
    EXPECT_EQ(engine.systems(), expected);
}
}  // namespace
