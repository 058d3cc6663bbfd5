// Particles from an effect's age alone: when they live, where they go, and the clock that ages
// them in real time (animations in game time).
#include <gtest/gtest.h>

#include "platform/components/Animator.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/render/Particles.h"
#include "platform/render/VisualClock.h"
#include "../support/SetUpEngine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Style = qb::ParticleEffect::Style;

// Particle pieces are built straight from an effect's age and a world matrix, so the tests can set
// an age by hand, jump back and forth in time and compare the resulting lists. Confetti is looked
// for in the solid list and bursts in the glowing one. The last test leaves the age to the visual
// clock and engine frames instead.
struct Parts {
    std::vector<qb::ParticleInstance> solid, glow;
};
// Overwrites the effect's age and leaves it there, so a later check on the same effect sees the
// last age asked for. The lists start empty on each call.
Parts at(qb::ParticleEffect& e, float age, glm::mat4 world = glm::mat4(1.0f)) {
    Parts p;
    e.age = age;
    qb::buildParticles(e, world, {1, 0, 0}, {0, 1, 0}, p.solid, p.glow);
    return p;
}

TEST(Particles, LiveFromPlayUntilTheirLifetimeOrAClearingStop) {
    test_support::SetUpEngine engine;
    auto& fx = engine.createObject("Fx").add<qb::ParticleEffect>();
    fx.style = Style::Confetti;
    fx.duration = 1.0f;
    // A duration of 1 s gives a life of 3 s, so confetti outlives its duration by 2 s.
    EXPECT_FLOAT_EQ(qb::particleLifetime(fx), 3.0f);
    EXPECT_FALSE(qb::particlesAlive(fx));   // never played
    fx.play();
    EXPECT_TRUE(qb::particlesAlive(fx));
    fx.stop(false);   // no new pieces, the flying ones finish
    EXPECT_TRUE(qb::particlesAlive(fx));
    // The end is exclusive: at exactly 3.0 the effect already counts as over.
    fx.age = 3.0f;
    EXPECT_FALSE(qb::particlesAlive(fx));
    fx.play();
    fx.stop(true);
    EXPECT_FALSE(qb::particlesAlive(fx));
}

TEST(Particles, ConfettiRisesThenFallsAndBurstsSpreadAndShrink) {
    test_support::SetUpEngine engine;
    auto& fx = engine.createObject("Fx").add<qb::ParticleEffect>();
    fx.style = Style::Confetti;
    fx.play();
    // An empty list has mean height 0, which avoids dividing by zero.
    auto meanY = [](const std::vector<qb::ParticleInstance>& v) {
        float y = 0;
        for (const auto& p : v) y += p.centre.y;
        return v.empty() ? 0.0f : y / v.size();
    };
    const Parts early = at(fx, 0.5f), late = at(fx, 2.8f);
    ASSERT_GT(early.solid.size(), 50u);
    EXPECT_TRUE(early.glow.empty());
    EXPECT_GT(meanY(early.solid), 1.5f);
    EXPECT_LT(meanY(late.solid), meanY(early.solid));
    // The same age gives the same pieces (a screenshot shows what the window showed).
    const Parts again = at(fx, 0.5f);
    // Compared without a tolerance, although the age went to 2.8 and back in between: the pieces
    // may not depend on earlier calls.
    EXPECT_EQ(again.solid.front().centre, early.solid.front().centre);
    // Moved with the effect's object.
    const Parts moved = at(fx, 0.5f, glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
    EXPECT_NEAR(moved.solid.front().centre.x - early.solid.front().centre.x, 10.0f, 1e-4f);

    auto& burst = engine.createObject("Burst").add<qb::ParticleEffect>();
    burst.style = Style::Burst;
    burst.duration = 0.5f;
    burst.play();
    const Parts b1 = at(burst, 0.05f), b2 = at(burst, 0.4f);
    ASSERT_FALSE(b1.glow.empty());
    // The world matrix is the identity here, so the distance from the origin is the distance from
    // the effect.
    auto spread = [](const std::vector<qb::ParticleInstance>& v) {
        float r = 0;
        for (const auto& p : v) r = std::max(r, glm::length(p.centre));
        return r;
    };
    EXPECT_GT(spread(b2.glow), spread(b1.glow));
    EXPECT_LT(glm::length(b2.glow.front().u), glm::length(b1.glow.front().u));
}

TEST(VisualClock, AgesParticlesInRealTimeAndAnimationsInGameTime) {
    test_support::SetUpEngine engine;
    engine.installServiceOnce<qb::VisualClock>();
    qb::GameObject& o = engine.createObject("Fx");
    auto& fx = o.add<qb::ParticleEffect>();
    auto& anim = o.add<qb::Animator>();
    anim.speed = 2.0f;
    fx.play();
    // With game time stopped, 30 frames still age the particles by 30/60 = 0.5 s, while the
    // animation's clock stays at 0.
    engine.setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_NEAR(fx.age, 0.5f, 1e-4f);
    EXPECT_EQ(anim.clock, 0.0f);
    engine.setTimeScale(1.0f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    // 30 frames of 1/60 s at speed 2 give 0.5 * 2 = 1.0.
    EXPECT_NEAR(anim.clock, 1.0f, 1e-4f);
    // Over: the age stops where the particles ended.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_FALSE(qb::particlesAlive(fx));
    const float ended = fx.age;
    engine.frame(1.0 / 60);
    EXPECT_EQ(fx.age, ended);
}

}  // namespace
