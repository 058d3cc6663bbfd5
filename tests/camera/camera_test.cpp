// The follow camera: the offset, following, the zoom, the glide and the back-and-forth trip.
#include <algorithm>

#include "../characters/CharactersFixture.h"
#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/InputController.h"
#include "characters/PlayerController.h"
#include "platform/components/Camera.h"

namespace chars_test {
namespace {

// SetUp makes only the input and the camera; a test calls makeCharacters before it uses gc or
// player, which are null until then. CamOffset stays zero until a test sets it or calls
// SetCameraOffset, and several tests rely on that.
class CameraTest : public CharactersTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below are created in the engine it
        // prepares.
        CharactersTest::SetUp();
        input = &engine.createObject("Input").add<InputController>();
        qb::GameObject& o = engine.createObject("Main Camera");
        o.transform().setPosition({0, 10, -10});
        lens = &o.add<qb::Camera>();
        camera = &o.add<CameraController>();
    }
    // The steered characters of the gameplay scene, with a match of `function`.
    void makeCharacters(Function function) {
        gc = &makeMatch(function);
        qb::GameObject& ai = engine.createObject("AI");
        // The three characters stand at different places so that an offset tells which of them it
        // was taken from: the camera at (0, 10, -10) less the AI's (5, 0, 5) is (-5, 10, -15),
        // less the seeker's (-2, 0, 3) is (2, 10, -13).
        ai.transform().setPosition({5, 0, 5});
        ai.add<AutoPlayerController>();
        qb::GameObject& controlled = engine.createObject("Controlled");
        controlled.transform().setPosition({1, 0, 1});
        gc->_ControllableAgent = &controlled;
        qb::GameObject& seeker = engine.createObject("Seeker");
        seeker.transform().setPosition({-2, 0, 3});
        player = &seeker.add<PlayerController>();
        gc->_Player = &seeker;
    }
    glm::vec3 at() const { return camera->transform().position(); }
    // Frames of a quarter second: the moves then step by exact amounts (25 x 0.25 = 6.25 units,
    // 8 x 0.25 = 2 degrees).
    void quarters(int n) { frames(n, 0.25); }

    // Borrowed pointers to components that belong to the engine's objects; the fixture never
    // deletes them.
    InputController* input = nullptr;
    qb::Camera* lens = nullptr;
    CameraController* camera = nullptr;
    GameController* gc = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(CameraTest, InHideTheOffsetIsTakenFromTheAISeekerButTheControlledAgentIsFollowed) {
    makeCharacters(Function::Hide);
    camera->SetCameraOffset();
    EXPECT_EQ(camera->CamOffset, glm::vec3(-5, 10, -15));
    frames(1);
    // The followed agent's (1, 0, 1) plus the offset, reached within a single frame: following
    // does not ease in.
    EXPECT_EQ(at(), glm::vec3(-4, 10, -14));
    gc->_ControllableAgent->transform().setPosition({3, 0, 0});
    frames(1);
    EXPECT_EQ(at(), glm::vec3(-2, 10, -15));
}

TEST_F(CameraTest, InSeekThePlayersSeekerGivesTheOffsetAndIsFollowed) {
    makeCharacters(Function::Seek);
    camera->SetCameraOffset();
    EXPECT_EQ(camera->CamOffset, glm::vec3(2, 10, -13));
    player->gameObject().transform().setPosition({4, 0, 4});
    frames(1);
    EXPECT_EQ(at(), glm::vec3(6, 10, -9));
}

TEST_F(CameraTest, NoFollowingWhileTheMatchIsHeld) {
    makeCharacters(Function::Seek);
    camera->SetCameraOffset();
    gc->GameMode = Mode::Pause;
    player->gameObject().transform().setPosition({4, 0, 4});
    frames(3);
    // With following on, the camera would be at (6, 10, -9) as in the test before.
    EXPECT_EQ(at(), glm::vec3(0, 10, -10));
    EXPECT_EQ(camera->transform().localEulerAngles(), glm::vec3(0.0f));
}

// The Seek counter's zooms: the field of view moves at its rate while the camera keeps following
// the seeker, frame by frame, so it never stands still and never jumps after it.
TEST_F(CameraTest, TheCountersZoomsRunWhileTheCameraFollowsEveryFrame) {
    makeCharacters(Function::Seek);
    camera->SetCameraOffset();   // (2, 10, -13)
    camera->ResetOrtho(20);
    // Sixteen steps of 2 degrees take the field of view from 60 to 28, so the first zoom is still
    // short of 20 when the next call turns it round.
    quarters(16);   // 4 s at 8 degrees per second
    EXPECT_EQ(lens->fieldOfView, 28.0f);
    camera->ResetOrtho(60);
    glm::vec3 seeker = player->gameObject().transform().position();
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        seeker += glm::vec3(0.5f, 0.0f, 1.5f);   // the seeker walks on, free since the count ended
        player->gameObject().transform().setPosition(seeker);
        quarters(1);
        // 28 + 2 x 16 is exactly 60, so zooming ends in the very frame that reaches the target.
        // The amounts are exact in binary, which is why plain equality works.
        EXPECT_EQ(lens->fieldOfView, std::min(60.0f, 28.0f + 2.0f * static_cast<float>(i)));
        EXPECT_EQ(camera->zooming, i < 16);
        EXPECT_EQ(at(), seeker + camera->CamOffset) << "followed in the frame it moved";
    }
}

