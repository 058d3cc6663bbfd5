// The level skip: the next level stored at once, the overlay faded in, "GamePlay" loaded again.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "screens/SceneController.h"
#include "screens/SkipLevelController.h"

namespace {

using match_test::MatchTest;

class SkipLevel : public MatchTest {
protected:
    // The scene loader lives beside the gameplay scene for the whole test, as in the boot scene.
    void bootWithLoader() {
        qb::GameObject& loader = engine.createObject("SceneLoader");
        loader.add<SceneController>();
        boot();
        qb::GameObject& overlay = engine.createObject("Overlay");
        auto& image = overlay.add<qb::UIImage>();
        image.color.a = 0.0f;
        fade = &image;
        auto& skip = overlay.add<SkipLevelController>();
        skip.fadeImage = fade;
        skipper = &skip;
    }
    qb::Handle<qb::UIImage> fade;
    qb::Handle<SkipLevelController> skipper;
};

TEST_F(SkipLevel, StoresTheNextLevelFadesInAndLoadsItsMatch) {
    prefs->setInt("LevelNumber", 2);
    bootWithLoader();
    qb::Handle<GameController> before = GameController::Instance;
    skipper->OnSkipLevel();
    EXPECT_EQ(prefs->getInt("LevelNumber"), 3);   // before the fade begins
    frames(17);
    EXPECT_GT(fade->color.a, 0.5f);
    EXPECT_LT(fade->color.a, 1.0f);
    frames(1);   // 0.3 s
    EXPECT_EQ(fade->color.a, 1.0f);
    EXPECT_TRUE(before);   // the scene loader shows its screen first

    for (int i = 0; i < 60 && before; ++i) frames(1);
    EXPECT_FALSE(before);
    frames(3);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(levelLabel->text, "LEVEL 3");
    EXPECT_EQ(engine.scenes().loadedNames(), (std::vector<std::string>{"GamePlay", "Level3"}));
    EXPECT_TRUE(events().empty());   // a skip reports nothing
}

TEST_F(SkipLevel, PastTheLastLevelAnEarlierLevelIsStoredAndLoaded) {
    prefs->setInt("LevelNumber", 5);   // the last of five
    bootWithLoader();
    skipper->OnSkipLevel();
    const int next = prefs->getInt("LevelNumber");
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 4);
    seconds(1.5);
    EXPECT_EQ(engine.scenes().loadedNames(),
              (std::vector<std::string>{"GamePlay", "Level" + std::to_string(next)}));
}

TEST_F(SkipLevel, TwoQuickTapsRaiseTheLevelTwice) {
    bootWithLoader();
    skipper->OnSkipLevel();
    frames(3);
    skipper->OnSkipLevel();
    EXPECT_EQ(prefs->getInt("LevelNumber"), 3);
}

}  // namespace
