// Objects whose look follows what the game does: a spike board's teeth stand up while it lies
// flat and sink as it tips away, and a wheel the trap bursts goes flat with a puff of dust.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/BurstTyre.h"
#include "content/LevelShapes.h"
#include "content/Vehicle.h"
#include "content/LevelObjectPrefabs.h"
#include "level/TyreBurstController.h"
#include "platform/core/Engine.h"
#include "../support/SetUpEngine.h"
#include "platform/render/LookParts.h"
#include "platform/render/LookPieces.h"

namespace content_test {

namespace {

constexpr double kFrame = 1.0 / 60;

// The teeth of a spike board as drawn now: their heights, and their lowest point above the
// board (in the board's own space).
struct Teeth {
    float tallest = 0.0f, shortest = 1e9f, lowestBase = 1e9f;
    int count = 0;
};

Teeth teeth(qb::GameObject& board) {
    const qb::LookParts& parts = *board.get<qb::LookParts>();
    std::vector<qb::LookPiece> pieces;
    std::vector<qb::LookEffect> effects;
    qb::partPieces(parts, glm::vec4(1.0f), glm::mat4(1.0f), 0.0f, pieces, effects);
    Teeth t;
    for (const qb::LookPiece& p : pieces) {
        if (p.shape != qb::MeshShape::Cone) continue;
        const float h = glm::length(glm::vec3(p.model[1]));
        t.tallest = std::max(t.tallest, h);
        t.shortest = std::min(t.shortest, h);
        t.lowestBase = std::min(t.lowestBase, p.model[3].y - h * 0.5f);
        ++t.count;
    }
    return t;
}

TEST(SpikeLook, TheTeethStandWhileTheBoardLiesFlatAndSinkIntoItAsItTipsAway) {
    test_support::SetUpEngine engine;
    qb::GameObject& trap = levelprefab::spikeTrap(engine, nullptr, {0, 0, 0}, {3, 2});
    qb::GameObject& board = *trap.get<TyreBurstController>()->Spikes;
    engine.frame(kFrame);
    const Teeth flat = teeth(board);
    ASSERT_EQ(flat.count, 15);
    EXPECT_NEAR(flat.shortest, 0.35f, 0.02f);
    // Half way up the tilt they are on their way down; held tipped away (harmless) they are
    // stubs; back flat (dangerous again) they stand up once more. Their base never leaves the
    // board's top.
    for (int i = 0; i < 29; ++i) engine.frame(kFrame);
    const Teeth half = teeth(board);
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    ASSERT_FALSE(trap.get<TyreBurstController>()->SpikeCollider->enabled());
    const Teeth held = teeth(board);
    for (int i = 0; i < 60 * 6 + 30; ++i) engine.frame(kFrame);
    ASSERT_TRUE(trap.get<TyreBurstController>()->SpikeCollider->enabled());
    const Teeth back = teeth(board);
    EXPECT_LT(half.tallest, flat.shortest - 0.05f);
    EXPECT_GT(half.shortest, held.tallest + 0.05f);
    EXPECT_LT(held.tallest, 0.1f);
    EXPECT_NEAR(back.shortest, flat.shortest, 0.01f);
    for (const Teeth& t : {flat, half, held, back}) EXPECT_NEAR(t.lowestBase, 0.1f, 0.005f);
}

qb::GameObject& tyreOf(qb::GameObject& vehicle, const char* wheel) { return *vehicle.findChild(wheel)->findChild("Tyre"); }

TEST(TyreLook, AWheelTheTrapBurstsGoesFlatWithAPuffAndTheOthersStayRound) {
    test_support::SetUpEngine engine;
    qb::GameObject& vehicle = parkedVehicle(engine, nullptr, LevelPlace{{40, 0}, 0});
    TyreBurstController& trap = *levelprefab::spikeTrap(engine, nullptr, {0, 0, 0}, {3, 2}).get<TyreBurstController>();
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    const float roundY = tyreOf(vehicle, "FL").transform().position().y;
    for (const char* n : {"FL", "FR", "BL", "BR"}) {
        EXPECT_FALSE(tyreOf(vehicle, n).get<BurstTyre>()->burst()) << n;
        EXPECT_EQ(tyreOf(vehicle, n).get<qb::ParticleEffect>()->plays(), 0) << n;
    }
    trap.onTriggerEnter(*vehicle.findChild("BR"));
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    for (const char* n : {"FL", "FR", "BL", "BR"}) {
        SCOPED_TRACE(n);
        qb::GameObject& tyre = tyreOf(vehicle, n);
        const bool flat = std::string(n) == "BR";
        EXPECT_EQ(tyre.get<BurstTyre>()->burst(), flat);
        EXPECT_EQ(tyre.get<qb::ParticleEffect>()->plays(), flat ? 1 : 0);
        const float y = tyre.transform().position().y;
        const glm::vec3 scale = tyre.transform().lossyScale();
        if (flat) {
            // Lower, squashed upright, and still resting on the ground.
            EXPECT_LT(y, roundY - 0.1f);
            EXPECT_NEAR(y - kVehicleWheelRadius * BurstTyre::kFlatHeight, 0.0f, 0.01f);
            EXPECT_LT(std::min(scale.x, scale.y), 0.7f);
        } else {
            EXPECT_FLOAT_EQ(y, roundY);
            EXPECT_NEAR(std::min(scale.x, scale.y), 1.0f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace content_test
