// The match set-up: waiting for the level's crowd, the controlled agent in a crowd member's
// place, the characters switched for Hide, the level's numbers copied, one set-up per match.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "MatchFixture.h"

namespace {

using match_test::MatchTest;

// The tests choose Hide or Seek on the booted game and step frames until the set-up has run, then
// compare the scene's characters, timer, objective and events with what that choice should give.
// The set-up needs the level's crowd container, which registers itself as an instance when its
// scene is loaded, so a choice made earlier has to wait for it. Later tests follow the counter
// that starts after the set-up and releases the hunting characters.
class MatchSetUp : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Level n reads entry n, so entry 0 is left alone. Every field differs within a level and
        // between levels: level 3 gets 33 seconds, 7 catches, 5 to win and 103 cash, and a swapped
        // field or a wrong level shows up as a wrong number.
        for (size_t n = 1; n < levels.size(); ++n)
            levels[n] = LevelProperties{30 + static_cast<int>(n), 4 + static_cast<int>(n), 2 + static_cast<int>(n),
                                        100 + static_cast<int>(n)};
    }
    // Counts the crowd members switched off themselves. The container must be registered, as its
    // instance is used without a check.
    int inactiveAgents() {
        int n = 0;
        for (auto* agent : AgentContainerController::Instance->gameObject().children()) n += agent->activeSelf() ? 0 : 1;
        return n;
    }
};

TEST_F(MatchSetUp, HideTakesARandomCrowdMembersPlaceAndSwitchesTheCharacters) {
    prefs->setInt("LevelNumber", 3);
    boot();
    game().OnHide();
    frames(1);

    ASSERT_TRUE(game()._Agent);
    qb::GameObject& replaced = *game()._Agent.get();
    EXPECT_EQ(replaced.parent(), &AgentContainerController::Instance->gameObject());
    EXPECT_FALSE(replaced.activeSelf());
    EXPECT_EQ(inactiveAgents(), 1);
    const glm::vec3 d = controlledAgent->transform().position() - replaced.transform().position();
    // The two positions are compared by distance with a small tolerance, since exact equality of
    // floats is not needed here.
    EXPECT_LT(glm::length(d), 1e-5f);
    EXPECT_NEAR(controlledAgent->transform().eulerAngles().y, replaced.transform().eulerAngles().y, 1e-3f);
    EXPECT_TRUE(controlledAgent->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(autoPlayer->activeSelf());

    // Level 3's numbers; in Hide the counter has started the countdown at once.
    EXPECT_EQ(game().GameFunction, Function::Hide);
    // The countdown takes its first second off as it starts, so 33 is already 32.
    EXPECT_EQ(timer().TotalTime, 33 - 1);
    EXPECT_EQ(timeShown(), "00 : 32");
    EXPECT_EQ(objective().TotalCatches, 7);
    EXPECT_EQ(objective().CatchesToWin, 5);
    EXPECT_EQ(catchesShown(), "0 / 7");
    EXPECT_EQ(game().AwardedCash, 103);
    EXPECT_EQ(game().GameMode, Mode::Play);   // the camera's glide does not hold the match
    EXPECT_EQ(events(), (std::vector<std::string>{"start Hide 3"}));
}

TEST_F(MatchSetUp, SeekMovesTheControlledAgentButSwitchesNothing) {
    boot();
    game().OnSeek();
    frames(1);
    ASSERT_TRUE(game()._Agent);
    const glm::vec3 d = controlledAgent->transform().position() - game()._Agent->transform().position();
    EXPECT_LT(glm::length(d), 1e-5f);
    // The crowd member whose place was taken stays active in Seek, unlike in Hide.
    EXPECT_EQ(inactiveAgents(), 0);
    EXPECT_FALSE(controlledAgent->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(autoPlayer->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"start Seek 1"}));

    // The 3-2-1 runs first: the countdown and the match start 4 s after the set-up.
    EXPECT_EQ(game().GameMode, Mode::Pause);
    seconds(4);
    EXPECT_EQ(game().GameMode, Mode::Play);
    // Level 1 has 31 seconds, shown as 30 once the countdown starts.
    EXPECT_EQ(timeShown(), "00 : 30");
}

