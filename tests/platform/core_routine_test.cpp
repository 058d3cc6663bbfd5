// Timed routines and delayed calls against the frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "../support/EngineFixture.h"

using namespace qb;

namespace {

// Test component whose routines write to events, one "name@frame" entry for each step they reach.
// A test starts a routine, steps some frames and looks the entry up, so both the time and the
// order of resuming can be checked as plain strings.
class Host : public Component {
public:
    std::vector<std::string> events;
    long long frameOf(const std::string& e) const {
        // The name plus "@" must stand at the start of an entry, so "one" does not pick up
        // "one-begin@0". The first match wins, and -1 means the step was not reached, since 0 is a
        // real frame number.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].rfind(e + "@", 0) == 0) return std::stoll(events[i].substr(e.size() + 1));
        return -1;
    }
    void mark(const std::string& e) { events.push_back(e + "@" + std::to_string(engine().frameCount())); }

    // The name is taken by value so that it lives in the coroutine's own state; a reference to the
    // caller's temporary string would dangle once the routine suspends.
    Routine WaitThen(double seconds, std::string name) {
        mark(name + "-begin");
        co_await waitSeconds(seconds);
        mark(name);
    }
    Routine UntilFlag() {
        co_await waitUntil([this] { return flag; });
        mark("flag");
    }
    Routine EndOfFrameTwice() {
        co_await endOfFrame();
        mark("eof1");
        co_await endOfFrame();
        mark("eof2");
    }
    Routine NextFrameLoop(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            mark("tick");
        }
    }
    Routine StopsItself() {
        mark("self-begin");
        // Stopping from inside the running routine does not cut it off here: control goes on to
        // the co_await below and ends there.
        stopAllRoutines();
        co_await waitSeconds(0.1);
        mark("never");
    }
    bool flag = false;
    int calls = 0;
    static inline int pingsAnywhere = 0;   // every host's pings, counted where a destroyed one cannot take them
    Host() {
        bindOperation("Ping", [this] {
            ++pingsAnywhere;
            ++calls;
            mark("ping");
        });
    }
};

class RoutineTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    // The initialiser can use the engine because the EngineFixture base is built before the
    // members. A test that destroys this object must not touch the reference afterwards.
    Host& host = engine.createObject("Host").add<Host>();
};

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
    host.startRoutine(host.WaitThen(1.0, "one"));
    EXPECT_EQ(host.frameOf("one-begin"), 0);
    EXPECT_EQ(host.frameOf("one"), -1);
}

struct WaitCase {
    double seconds;
    double fps;
    long long frame;  // the frame that resumes, counting from the frame after the start
};

class WaitSecondsTable : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTable, ResumesInTheFirstFrameAfterTheWait) {
    const WaitCase c = GetParam();
    host.startRoutine(host.WaitThen(c.seconds, "w"));
    // 400 frames cover the longest row, 3.0 s at 50 fps, which is due in frame 150.
    frames(400, 1.0 / c.fps);
    EXPECT_EQ(host.frameOf("w"), c.frame);
}

// The expected frame is the first whose summed steps reach the wait: at 144 fps two steps give
// 0.0139 s, short of 0.02, and three give 0.0208, hence 3. A wait of 0.0 still costs one frame.
// 0.3f widens to slightly more than 0.3 but must also resume in frame 18, so rounding that small
// may not add a frame.
INSTANTIATE_TEST_SUITE_P(Frames, WaitSecondsTable,
                         ::testing::Values(WaitCase{1.0, 60, 60}, WaitCase{1.0, 30, 30}, WaitCase{0.5, 60, 30},
                                           WaitCase{0.3, 60, 18}, WaitCase{0.3f, 60, 18}, WaitCase{0.01, 60, 1},
                                           WaitCase{0.0, 60, 1}, WaitCase{3.0, 50, 150}, WaitCase{0.02, 144, 3}));

TEST_F(RoutineTest, WaitUntilTestsOncePerFrameEvenWithTimeFrozen) {
    host.startRoutine(host.UntilFlag());
    engine.setTimeScale(0.0f);
    frames(5);
    EXPECT_EQ(host.frameOf("flag"), -1);
    host.flag = true;
    frames(1);
    EXPECT_EQ(host.frameOf("flag"), 6);
}

