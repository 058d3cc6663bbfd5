// The match's news keeps its order whatever order the scene's parts were built in: the
// gameplay scene of these tests builds the HUD before the camera, yet at the set-up the camera
// takes its offset before the HUD's counter starts the Hide match and the camera's glide.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "MatchFixture.h"

namespace {

using match_test::MatchTest;

class MatchNewsOrder : public MatchTest {};

TEST_F(MatchNewsOrder, TheHideOpeningGlideUsesTheOffsetTakenAtThisSetUp) {
    boot();
    qb::GameObject& cameraObject = CameraController::Instance->gameObject();
    const glm::vec3 cameraAt = cameraObject.transform().position();
    autoPlayer->transform().setPosition({4.0f, 0.0f, -2.0f});

    game().OnHide();
    frames(1);

    const CameraController& camera = *CameraController::Instance.get();
    EXPECT_EQ(camera.CamOffset, cameraAt - glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_TRUE(camera.moving);
    const glm::vec3 expected = controlledAgent->transform().position() + camera.CamOffset;
    EXPECT_LT(glm::length(camera.requiredCamPos - expected), 1e-5f);
}

}  // namespace
