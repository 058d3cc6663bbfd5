// The confiner: tripped once by the player's character, it hides, stops the character and sends
// the camera on its trip, whose first arrival traps the big enemy; the match is held meanwhile.
#include <cmath>

#include "LevelFixture.h"
#include "camera/CameraController.h"
#include "characters/BigEnemyController.h"
#include "characters/InputController.h"
#include "level/Confiner.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavAgent.h"

namespace level_test {
namespace {

// Each test calls build() first, which leaves the match in play, the enemy uncaged and the
// character clear of the confiner; the raw pointers refer to objects created in the fixture's
// engine.
class ConfinerTest : public LevelTest {
protected:
    void build() {
        gc = &makeMatch(Function::Hide);
        engine.createObject("Input").add<InputController>();
        qb::GameObject& cam = engine.createObject("Main Camera");
        cam.transform().setPosition({0, 10, -10});
        camera = &cam.add<CameraController>();
        // The offset equals the camera's start position, so a trip to the enemy at (20, 0, 0) aims
        // at (20, 10, -10), exactly 20 units along x.
        camera->CamOffset = {0, 10, -10};

        qb::GameObject& big = makeBody("BigEnemy", "BigEnemy", {20, 0, 0});
        enemy = &big.add<BigEnemyController>();
        enemy->agent = &big.add<qb::NavAgent>();
        qb::GameObject& cage = engine.createObject("Cage", &big);
        // The cage starts inactive, so finding it active later proves that the trap closed.
        cage.setActive(false);
        enemy->Cage = &cage;
        enemy->DetectionObject = &engine.createObject("Detection", &big);

        // Five units from the confiner at the origin, so the frame that ends build() does not trip
        // it.
        steered = &makeSteered("ControlledAgent", {-5, 0, 0});
        // With no speed of its own, the character stays where a test places it.
        steered->moveSpeed = 0.0f;
        switchObject = &levelprefab::confiner(engine, nullptr, {0, 0, 0});
        frames(1);
    }

    GameController* gc = nullptr;
    CameraController* camera = nullptr;
    BigEnemyController* enemy = nullptr;
    PlayerController* steered = nullptr;
    qb::GameObject* switchObject = nullptr;
};

TEST_F(ConfinerTest, TheTripTrapsTheBigEnemyAndHoldsTheMatchUntilTheCameraIsBack) {
    build();
    steered->transform().setPosition({0, 0, 0});
    frames(3);
    Confiner* confiner = switchObject->get<Confiner>();
    EXPECT_FALSE(confiner->Renderer->visible);
    EXPECT_FALSE(switchObject->get<qb::Collider>()->enabled());
    EXPECT_TRUE(camera->movingForthBack);
    EXPECT_EQ(camera->target1, glm::vec3(20, 10, -10));
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    // The trip has begun but the camera has not arrived, so the enemy must still be free.
    EXPECT_FALSE(enemy->Cage->activeSelf());

    // 20 units at 25 per second: the big enemy is trapped after 0.8 s.
    seconds(1);
    EXPECT_TRUE(enemy->Cage->activeSelf());
    EXPECT_FALSE(enemy->DetectionObject->activeSelf());
    EXPECT_TRUE(enemy->agent->isStopped());
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    seconds(0.5);
    EXPECT_EQ(enemy->Cage->transform().localScale(), glm::vec3(1.4f));
    // 1 s shown there, then 0.8 s back.
    seconds(1.5);
    // The trip takes 0.8 + 1 + 0.8 = 2.6 s and the waits add up to 3 s, which leaves about 0.4 s
    // to spare.
    EXPECT_FALSE(camera->movingForthBack);
    EXPECT_EQ(gc->GameMode, Mode::Play);
}

TEST_F(ConfinerTest, ItTripsOnceKeepsSpinningUnseenAndIgnoresOtherCharacters) {
    build();
    qb::GameObject& agent = makeBody("Agent", "Agent");
    qb::GameObject& ai = makeBody("AI", "AutoPlayer");
    Confiner* confiner = switchObject->get<Confiner>();
    // The handler is called directly and no frame runs in between, so only its choice of character
    // is tested, not contact detection.
    confiner->onTriggerEnter(agent);
    confiner->onTriggerEnter(ai);
    EXPECT_TRUE(confiner->Renderer->visible);
    EXPECT_FALSE(camera->movingForthBack);

    confiner->onTriggerEnter(steered->gameObject());
    EXPECT_TRUE(camera->movingForthBack);
    // Longer than the whole 2.6 s trip, so the match is in play again.
    seconds(4);
    EXPECT_EQ(gc->GameMode, Mode::Play);
    // A tripped confiner raises no contacts: walking in again starts no trip.
    steered->transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_FALSE(camera->movingForthBack);
    const float before = switchObject->transform().localEulerAngles().y;
    frames(1);
    // Adding 360 before the remainder keeps the step right across the wrap: from 358 to 3 degrees
    // gives -355 + 360 = 5, and from 10 to 15 gives 365, which also leaves 5.
    EXPECT_NEAR(std::fmod(switchObject->transform().localEulerAngles().y - before + 360.0f, 360.0f), 5.0f, 1e-3f);
}

}  // namespace
}  // namespace level_test
