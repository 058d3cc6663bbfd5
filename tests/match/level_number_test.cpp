// The level number: stored as written up to the last level, drawn from the earlier levels past
// it, and read as 1 when the stored number names no level.
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"

namespace {

using match_test::MatchTest;

class LevelNumber : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        levels = defaultLevels(20);   // L = 20
    }
};

TEST_F(LevelNumber, FirstLaunchPlaysLevelOneAndSaysSo) {
    boot();
    EXPECT_FALSE(prefs->hasKey("LevelNumber"));
    EXPECT_EQ(game().CurrentlySelectedLevel(), 1);
    EXPECT_EQ(levelLabel->text, "LEVEL 1");
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"GamePlay", "Level1"}));
}

TEST_F(LevelNumber, TheStoredLevelsSceneLoadsBesideTheGameplayScene) {
    prefs->setInt("LevelNumber", 7);
    boot();
    EXPECT_EQ(levelLabel->text, "LEVEL 7");
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"GamePlay", "Level7"}));
}

TEST_F(LevelNumber, WritesUpToTheLastLevelAreStoredAsGiven) {
    boot();
    for (int value : {1, 19, 20, 0, -3}) {
        game().CurrentlySelectedLevel(value);
        EXPECT_EQ(prefs->getInt("LevelNumber"), value);
    }
}

TEST_F(LevelNumber, StoredNumbersThatNameNoLevelReadAsOneAndStayStored) {
    boot();
    struct Row { int stored; int read; };
    for (Row r : {Row{0, 1}, Row{-3, 1}, Row{21, 1}, Row{500, 1}, Row{1, 1}, Row{20, 20}, Row{13, 13}}) {
        prefs->setInt("LevelNumber", r.stored);
        EXPECT_EQ(game().CurrentlySelectedLevel(), r.read) << r.stored;
        EXPECT_EQ(prefs->getInt("LevelNumber"), r.stored) << "the read must not write";
    }
}

TEST_F(LevelNumber, PastTheLastLevelARandomEarlierLevelIsStored) {
    boot();
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        game().CurrentlySelectedLevel(i % 2 == 0 ? 21 : 21 + i);   // L + 1, and further
        const int stored = prefs->getInt("LevelNumber");
        ASSERT_GE(stored, 1);
        ASSERT_LE(stored, 19);   // never the last level itself
        drawn.insert(stored);
    }
    // Every earlier level comes up, the first and the one before the last included.
    EXPECT_EQ(drawn.size(), 19u);
}

TEST_F(LevelNumber, CompletingTheLastTwoLevels) {
    boot();
    game().CurrentlySelectedLevel(19);
    game().CurrentlySelectedLevel(game().CurrentlySelectedLevel() + 1);
    EXPECT_EQ(game().CurrentlySelectedLevel(), 20);
    game().CurrentlySelectedLevel(game().CurrentlySelectedLevel() + 1);
    EXPECT_GE(game().CurrentlySelectedLevel(), 1);
    EXPECT_LE(game().CurrentlySelectedLevel(), 19);
}

TEST_F(LevelNumber, WithOneLevelTheDrawGivesOne) {
    levels = defaultLevels(1);
    boot();
    game().CurrentlySelectedLevel(2);
    EXPECT_EQ(prefs->getInt("LevelNumber"), 1);
}

TEST_F(LevelNumber, SetLevelStoresAndRefreshesTheLabel) {
    boot();
    game().SetLevel(12);
    EXPECT_EQ(prefs->getInt("LevelNumber"), 12);
    EXPECT_EQ(levelLabel->text, "LEVEL 12");
    game().SetLevel(0);   // stored as given, read as level 1
    EXPECT_EQ(prefs->getInt("LevelNumber"), 0);
    EXPECT_EQ(levelLabel->text, "LEVEL 1");
}

TEST_F(LevelNumber, TestLevelModeStoresItsLevelAndLoadsItsSceneAtOnce) {
    engine.scenes().registerScene("Sandbox", [](qb::Engine& e) { e.createObject("SandboxGround"); });
    engine.scenes().registerScene("GamePlay", [this](qb::Engine& e) {
        qb::GameObject& o = e.createObject("Match");
        auto& gc = o.add<GameController>();
        gc.Levels = levels;
        gc.testing = true;
        gc.testingLevel = 4;
        gc.sceneName = "Sandbox";
    });
    engine.scenes().load("GamePlay");
    frames(2);   // the immediate load of the next frame, not a background one
    EXPECT_EQ(prefs->getInt("LevelNumber"), 4);
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"GamePlay", "Sandbox"}));
}

}  // namespace