TEST_F(CameraTest, AGlideHoldsTheMatchStopsTheTouchAndLandsExactly) {
    makeCharacters(Function::Seek);
    camera->SetCameraOffset();   // (2, 10, -13)
    // A drag in progress, so that the zero below shows the glide cleared it.
    input->DragDistance = 0.7f;
    camera->ResetPos({-2, 0, 15.5f});   // to (0, 10, 2.5): 12.5 units away
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    EXPECT_TRUE(input->Invalid);
    EXPECT_EQ(input->DragDistance, 0.0f);
    EXPECT_EQ(camera->requiredCamPos, glm::vec3(0, 10, 2.5f));
    quarters(1);
    EXPECT_EQ(at(), glm::vec3(0, 10, -3.75f));
    EXPECT_TRUE(camera->moving);
    // The seeker moves in mid-glide. The glide keeps its own target, but once it lands the follow
    // uses the new place: (1, 0, 1) + (2, 10, -13) = (3, 10, -12).
    player->gameObject().transform().setPosition({1, 0, 1});
    quarters(1);   // arrives; Play again, and the follow of the same frame takes over
    EXPECT_FALSE(camera->moving);
    EXPECT_EQ(gc->GameMode, Mode::Play);
    EXPECT_EQ(at(), glm::vec3(3, 10, -12));
}

TEST_F(CameraTest, ANewGlideRetargetsTheRunningOne) {
    makeCharacters(Function::Seek);
    camera->ResetPos({0, 10, 0});   // offset 0: 10 units straight ahead
    quarters(1);
    camera->ResetPos({0, 10, -20});
    quarters(1);
    // The first quarter reached z = -3.75, and the second goes 6.25 back from there, not from the
    // start. Another 10 units remain, so the glide is still running.
    EXPECT_EQ(at(), glm::vec3(0, 10, -10));   // back where it started
    EXPECT_TRUE(camera->moving);
}

// A decision while a glide holds Pause: the arrival must not set Play again on an ended match.
TEST_F(CameraTest, AGlidesArrivalSetsPlayAgainWhileTheMatchRuns) {
    makeCharacters(Function::Seek);
    // Puts the match in its running state; without it the next test would have no running match to
    // end.
    gc->OnCounterBetween();
    ASSERT_EQ(gc->GameMode, Mode::Play);
    camera->ResetPos(at() + glm::vec3(10, 0, 0));   // offset 0: 10 units away
    ASSERT_EQ(gc->GameMode, Mode::Pause);
    // The first step covers 6.25 units and the second only the 3.75 that are left, so two frames
    // are enough to arrive.
    quarters(2);
    EXPECT_FALSE(camera->moving);
    EXPECT_EQ(gc->GameMode, Mode::Play);
}

TEST_F(CameraTest, AGlidesArrivalLeavesAMatchThatEndedMeanwhileEnded) {
    makeCharacters(Function::Seek);
    gc->OnCounterBetween();
    camera->ResetPos(at() + glm::vec3(10, 0, 0));   // offset 0: 10 units away
    gc->GameCompleted();   // decided while the camera holds Pause
    EXPECT_TRUE(gc->HasMatchEnded());
    quarters(2);
    EXPECT_FALSE(camera->moving);
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    // More frames after the arrival, in case a later one sets Play again.
    quarters(2);
    EXPECT_EQ(gc->GameMode, Mode::Pause);
}

TEST_F(CameraTest, ATripsArrivalLeavesAMatchThatEndedMeanwhileEnded) {
    makeCharacters(Function::Seek);
    gc->OnCounterBetween();
    ASSERT_EQ(gc->GameMode, Mode::Play);
    // Both points are the camera's own place, as the offset is zero, so the trip is little more
    // than its one-second wait; ten quarters are ample.
    camera->MoveBack_Forth(at(), at());
    gc->GameFailed(0);
    quarters(10);
    EXPECT_FALSE(camera->movingForthBack);
    EXPECT_EQ(gc->GameMode, Mode::Pause);
}