TEST_F(MatchSetUp, TheSetUpWaitsForTheNewLevelsCrowd) {
    boot();
    // A new match: the crowd registered by the old level scene is destroyed with it.
    engine.scenes().load("GamePlay");
    // One frame after the load the old container is gone and the new level has not registered its
    // own yet, which is the gap the choice must survive.
    frames(1);
    EXPECT_FALSE(AgentContainerController::Instance);
    game().OnHide();
    EXPECT_TRUE(events().empty());
    // The wait ends with the start event, and the bound of ten frames keeps a set-up that never
    // comes from hanging the test.
    for (int i = 0; i < 10 && events().empty(); ++i) frames(1);
    EXPECT_TRUE(AgentContainerController::Instance);
    EXPECT_EQ(events(), (std::vector<std::string>{"start Hide 1"}));
    EXPECT_EQ(game()._Agent->parent(), &AgentContainerController::Instance->gameObject());
}

TEST_F(MatchSetUp, OnlyTheFirstChoiceSetsAMatchUp) {
    boot();
    game().OnHide();
    // This choice falls in the same frame as the first, before the set-up has run; the OnHide
    // further down comes after it. Both must be ignored.
    game().OnSeek();
    frames(1);
    game().OnHide();
    frames(1);
    EXPECT_EQ(game().GameFunction, Function::Hide);
    EXPECT_EQ(events(), (std::vector<std::string>{"start Hide 1"}));
    EXPECT_EQ(inactiveAgents(), 1);
    // From 31 the label starts at 30 and two ticks bring it to 28. A second countdown running
    // alongside would take it lower.
    seconds(2);   // one countdown: one second less per second
    EXPECT_EQ(timeShown(), "00 : 28");
}

TEST_F(MatchSetUp, HideReleasesTheAISeekerFiveSecondsIntoTheMatch) {
    boot();
    game().OnHide();
    frames(1);
    ASSERT_TRUE(AutoPlayerController::Instance);
    // The set-up is done, but the seeker must stand still until the counter ends.
    EXPECT_EQ(AutoPlayerController::Instance->runningRoutines(), 0u);
    seconds(5);
    EXPECT_GT(AutoPlayerController::Instance->runningRoutines(), 0u);   // its patrol
}

TEST_F(MatchSetUp, TheCounterEndReleasesTheHuntingSideAndABigEnemyOnlyWhereThereIsOne) {
    bigEnemyLevels = {2};
    struct Row {
        const char* what;
        Function function;
        int level;
        bool afterABigEnemyLevel;   // the match before was on a level with a big enemy
        bool aiSeeker, seeker, bigEnemy;
    };
    const Row rows[] = {
        {"Hide, with a big enemy", Function::Hide, 2, false, true, false, true},
        {"Hide, without", Function::Hide, 1, false, true, false, false},
        {"Seek, with a big enemy", Function::Seek, 2, false, false, true, true},
        {"Seek, without", Function::Seek, 1, false, false, true, false},
        {"Hide, without, after a level with one", Function::Hide, 1, true, true, false, false},
    };
    // A missing detection object counts as off.
    auto detectionOn = [](qb::GameObject* o) { return o && o->activeSelf(); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Plays a level with a big enemy first, so that the next boot has to drop that instance.
        // One left over would make the presence check below fail.
        if (r.afterABigEnemyLevel) {
            prefs->setInt("LevelNumber", 2);
            boot();
            ASSERT_TRUE(BigEnemyController::Instance);
        }
        prefs->setInt("LevelNumber", r.level);
        boot();
        EXPECT_EQ(BigEnemyController::Instance.isPresent(), r.bigEnemy);
        if (r.function == Function::Hide) game().OnHide();
        else game().OnSeek();
        // Hide releases its hunter 5 s after the set-up and Seek 4 s after it, so 5.5 s covers
        // both, with room for the set-up's own frame.
        seconds(5.5);   // past the counter's end in either function
        EXPECT_EQ(detectionOn(autoPlayer->get<AutoPlayerController>()->DetectionObject.get()), r.aiSeeker);
        EXPECT_EQ(detectionOn(player->get<PlayerController>()->DetectionObject.get()), r.seeker);
        if (r.bigEnemy) {
            ASSERT_TRUE(BigEnemyController::Instance);
            EXPECT_TRUE(detectionOn(BigEnemyController::Instance->DetectionObject.get()));
            EXPECT_GT(BigEnemyController::Instance->runningRoutines(), 0u);   // its patrol
        }
        engine.service<qb::Analytics>() = qb::Analytics{};
    }
}

}  // namespace
