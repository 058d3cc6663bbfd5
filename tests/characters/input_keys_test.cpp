// Keys and the gamepad's stick steer as a drag of the same direction and length: the same
// throttle and heading, the same blocked states (a held match, an invalidated touch).
#include "CharactersFixture.h"
#include "characters/InputController.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"

namespace chars_test {
namespace {

class InputKeysTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        engine.installService(std::make_unique<qb::Keys>());
        engine.service<qb::Screen>().setSize(1000, 1920);   // a reach of 125 px
        gc = &makeMatch(Function::Seek);
        input = &engine.createObject("Input").add<InputController>();
        frames(1);
    }
    qb::Pointer& pointer() { return engine.service<qb::Pointer>(); }
    qb::Keys& keys() { return engine.service<qb::Keys>(); }
    // Throttle and heading of a drag by `offset` pixels, the finger then lifted.
    std::pair<float, float> drag(glm::vec2 offset) {
        const glm::vec2 anchor{500, 900};
        pointer().press(anchor);
        frames(1);
        pointer().move(anchor + offset);
        frames(1);
        const std::pair<float, float> out{input->DragDistance, input->ViewAngle};
        pointer().release();
        frames(1);
        return out;
    }
    GameController* gc = nullptr;
    InputController* input = nullptr;
};

TEST_F(InputKeysTest, EveryKeyDirectionIsTheFullDragOfThatDirection) {
    const struct {
        std::vector<const char*> keys;
        glm::vec2 drag;   // the drag it stands for, pixels
    } rows[] = {
        {{"W"}, {0, 125}},          {{"Up"}, {0, 125}},      {{"S"}, {0, -125}},        {{"Down"}, {0, -300}},
        {{"A"}, {-125, 0}},         {{"Left"}, {-125, 0}},   {{"D"}, {200, 0}},         {{"Right"}, {125, 0}},
        {{"W", "D"}, {125, 125}},   {{"Up", "Left"}, {-90, 90}}, {{"S", "A"}, {-125, -125}},
        {{"Down", "D"}, {100, -100}}, {{"W", "A", "D"}, {0, 125}},   // left and right cancel
    };
    for (const auto& row : rows) {
        const auto [throttle, heading] = drag(row.drag);
        SCOPED_TRACE(row.keys.front() + std::string(row.keys.size() > 1 ? "+" : ""));
        for (const char* k : row.keys) keys().press(k);
        frames(1);
        EXPECT_EQ(input->DragDistance, 1.0f);
        EXPECT_EQ(throttle, 1.0f);
        EXPECT_EQ(input->ViewAngle, heading);
        for (const char* k : row.keys) keys().release(k);
        frames(1);
        EXPECT_EQ(input->DragDistance, 0.0f) << "letting go is the lift";
        EXPECT_EQ(input->ViewAngle, heading) << "the heading keeps";
    }
}

TEST_F(InputKeysTest, OppositeKeysAloneDoNotSteer) {
    keys().press("W");
    keys().press("S");
    frames(2);
    EXPECT_EQ(input->DragDistance, 0.0f);
    EXPECT_EQ(input->ViewAngle, 0.0f);
}

TEST_F(InputKeysTest, TheStickIsADragOfItsDeflectionBeyondTheDeadZone) {
    const float dz = qb::Keys::kStickDeadZone;
    const struct {
        const char* what;
        glm::vec2 stick;
        float throttle;
    } rows[] = {
        {"at rest", {0, 0}, 0.0f},
        {"inside the dead zone", {0.1f, 0.05f}, 0.0f},
        {"full right", {1, 0}, 1.0f},
        {"half way up", {0, dz + (1 - dz) / 2}, 0.5f},
        {"a quarter down and left", {-(dz + (1 - dz) / 4) * 0.6f, -(dz + (1 - dz) / 4) * 0.8f}, 0.25f},
        {"beyond the rim (a square gate's corner)", {1, 1}, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const glm::vec2 dir = glm::length(row.stick) > 0 ? glm::normalize(row.stick) : glm::vec2(0);
        const auto [throttle, heading] = drag(dir * (row.throttle * 125.0f));
        keys().setStick(row.stick);
        frames(1);
        EXPECT_NEAR(input->DragDistance, row.throttle, 1e-5f);
        EXPECT_NEAR(input->DragDistance, throttle, 1e-5f);
        if (row.throttle > 0) {
            EXPECT_NEAR(input->ViewAngle, heading, 1e-3f);
        }
        keys().setStick({0, 0});
        frames(1);
        EXPECT_EQ(input->DragDistance, 0.0f);
    }
}

// A key is a finger that needs no anchor: stopped by a camera move, held through a hold, it
// steers on as soon as the match goes on.
TEST_F(InputKeysTest, AKeyHeldThroughAnInvalidationOrAHoldSteersOnOnceTheMatchGoesOn) {
    keys().press("D");
    frames(1);
    ASSERT_EQ(input->DragDistance, 1.0f);
    input->MakeClickInvalid();
    EXPECT_EQ(input->DragDistance, 0.0f) << "stopped at once";
    frames(1);
    EXPECT_EQ(input->DragDistance, 1.0f);
    EXPECT_EQ(input->ViewAngle, 270.0f);

    // As a camera glide does: the match held, the touch made invalid, another key pressed.
    gc->GameMode = Mode::Pause;
    input->MakeClickInvalid();
    keys().release("D");
    keys().press("W");
    frames(2);
    EXPECT_EQ(input->DragDistance, 0.0f) << "nothing steers while the match is held";
    gc->GameMode = Mode::Play;
    frames(1);
    EXPECT_EQ(input->DragDistance, 1.0f);
    EXPECT_EQ(input->ViewAngle, 360.0f);
    keys().release("W");
    frames(1);
    EXPECT_EQ(input->DragDistance, 0.0f) << "the lift";
}

TEST_F(InputKeysTest, AHeldMatchReadsNoKeysAndAFingerTakesOverFromThem) {
    keys().press("A");
    frames(1);
    gc->GameMode = Mode::Pause;
    keys().release("A");
    keys().press("S");
    frames(2);
    EXPECT_EQ(input->DragDistance, 1.0f) << "the held match keeps every value";
    EXPECT_EQ(input->ViewAngle, 450.0f);
    gc->GameMode = Mode::Play;
    frames(1);
    EXPECT_EQ(input->ViewAngle, 180.0f);

    // A finger put down while a key is held steers; the key again as soon as it is lifted.
    pointer().press({500, 500});
    frames(1);
    pointer().move({600, 500});
    frames(1);
    EXPECT_EQ(input->ViewAngle, 270.0f);
    EXPECT_FLOAT_EQ(input->DragDistance, 0.8f);
    pointer().release();
    frames(1);
    EXPECT_EQ(input->DragDistance, 1.0f);
    EXPECT_EQ(input->ViewAngle, 180.0f);
}

}  // namespace
}  // namespace chars_test
