// Object tweens run in game time, start in the next frame and land exactly.
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "../support/SetUpEngine.h"

using namespace qb;

// Runs the Tweens service inside a test engine, where engine.frame moves time on and the results
// are read back from real components. The tests cover the pop-in's scale from start to landing, a
// fade under a changed time scale, and a tween whose object is destroyed.
TEST(Tweens, PopInStartsAtZeroOvershootsAndLandsExactlyOnTarget) {
    test_support::SetUpEngine engine;
    GameObject& o = engine.createObject("Caught");
    auto& tweens = engine.service<Tweens>();
    tweens.popIn(o, glm::vec3(1.4f));
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0.0f));
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0 / 60);
        peak = std::max(peak, o.transform().localScale().x);
    }
    EXPECT_GT(peak, 1.4f);  // out-back overshoots
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.4f));
}

TEST(Tweens, FrozenTimeHoldsAFadeAndADestroyedTargetEndsIt) {
    test_support::SetUpEngine engine;
    GameObject& o = engine.createObject("Fade");
    auto& image = o.add<UIImage>();
    image.color.a = 0.2f;
    auto& tweens = engine.service<Tweens>();
    const int id = tweens.fade(image, 1.0f, 0.3);
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(image.color.a, 0.2f);
    engine.setTimeScale(1.0f);
    // Eighteen frames of 1/60 s make up the whole 0.3 s, so the ten frozen frames must have
    // counted for nothing.
    for (int i = 0; i < 18; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_FALSE(tweens.isRunning(id));
    const int again = tweens.scale(o, glm::vec3(0), glm::vec3(2), 1.0);
    engine.destroy(o);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(tweens.isRunning(again));
}
