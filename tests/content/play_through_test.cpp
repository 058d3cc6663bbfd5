// The shipped scenes played: from the boot scene to a level, and a catch in each function through
// the characters' real trigger volumes and contact shapes.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "audio/Sounds.h"
#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "camera/CameraTuning.h"
#include "content/SeekerStarts.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "screens/GamePlayUIController.h"

namespace {

using content_test::shippedLevels;

// Drives a whole match through the controllers' shared instances, which the tests read only after
// boot(). Each test then taps a choice, lets game time pass, sets one character down on another
// and reads the cage, the catch count or the panels.
class PlayThrough : public content_test::ContentTest {
protected:
    GameController& game() { return *GameController::Instance.get(); }
    qb::GameObject& crowd() { return AgentContainerController::Instance->gameObject(); }
    // A missing control fails the test and skips the tap, but the assertion leaves only this
    // helper, so the calling test runs on.
    void press(const std::string& name) {
        qb::Button* b = control(name);
        ASSERT_NE(b, nullptr) << name;
        b->press();
    }
    // Puts `who` where the first free agent of the crowd stands now.
    qb::GameObject& onFirstFreeAgent(qb::GameObject& who) {
        // Walks the crowd in child order and copies the position once, so `who` does not follow
        // the agent later. The agent is returned for the caller to check; with none free, `who`
        // itself comes back, only to give a valid reference.
        for (qb::GameObject* a : crowd().children())
            if (parts::isFree(*a)) {
                who.transform().setPosition(a->transform().position());
                return *a;
            }
        ADD_FAILURE() << "no free agent";
        return who;
    }
};

TEST_F(PlayThrough, BootReachesTheStoredLevelWithTheSeekersOnItsStarts) {
    // The first level that brings the big enemy.
    const int n = content_test::firstLevelWith([](const LevelData& l) { return l.bigEnemy.has_value(); });
    // Level numbers count from 1, and n - 1 indexes the level list below, so 0 or less must stop
    // the test here.
    ASSERT_GT(n, 0);
    prefs->setInt("LevelNumber", n);
    boot();
    // Comparing the whole list also fixes the order and shows that the boot scene is no longer
    // loaded.
    const std::vector<std::string> expected{kGamePlayScene, "Level" + std::to_string(n)};
    EXPECT_EQ(engine.scenes().loadedNames(), expected);
    EXPECT_TRUE(Sounds::Instance) << "the sounds survived the boot scene";
    EXPECT_EQ(one("SceneController")->scene(), qb::Engine::kSurvivorScene);

    const LevelData& level = shippedLevels().levels[size_t(n - 1)];
    EXPECT_EQ(crowd().childCount(), level.agents.size());
    const glm::vec3 player = game()._Player->transform().position();
    // Level files hold flat positions: their y becomes the world's z, at height 0.
    EXPECT_EQ(player, glm::vec3(level.player.position.x, 0, level.player.position.y));
    EXPECT_EQ(game()._AutoPlayer->transform().position(),
              glm::vec3(level.autoPlayer.position.x, 0, level.autoPlayer.position.y));
    EXPECT_LT(glm::length(CameraController::Instance->transform().position() - (player + cameraTuning().offset)), 1e-4f);
    EXPECT_TRUE(BigEnemyController::Instance) << "level " << n << " brings the big enemy";
    EXPECT_EQ(GamePlayUIController::Instance->LevelNumberText->text, "LEVEL " + std::to_string(n));
}

TEST_F(PlayThrough, SeekThePlayersSeekerFindsAHiddenAgentByTouch) {
    boot();
    press("Seek");
    seconds(4.5);
    ASSERT_EQ(game().GameMode, Mode::Play);
    qb::GameObject& seeker = *game()._Player.get();
    // These assertions are preconditions: without an active detection object or a hidden crowd,
    // the checks after the touch would prove nothing.
    ASSERT_TRUE(seeker.child(4)->activeSelf()) << "the seeker may catch once the counter is over";
    ASSERT_FALSE(parts::bodyMesh(*crowd().child(0))->visible) << "the crowd hid 3 s after the set-up";

    qb::GameObject& found = onFirstFreeAgent(seeker);
    // The seeker was set down rather than walked there, so the trigger needs a few frames to
    // notice the overlap.
    frames(3);
    EXPECT_TRUE(parts::isCaged(found));
    EXPECT_TRUE(parts::bodyMesh(found)->visible);
    EXPECT_EQ(ObjectiveController::Instance->CurrentCatches, 1);
}

TEST_F(PlayThrough, HideTheAISeekerCagesTheControlledAgentAndTheMatchIsLost) {
    boot();
    press("Hide");
    frames(1);
    ASSERT_TRUE(game()._ControllableAgent->activeSelf());
    EXPECT_FALSE(control("Hide")->gameObject().activeInHierarchy()) << "the choice goes away with the tap";
    // Half a second more than the 5 s release, so that the check does not hang on the exact frame.
    seconds(5.5);
    qb::GameObject& ai = *game()._AutoPlayer.get();
    ASSERT_TRUE(ai.child(4)->activeSelf()) << "released 5 s after the counter began";

    qb::GameObject& controlled = *game()._ControllableAgent.get();
    ai.transform().setPosition(controlled.transform().position());
    frames(3);
    EXPECT_TRUE(parts::isCaged(controlled));
    // The cage is there within three frames, while the failure panel is looked for only after this
    // further wait.
    seconds(1.2);
    EXPECT_TRUE(GamePlayUIController::Instance->GameFailurePanel->activeSelf());
    EXPECT_EQ(GamePlayUIController::Instance->gameFailedText->text, "UHHHHHHH...YOU ARE CAUGHT ..!");
}

TEST_F(PlayThrough, HideTheControlledAgentFreesACagedAgentByTouch) {
    boot();
    press("Hide");
    frames(1);
    qb::GameObject& controlled = *game()._ControllableAgent.get();
    qb::GameObject& ai = *game()._AutoPlayer.get();
    seconds(5.5);
    // The AI seeker cages an agent; the controlled agent walks up to it and frees it.
    qb::GameObject& caught = onFirstFreeAgent(ai);
    frames(3);
    ASSERT_TRUE(parts::isCaged(caught));
    EXPECT_EQ(ObjectiveController::Instance->CurrentCatches, 1);
    ai.transform().setPosition({100, 0, 100});   // away, so that it does not catch again at once
    // The AI seeker has to be gone before this move, or it could cage the controlled agent too,
    // which loses the match.
    controlled.transform().setPosition(caught.transform().position());
    frames(3);
    EXPECT_FALSE(parts::isCaged(caught));
    // Freeing takes the catch back: the count goes from 1 to 0.
    EXPECT_EQ(ObjectiveController::Instance->CurrentCatches, 0);
}

}  // namespace
