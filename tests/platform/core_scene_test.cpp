// Scene loads of each kind, the loaded notification, and survivors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "../support/EngineFixture.h"

using namespace qb;

namespace {

// Points at the running test's log. Components write through it only while it is set, because the
// engine can destroy objects when no log exists any more.
std::vector<std::string>* gLog = nullptr;

// Writes its create, loaded, start and destroy calls to the shared log under its tag, so a test
// can compare the whole order of a load with one list of strings.
class Listener : public Component {
public:
    std::string tag;
    int listener = 0;
    void onCreate() override {
        if (gLog) gLog->push_back(tag + ":create");
        // The listener is registered with this component as its owner. The lambda captures this,
        // so it must not be called once the owner is destroyed.
        listener = engine().scenes().addLoadedListener(*this, [this](const std::string& name, LoadMode mode) {
            if (gLog) gLog->push_back(tag + ":loaded " + name + " " + loadModeName(mode));
        });
    }
    void onStart() override {
        if (gLog) gLog->push_back(tag + ":start");
    }
    void onDestroy() override {
        if (gLog) gLog->push_back(tag + ":destroy");
    }
};

class SceneTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        gLog = &log;
        // Makes a scene builder: a root with a Listener on its child, so a destroy entry also
        // shows that removing the root reached the child. The inner lambda copies the tag because
        // it runs long after this call has returned.
        auto scene = [](std::string tag) {
            return [tag](Engine& e) {
                GameObject& root = e.createObject(tag + "Root");
                e.createObject(tag + "Child", &root).add<Listener>().tag = tag;
            };
        };
        engine.scenes().registerScene("A", scene("A"));
        engine.scenes().registerScene("B", scene("B"));
        engine.scenes().registerScene("Level1", scene("L"));
    }
    // The log is a member of this class and is gone before the EngineFixture base is destroyed, so
    // an onDestroy running that late would write to a dead vector if the pointer stayed set.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(SceneTest, ALoadHappensNextFrameAndNotifiesBeforeStarts) {
    engine.scenes().load("A");
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:create", "A:loaded A Single", "A:start"}));
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"A"}));
}

TEST_F(SceneTest, ReplacingLoadDestroysAllButSurvivors) {
    engine.scenes().load("A");
    frames(1);
    GameObject& survivor = engine.createObject("Survivor");
    survivor.add<Listener>().tag = "S";
    engine.keepAcrossLoads(survivor);
    Handle<GameObject> aRoot;
    for (const auto& o : engine.objects())
        if (o->name == "ARoot") aRoot = o.get();
    // Without a live handle here, the check after the load that it has become empty would pass
    // without proving anything.
    ASSERT_TRUE(aRoot);
    // The survivor's own create entry is already in the log and is cleared with the rest, which is
    // why the list below has no "S:create".
    log.clear();
    engine.scenes().load("B");
    frames(1);
    EXPECT_FALSE(aRoot);
    EXPECT_EQ(log, (std::vector<std::string>{"A:destroy", "B:create", "S:loaded B Single", "B:loaded B Single",
                                             "S:start", "B:start"}));
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(survivor.isDestroyed());
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthers) {
    engine.scenes().load("A");
    frames(1);
    log.clear();
    engine.scenes().load("Level1", LoadMode::Additive);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"L:create", "A:loaded Level1 Additive", "L:loaded Level1 Additive",
                                             "L:start"}));
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"A", "Level1"}));
}

TEST_F(SceneTest, BackgroundLoadCompletesOnALaterFrameAndHoldsAtPointNine) {
    auto op = engine.scenes().loadInBackground("Level1");
    // Holding activation keeps the load waiting however many frames pass: progress stays at 0.9
    // and the scene is not listed until the flag is set again.
    op->allowActivation = false;
    frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    frames(10);
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(engine.scenes().loadedNames().empty());
    op->allowActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"Level1"}));
}

