// The steered character: turn and move per physics step, the held match, speeds and the burst.
#include "CharactersFixture.h"
#include "characters/InputController.h"
#include "characters/PlayerController.h"
#include "platform/components/CharacterMover.h"

namespace chars_test {
namespace {

// Builds a small match around one PlayerController, then alternates between writing its inputs and
// running the engine, and reads back position, yaw, speed and animator flags. Steering tests set
// ViewAngle and DragDistance on the input object and advance with step(), so each expected
// distance covers 0.02 s. Burst tests advance with frames() instead, at 60 frames to the second.
// The gc and input pointers stay null until makePlayer has run, so a test that steers or pauses
// must call it first.
class PlayerTest : public CharactersTest {
protected:
    // The steered character with its mover, detection object and cage; no ground below it.
    PlayerController& makePlayer(Function function) {
        // The match exists before the character because the base speed follows its function: a
        // controller started with no match gets the Hide speed of 3, not the Seek speed of 6.
        gc = &makeMatch(function);
        input = &engine.createObject("Input").add<InputController>();
        qb::GameObject& o = engine.createObject("Seeker");
        o.tag = function == Function::Seek ? "Player" : "ControlledAgent";
        auto& mover = o.add<qb::CharacterMover>();
        auto& anim = o.add<qb::Animator>();
        auto& pc = o.add<PlayerController>();
        pc._charController = &mover;
        pc._animator = &anim;
        qb::GameObject& detection = engine.createObject("Detection", &o);
        // Starts inactive so that a test can tell that EnablePlayer switched it on.
        detection.setActive(false);
        pc.DetectionObject = &detection;
        frames(1);   // started
        return pc;
    }
    // One frame holding exactly one physics step.
    void step() { engine.frame(0.02); }
    GameController* gc = nullptr;
    InputController* input = nullptr;
};

TEST_F(PlayerTest, TheDragHeadingBecomesTheYaw) {
    struct Row {
        const char* what;
        float viewAngle;
        float yaw;   // read back in [0, 360)
    };
    // The rows fit yaw = 360 - ViewAngle, wrapped into [0, 360): 270 gives 90, and 450 gives -90,
    // which reads back as 270.
    const Row rows[] = {
        {"toward the top", 360.0f, 0.0f},
        {"toward the right", 270.0f, 90.0f},
        {"toward the left", 450.0f, 270.0f},
        {"toward the bottom", 180.0f, 180.0f},
    };
    PlayerController& pc = makePlayer(Function::Seek);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        input->ViewAngle = row.viewAngle;
        // With no throttle the character must still turn, so heading and movement are checked
        // apart.
        input->DragDistance = 0.0f;
        // Taken anew for each row because one character runs through all of them. Only x and z are
        // compared later, since with no ground below it y changes by falling.
        const glm::vec3 before = pc.transform().position();
        step();
        EXPECT_NEAR(pc.transform().localEulerAngles().y, row.yaw, 1e-3f);
        EXPECT_NEAR(pc.transform().localEulerAngles().x, 0.0f, 1e-3f);
        EXPECT_NEAR(pc.transform().position().x, before.x, 1e-5f) << "no throttle, no move";
        EXPECT_NEAR(pc.transform().position().z, before.z, 1e-5f);
        EXPECT_FALSE(pc._animator->getBool("Walk"));
    }
}

TEST_F(PlayerTest, EachStepMovesAlongTheHeadingOfTheStepBefore) {
    PlayerController& pc = makePlayer(Function::Hide);   // speed 3: 0.06 per full step
    ASSERT_EQ(pc.moveSpeed, 3.0f);
    const glm::vec3 start = pc.transform().position();
    input->ViewAngle = 270.0f;   // to the right: face +X
    input->DragDistance = 1.0f;
    step();                      // still facing +Z from before: moves along +Z, then turns
    EXPECT_NEAR(pc.transform().position().z - start.z, 0.06f, 1e-4f);
    EXPECT_NEAR(pc.transform().position().x - start.x, 0.0f, 1e-4f);
    EXPECT_TRUE(pc._animator->getBool("Walk"));
    step();                      // now along +X
    EXPECT_NEAR(pc.transform().position().x - start.x, 0.06f, 1e-4f);
    EXPECT_NEAR(pc.v_movement.x, 1.0f, 1e-4f);

    // Half the drag gives half the step: 3 * 0.02 * 0.5 = 0.03, on top of the 0.06 already covered
    // along +X.
    input->DragDistance = 0.5f;
    step();
    EXPECT_NEAR(pc.transform().position().x - start.x, 0.09f, 1e-4f);
    // v_movement holds the heading scaled by the throttle, without the speed: its length is 0.5
    // here although the speed is 3.
    EXPECT_NEAR(glm::length(pc.v_movement), 0.5f, 1e-4f);
}

TEST_F(PlayerTest, AirborneTheFallGrowsByGravityTimesTheStepAndIsADisplacement) {
    PlayerController& pc = makePlayer(Function::Seek);
    const float y0 = pc.transform().position().y;
    step();
    // Gravity 0.5 times the 0.02 s step adds 0.01 of fall per step.
    EXPECT_NEAR(pc.v_velocity.y, -0.01f, 1e-6f);
    step();
    EXPECT_NEAR(pc.v_velocity.y, -0.02f, 1e-6f);
    // The fall is added to the position as it is, not multiplied by the step again: 0.01 + 0.02 =
    // 0.03 after two steps.
    EXPECT_NEAR(pc.transform().position().y, y0 - 0.03f, 1e-5f);
    EXPECT_EQ(pc.v_velocity.x, 0.0f);
    EXPECT_EQ(pc.v_velocity.z, 0.0f);
}

TEST_F(PlayerTest, AHeldMatchNeitherMovesNorTurnsNorFalls) {
    PlayerController& pc = makePlayer(Function::Seek);
    input->ViewAngle = 270.0f;
    input->DragDistance = 1.0f;
    // One running step first, so that the yaw, the fall and the Walk flag all hold something the
    // pause could disturb.
    step();
    const glm::vec3 at = pc.transform().position();
    const glm::vec3 angles = pc.transform().localEulerAngles();
    const glm::vec3 fall = pc.v_velocity;
    gc->GameMode = Mode::Pause;
    // A new heading during the pause would show up as a changed yaw if steering still ran.
    input->ViewAngle = 180.0f;
    for (int i = 0; i < 10; ++i) step();
    // Compared exactly, without a tolerance: a held match must not touch these values at all.
    EXPECT_EQ(pc.transform().position(), at);
    EXPECT_EQ(pc.transform().localEulerAngles(), angles);
    EXPECT_EQ(pc.v_velocity, fall);
    EXPECT_TRUE(pc._animator->getBool("Walk")) << "the flags stay as they were";
}

TEST_F(PlayerTest, ACaughtCharacterDisabledGetsNoSteps) {
    PlayerController& pc = makePlayer(Function::Hide);
    input->ViewAngle = 270.0f;
    input->DragDistance = 1.0f;
    // Disabled before any step has run, so the yaw is still the 0 it was created with, despite the
    // heading and throttle set above.
    pc.setEnabled(false);
    const glm::vec3 at = pc.transform().position();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(pc.transform().position(), at);
    EXPECT_EQ(pc.transform().localEulerAngles().y, 0.0f);
}

TEST_F(PlayerTest, TheLastEnabledIsTheInstanceAndBaseSpeedFollowsTheFunction) {
    PlayerController& seeker = makePlayer(Function::Seek);
    EXPECT_EQ(PlayerController::instance.get(), &seeker);
    EXPECT_EQ(seeker.moveSpeed, 6.0f);
    EXPECT_EQ(seeker.gravity, 0.5f);
    auto& other = engine.createObject("Other").add<PlayerController>();
    EXPECT_EQ(PlayerController::instance.get(), &other);
    // Enabling again claims the instance back from the newer controller, so the order of enabling
    // decides, not the order of creation.
    seeker.setEnabled(false);
    seeker.setEnabled(true);
    EXPECT_EQ(PlayerController::instance.get(), &seeker);
    // The instance becomes absent at once, without a frame in between, and does not fall back to
    // the other controller, which is still alive.
    engine.destroy(seeker.gameObject());
    EXPECT_FALSE(PlayerController::instance.isPresent());
}

TEST_F(PlayerTest, SpeedChangesAddUpAndTheBurstRestoresWhatItSaved) {
    // Each row: the operations in order, then moveSpeed after the 5 s burst has ended.
    struct Row {
        const char* what;
        std::function<void(PlayerController&, PlayerTest&)> during;   // inside the burst
        std::function<void(PlayerController&)> after;                  // after it ended
        float expected;
    };
    // MakeFast saves 3 and goes to 6. MakeSwim then takes 3 off, but the end of the burst writes
    // the saved 3 back, so that loss vanishes. A StopSwim afterwards still adds its 3, which gives
    // 6.
    const Row rows[] = {
        {"a plain burst", [](PlayerController&, PlayerTest&) {}, [](PlayerController&) {}, 3.0f},
        {"swim during the burst is lost", [](PlayerController& p, PlayerTest&) { p.MakeSwim(); },
         [](PlayerController&) {}, 3.0f},
        {"and StopSwim after it adds on top", [](PlayerController& p, PlayerTest&) { p.MakeSwim(); },
         [](PlayerController& p) { p.StopSwim(); }, 6.0f},
        {"EnablePlayer mid-burst is overwritten at its end",
         [](PlayerController& p, PlayerTest&) { p.EnablePlayer(); }, [](PlayerController&) {}, 3.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh controller per row, without makePlayer: its object has no mover and no animator,
        // and the speed calls must work that way too.
        auto& pc = engine.createObject(row.what).add<PlayerController>();
        frames(1);
        ASSERT_EQ(pc.moveSpeed, 3.0f);   // no match controller yet: the Hide speed
        pc.MakeFast();
        EXPECT_EQ(pc.moveSpeed, 6.0f);
        row.during(pc, *this);
        // 300 frames are exactly 5 s, so the burst ends on the last of them.
        frames(300);
        row.after(pc);
        EXPECT_EQ(pc.moveSpeed, row.expected);
        EXPECT_FALSE(pc.isFast);
    }
}

TEST_F(PlayerTest, TheBurstEndsFiveSecondsAfterItBeganAndIsNotExtended) {
    PlayerController& pc = makePlayer(Function::Seek);
    pc.MakeFast();
    EXPECT_TRUE(pc.isFast);
    EXPECT_EQ(pc.moveSpeed, 9.0f);
    EXPECT_EQ(pc.originalMoveSpeed, 6.0f);
    EXPECT_EQ(pc._animator->speed, 1.5f);
    frames(120);
    // A restarted timer would run to frame 420, and a second save would store 9 as the speed to
    // return to. The checks after 120 + 179 + 1 = 300 frames rule out both.
    pc.MakeFast();   // during the burst: nothing
    EXPECT_EQ(pc.moveSpeed, 9.0f);
    frames(179);     // 4 s 59/60 after the start
    EXPECT_TRUE(pc.isFast);
    frames(1);       // 5 s
    EXPECT_FALSE(pc.isFast);
    EXPECT_EQ(pc.moveSpeed, 6.0f);
    EXPECT_EQ(pc._animator->speed, 1.0f);
}

TEST_F(PlayerTest, SwimmingInAHideMatchBringsTheSpeedToZero) {
    PlayerController& pc = makePlayer(Function::Hide);
    pc.MakeSwim();
    EXPECT_EQ(pc.moveSpeed, 0.0f);
    EXPECT_TRUE(pc._animator->getBool("Swim"));
    // Each call subtracts 3 with no lower limit, so every MakeSwim needs its own StopSwim: 0, then
    // -3, then two stops bring it back to 3.
    pc.MakeSwim();   // not guarded
    EXPECT_EQ(pc.moveSpeed, -3.0f);
    pc.StopSwim();
    pc.StopSwim();
    EXPECT_EQ(pc.moveSpeed, 3.0f);
    EXPECT_FALSE(pc._animator->getBool("Swim"));
}

TEST_F(PlayerTest, EnableFinishStaticAndDance) {
    PlayerController& pc = makePlayer(Function::Seek);
    Sounds& sounds = makeSounds();
    frames(1);
    // Takes the speed from 6 to 3, so the 6 below shows that EnablePlayer sets the base speed and
    // does not add to what is there.
    pc.MakeSwim();
    pc.EnablePlayer();
    EXPECT_TRUE(pc.DetectionObject->activeSelf());
    EXPECT_EQ(pc.moveSpeed, 6.0f);

    input->DragDistance = 1.0f;
    step();
    EXPECT_TRUE(pc._animator->getBool("Walk"));
    EXPECT_TRUE(sounds.StepSound->isPlaying());
    // Clears the flag and stops the sound at once, without a step. The throttle is still 1, so the
    // next step sets Walk again.
    pc.MakeStatic();
    EXPECT_FALSE(pc._animator->getBool("Walk"));
    EXPECT_FALSE(sounds.StepSound->isPlaying());
    step();   // MakeStatic does not block steering
    EXPECT_TRUE(pc._animator->getBool("Walk"));

    pc.MakeDance();
    EXPECT_TRUE(pc._animator->getBool("Win"));
    // No step follows, so the flag the last step set stays cleared. The detection object that
    // EnablePlayer switched on goes off again.
    pc.MakeFinished();
    EXPECT_FALSE(pc._animator->getBool("Walk"));
    EXPECT_FALSE(pc.DetectionObject->activeSelf());
}

}  // namespace
}  // namespace chars_test