TEST_F(RoutineTest, WaitSecondsStandsStillAtTimeScaleZero) {
    host.startRoutine(host.WaitThen(0.5, "w"));
    frames(10);
    engine.setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(host.frameOf("w"), -1);
    engine.setTimeScale(1.0f);
    frames(20);
    // 10 frames before the freeze and 20 after it make the 30 steps of 1/60 s that 0.5 s needs;
    // the 100 frozen ones only raise the frame count, so 10 + 100 + 20 = 130.
    EXPECT_EQ(host.frameOf("w"), 130);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameThenTheNext) {
    frames(1);
    host.startRoutine(host.EndOfFrameTwice());  // between frames: the next frame's end
    frames(1);
    EXPECT_EQ(host.frameOf("eof1"), 2);
    // The second wait began during the end of frame 2, so it must last until the end of frame 3
    // and not resume in the same pass.
    frames(1);
    EXPECT_EQ(host.frameOf("eof2"), 3);
}

TEST_F(RoutineTest, NextFrameRunsEveryFrameAlsoWhenFrozen) {
    engine.setTimeScale(0.0f);
    host.startRoutine(host.NextFrameLoop(3));
    frames(3);
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "tick@1"), 1);
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "tick@3"), 1);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineIncludingOnesDueThisFrame) {
    host.startRoutine(host.WaitThen(0.5, "a"));
    host.startRoutine(host.WaitThen(0.5, "b"));
    // Both waits are due in frame 30, so the stop comes one frame before they would resume.
    frames(29);
    host.stopAllRoutines();
    frames(5);
    EXPECT_EQ(host.frameOf("a"), -1);
    EXPECT_EQ(host.frameOf("b"), -1);
    EXPECT_EQ(host.runningRoutines(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnerEndsAtItsNextWait) {
    host.startRoutine(host.StopsItself());
    frames(20);
    EXPECT_EQ(host.frameOf("never"), -1);
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectEndsRoutines) {
    host.startRoutine(host.WaitThen(0.1, "a"));
    host.gameObject().setActive(false);
    host.gameObject().setActive(true);
    frames(30);
    EXPECT_EQ(host.frameOf("a"), -1);
    host.startRoutine(host.WaitThen(0.1, "b"));
    engine.destroy(host.gameObject());
    frames(30);
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    host.startRoutine(host.WaitThen(0.1, "a"));
    host.setEnabled(false);
    frames(10);
    EXPECT_EQ(host.frameOf("a"), 6);
}

TEST_F(RoutineTest, DelayedCallRunsAfterItsTimeNeverInTheSameFrame) {
    frames(1);
    host.invoke("Ping", 0.5);
    frames(40);
    EXPECT_EQ(host.calls, 1);
    // Asked in frame 1, the call is due 30 steps of 1/60 s later, in frame 31.
    EXPECT_EQ(host.frameOf("ping"), 31);
    host.invoke("Ping", 0.0);
    EXPECT_EQ(host.calls, 1);
    frames(1);
    EXPECT_EQ(host.calls, 2);
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirObject) {
    Host& witness = engine.createObject("Witness").add<Host>();
    frames(1);
    // The static counter carries over between tests run in one process, so only the difference
    // from here on counts.
    const int before = Host::pingsAnywhere;
    host.invoke("Ping", 0.1);
    witness.invoke("Ping", 0.1);
    engine.destroy(host.gameObject());
    frames(20);
    EXPECT_EQ(witness.calls, 1) << "a delayed call of a live object runs";
    EXPECT_EQ(Host::pingsAnywhere - before, 1) << "the destroyed host's call never ran";
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyBeganWaiting) {
    host.startRoutine(host.WaitThen(0.5, "late-start-short"));  // begins first
    frames(10);
    // Begun in frame 10, a third of a second is 20 frames, which makes this due in frame 30
    // together with the 0.5 s wait from frame 0.
    host.startRoutine(host.WaitThen(1.0 / 3.0, "b"));
    host.startRoutine(host.UntilFlag());
    frames(19);
    host.flag = true;
    frames(1);
    // All three are due in frame 30: the order is the order of their waits.
    std::vector<std::string> resumed;
    for (const auto& e : host.events)
        if (e.find("-begin") == std::string::npos) resumed.push_back(e);
    EXPECT_EQ(resumed, (std::vector<std::string>{"late-start-short@30", "b@30", "flag@30"}));
}

}  // namespace