TEST_F(SceneTest, BackgroundLoadTakesAtLeastTwoFrames) {
    auto op = engine.scenes().loadInBackground("Level1");
    frames(1);
    EXPECT_FALSE(op->isDone);
    frames(1);
    EXPECT_TRUE(op->isDone);
}

// Requests for the same scene are not merged: both builds run, yet the name is listed once because
// the second load replaces the first.
TEST_F(SceneTest, TwoRequestsAreTwoLoads) {
    engine.scenes().load("A");
    engine.scenes().load("A");
    frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:create"), 2);
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(engine.findAllWithTag("").size(), 2u);  // the second load replaced the first
}

// A scene that asks for its level beside it as it is created, as the gameplay scene does.
class AsksForLevel : public Component {
public:
    void onCreate() override { engine().scenes().loadInBackground("Level1"); }
};

class ReplacingLoadTest : public SceneTest {
protected:
    void SetUp() override {
        // The base SetUp must run as well: it sets the log pointer and registers Level1, which the
        // Play scene asks for.
        SceneTest::SetUp();
        engine.scenes().registerScene("Play", [](Engine& e) { e.createObject("Match").add<AsksForLevel>(); });
    }
    std::vector<std::string> scenes() { return engine.scenes().loadedNames(); }
};

TEST_F(ReplacingLoadTest, TwoInOneFrameLeaveOneLevel) {
    engine.scenes().load("Play");
    engine.scenes().load("Play");
    frames(1);
    // Each Play asked for Level1 as it was created. The second Play drops the first one's request,
    // and its own background load needs more frames, so no level is listed yet.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Play"}));
    frames(3);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Play", "Level1"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "L:create"), 1);
}

TEST_F(ReplacingLoadTest, OneAFrameLaterDropsTheLevelTheFirstAskedFor) {
    engine.scenes().load("Play");
    frames(1);
    // The first Play's Level1 request is still waiting at this point, so this replacing load must
    // drop it; otherwise "L:create" would be logged twice.
    engine.scenes().load("Play");
    frames(1);
    frames(3);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Play", "Level1"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "L:create"), 1);
}

TEST_F(ReplacingLoadTest, DropsWaitingLoadsAskedBeforeItAndKeepsLaterOnes) {
    engine.scenes().load("A");
    frames(1);
    auto held = engine.scenes().loadInBackground("Level1");
    // Held back so that it is still waiting when B replaces everything; a finished load could not
    // be dropped.
    held->allowActivation = false;
    engine.scenes().load("Level1", LoadMode::Additive);   // due with the replacing load, before it
    frames(1);
    ASSERT_EQ(scenes(), (std::vector<std::string>{"A", "Level1"}));
    engine.scenes().load("B");
    auto after = engine.scenes().loadInBackground("Level1");   // asked after: beside B
    frames(1);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(held->isDropped);
    // Allowing activation now must not revive the dropped load. The Level1 listed below comes from
    // the request made after B.
    held->allowActivation = true;
    frames(3);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"B", "Level1"}));
    EXPECT_TRUE(after->isDone);
    EXPECT_FALSE(after->isDropped);
    EXPECT_FALSE(held->isDone) << "a dropped load never completes";
}

TEST_F(SceneTest, UnknownSceneLoadsNothing) {
    engine.scenes().load("Nowhere");
    frames(1);
    EXPECT_TRUE(engine.scenes().loadedNames().empty());
}

TEST_F(SceneTest, ListenersOfDestroyedOwnersHearNothing) {
    engine.scenes().load("A");
    frames(1);
    engine.scenes().load("B");
    frames(1);
    log.clear();
    engine.scenes().load("Level1", LoadMode::Additive);
    frames(1);
    // Entries from B and Level1 are expected here; only a line starting with "A:" would mean that
    // a destroyed owner was still called.
    for (const auto& line : log) EXPECT_EQ(line.rfind("A:", 0), std::string::npos) << line;
}

}  // namespace