TEST_F(CameraTest, TheTripTrapsTheBigEnemyWaitsASecondAndComesBack) {
    makeCharacters(Function::Hide);
    qb::GameObject& big = engine.createObject("Big");
    auto& enemy = big.add<BigEnemyController>();
    qb::GameObject& cage = engine.createObject("Cage", &big);
    // The cage starts hidden, so its becoming active is the sign that the trap was sprung.
    cage.setActive(false);
    enemy.Cage = &cage;
    camera->CamOffset = glm::vec3(0, 10, -10);
    // At the origin the follow position equals the trip's second point, so the last frame reads x
    // = 0 even though following has resumed.
    gc->_ControllableAgent->transform().setPosition({0, 0, 0});

    // The points are places on the ground; the offset is added to both. The first lies 12.5 units
    // from the camera, two frames of 6.25 each way.
    camera->MoveBack_Forth({12.5f, 0, 0}, {0, 0, 0});
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    EXPECT_TRUE(input->Invalid);
    EXPECT_EQ(camera->target1, glm::vec3(12.5f, 10, -10));
    EXPECT_EQ(camera->target2, glm::vec3(0, 10, -10));

    struct Frame {
        float x;
        bool atFirst, running, trapped;
        float waited;
        Mode mode;
    };
    // The arrival frame does not count towards the wait, and the frame that completes the second
    // does not move yet. The waited time stays at 1 on the way back and is cleared with
    // target1Completed only at the end, ready for another trip. The cage stays shut throughout.
    const Frame timeline[] = {
        {6.25f, false, true, false, 0.0f, Mode::Pause},
        {12.5f, true, true, true, 0.0f, Mode::Pause},    // first point: the big enemy is trapped
        {12.5f, true, true, true, 0.25f, Mode::Pause},
        {12.5f, true, true, true, 0.5f, Mode::Pause},
        {12.5f, true, true, true, 0.75f, Mode::Pause},
        {12.5f, true, true, true, 1.0f, Mode::Pause},     // a second has been waited
        {6.25f, true, true, true, 1.0f, Mode::Pause},
        {0.0f, false, false, true, 0.0f, Mode::Play},     // back, and following again
    };
    int i = 0;
    for (const Frame& f : timeline) {
        SCOPED_TRACE(testing::Message() << "frame " << ++i);
        quarters(1);
        EXPECT_EQ(at().x, f.x);
        EXPECT_EQ(camera->target1Completed, f.atFirst);
        EXPECT_EQ(camera->movingForthBack, f.running);
        EXPECT_EQ(cage.activeSelf(), f.trapped);
        EXPECT_EQ(camera->time, f.waited);
        EXPECT_EQ(gc->GameMode, f.mode);
    }
}

TEST_F(CameraTest, ATripThatStartsOnItsPointsTrapsAtOnceAndEndsWhenTheSecondIsWaited) {
    makeCharacters(Function::Hide);
    auto& enemy = engine.createObject("Big").add<BigEnemyController>();
    qb::GameObject& cage = engine.createObject("Cage", &enemy.gameObject());
    cage.setActive(false);
    enemy.Cage = &cage;
    // A zero offset makes the trip's points exactly the camera's position, so neither leg has any
    // distance to cover.
    camera->CamOffset = glm::vec3(0.0f);
    const glm::vec3 here = at();
    camera->MoveBack_Forth(here, here);
    quarters(1);
    EXPECT_TRUE(cage.activeSelf());
    // The wait is now full, but the trip ends only in the following frame, when the return leg is
    // handled.
    quarters(4);   // one second waited
    EXPECT_TRUE(camera->movingForthBack);
    quarters(1);
    EXPECT_FALSE(camera->movingForthBack);
    EXPECT_EQ(gc->GameMode, Mode::Play);
}

TEST_F(CameraTest, ATripWithoutABigEnemyStillComesBack) {
    makeCharacters(Function::Hide);
    camera->CamOffset = glm::vec3(0.0f);
    camera->MoveBack_Forth(at() + glm::vec3(5, 0, 0), at());
    // One frame out, since 5 is less than a step of 6.25, four of waiting and one back make six;
    // eight leave some room. The arrival finds no enemy to trap and must carry on all the same.
    quarters(8);
    EXPECT_FALSE(camera->movingForthBack);
    EXPECT_EQ(gc->GameMode, Mode::Play);
}

// SetUp runs no frame after adding the camera, so the instance has to be set on creation and not
// by a first update.
TEST_F(CameraTest, TheInstanceIsSetWhenCreated) { EXPECT_EQ(CameraController::Instance.get(), camera); }

}  // namespace
}  // namespace chars_test
