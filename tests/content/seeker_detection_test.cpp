// What a seeker's detection shape catches: a crowd member standing in front of it within its
// gaze is caged, one at the same distance beside or behind it is not; the drawing on the ground
// follows the shape; a level's own shape is the AI seeker's once the level is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ContentFixture.h"
#include "characters/Roles.h"
#include "content/Prefabs.h"
#include "match/GameController.h"
#include "platform/components/Collider.h"
#include "platform/render/LookParts.h"

namespace content_test {
namespace {

constexpr DetectionShape kSphereOnly{1.0f, 0.0f, 30.0f};
constexpr DetectionShape kGaze{1.0f, 3.0f, 30.0f};   // half as wide as long at its far edge: 1.73 either side

struct Row {
    const char* what;
    DetectionShape shape;
    float yaw;        // the seeker's facing, degrees (0 faces +z)
    glm::vec2 at;     // where the crowd member stands (x, z); the seeker stands at the origin
    bool caught;
};

// A crowd member is 0.4 wide either side of its centre: it is caught once that edge is inside.
const Row kRows[] = {
    {"ahead within the gaze", kGaze, 0, {0.0f, 2.5f}, true},
    {"ahead, its edge over the gaze's far end", kGaze, 0, {0.0f, 3.3f}, true},
    {"ahead, beyond the gaze", kGaze, 0, {0.0f, 3.6f}, false},
    {"ahead and aside, its edge inside the wedge by the far corner", kGaze, 0, {1.6f, 2.6f}, true},
    {"beside, out of the sphere", kGaze, 0, {1.6f, 0.0f}, false},
    {"behind, out of the sphere", kGaze, 0, {0.0f, -1.6f}, false},
    {"close aside, outside the wedge near its tip", kGaze, 0, {1.5f, 0.9f}, false},
    {"beside, in the sphere", kGaze, 0, {1.2f, 0.0f}, true},
    {"the gaze turns with the seeker", kGaze, 90, {2.5f, 0.0f}, true},
    {"what was ahead is beside once it has turned", kGaze, 90, {0.0f, 2.5f}, false},
    {"no gaze: ahead at the same distance", kSphereOnly, 0, {0.0f, 2.5f}, false},
};

class SeekerDetection : public ContentTest {};

// The big enemy catches in either function with no match around it, so its shape alone decides.
TEST_F(SeekerDetection, CatchesWhatStandsInItsShapeAndNothingBesideOrBehind) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        qb::GameObject *seeker = nullptr, *member = nullptr;
        built([&](qb::Engine& e) {
            seeker = &prefab::bigEnemy(e, nullptr);
            seeker->transform().setLocalEulerAngles({0.0f, row.yaw, 0.0f});
            prefab::shapeDetection(*seeker, row.shape);
            parts::detection(*seeker)->setActive(true);
            member = &prefab::agent(e, e.createObject("Crowd"), 0, 0.0f);
            member->transform().setPosition({row.at.x, 0.0f, row.at.y});
        });
        frames(2);
        EXPECT_EQ(parts::isCaged(*member), row.caught);
        engine.destroy(*seeker);
        engine.destroy(*member);
        frames(1);
    }
}

TEST_F(SeekerDetection, TheDrawingOnTheGroundFollowsTheShape) {
    qb::GameObject* seeker = nullptr;
    built([&](qb::Engine& e) { seeker = &prefab::aiSeeker(e, nullptr); });
    prefab::shapeDetection(*seeker, kGaze);
    const auto* look = parts::detection(*seeker)->get<qb::LookParts>();
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->parts.size(), 2u);
    EXPECT_FLOAT_EQ(look->parts[0].size.x, 2.0f);   // the sphere's widest circle
    EXPECT_FLOAT_EQ(look->parts[1].size.z, 3.0f);   // the wedge, as long as the gaze
    EXPECT_NEAR(look->parts[1].size.x, 2.0f * 3.0f * std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_FLOAT_EQ(look->parts[1].position.z, 1.5f);

    prefab::shapeDetection(*seeker, kSphereOnly);
    for (const qb::Collider* box : parts::detection(*seeker)->getAll<qb::Collider>())
        if (box->kind == qb::ShapeKind::Box) {
            EXPECT_FALSE(box->enabled()) << "no gaze, no boxes";
        }
    EXPECT_FLOAT_EQ(look->parts[1].size.z, 0.0f);
}

// The AI seeker lives in the gameplay scene; the level scene gives it the level's own shape.
TEST_F(SeekerDetection, TheLevelsOwnShapeIsTheAISeekersOnceTheLevelIsBuilt) {
    boot();
    ASSERT_TRUE(GameController::Instance && GameController::Instance->_AutoPlayer);
    const qb::GameObject& ai = *GameController::Instance->_AutoPlayer.get();
    const LevelData& level = shippedLevels().levels.front();
    const DetectionShape want = level.aiSeekerDetection.value_or(prefab::kAiSeekerDetection);
    const auto volumes = parts::detection(ai)->getAll<qb::Collider>();
    ASSERT_EQ(volumes.size(), 1u + prefab::kGazeSteps);
    EXPECT_FLOAT_EQ(volumes.front()->radius, want.reach);
    float length = 0.0f;
    for (std::size_t i = 1; i < volumes.size(); ++i)
        if (volumes[i]->enabled()) length = std::max(length, volumes[i]->center.z + volumes[i]->size.z * 0.5f);
    EXPECT_NEAR(length, want.length, 1e-4f);
}

}  // namespace
}  // namespace content_test
