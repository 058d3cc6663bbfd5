// Touch steering: throttle and heading from the drag, the invalidated touch, the held match and
// the finger held through it.
#include "CharactersFixture.h"
#include "characters/InputController.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"

namespace chars_test {
namespace {

class InputTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        gc = &makeMatch(Function::Seek);
        input = &engine.createObject("Input").add<InputController>();
        frames(1);   // started: values zeroed
    }
    qb::Pointer& pointer() { return engine.service<qb::Pointer>(); }
    GameController* gc = nullptr;
    InputController* input = nullptr;
};

struct DragRow {
    const char* what;
    int screenWidth;
    glm::vec2 offset;       // finger minus anchor, pixels
    float throttle;
    float viewAngle;
};

TEST_F(InputTest, ThrottleAndHeadingFollowTheDragFromTheAnchor) {
    const DragRow rows[] = {
        {"held on its anchor", 1000, {0, 0}, 0.0f, 270.0f},
        {"one eighth of the width to the right", 1000, {125, 0}, 1.0f, 270.0f},
        {"half of that, upward", 1000, {0, 62.5f}, 0.5f, 360.0f},
        {"beyond full, to the left", 1000, {-400, 0}, 1.0f, 450.0f},
        {"downward", 1000, {0, -125}, 1.0f, 180.0f},
        // 1007 / 8 is 125 in whole pixels, so 125 px is already full throttle.
        {"an eighth in whole pixels", 1007, {125, 0}, 1.0f, 270.0f},
        {"a diagonal, up and right", 1000, {30, 40}, 0.4f, 323.130102f},
    };
    const glm::vec2 anchor{400, 900};
    for (const DragRow& row : rows) {
        SCOPED_TRACE(row.what);
        engine.service<qb::Screen>().setSize(row.screenWidth, 1920);
        pointer().press(anchor);
        frames(1);
        pointer().move(anchor + row.offset);
        frames(1);
        EXPECT_FLOAT_EQ(input->DragDistance, row.throttle);
        EXPECT_NEAR(input->ViewAngle, row.viewAngle, 1e-3f);
        EXPECT_EQ(input->InitialPos, glm::vec3(anchor, 0.0f));
        EXPECT_EQ(input->CurrentPos, glm::vec3(anchor + row.offset, 0.0f));
        pointer().release();
        frames(1);
        EXPECT_EQ(input->DragDistance, 0.0f);
        EXPECT_NEAR(input->ViewAngle, row.viewAngle, 1e-3f) << "the heading keeps after the lift";
    }
}

TEST_F(InputTest, TheAnchorStaysWhereTheFingerWentDown) {
    pointer().press({100, 100});
    frames(1);
    pointer().move({200, 100});
    frames(1);
    pointer().move({100, 300});   // back over the anchor, then up
    frames(1);
    EXPECT_EQ(input->InitialPos, glm::vec3(100, 100, 0));
    EXPECT_NEAR(input->ViewAngle, 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(input->DragDistance, 1.0f);   // 200 px of a 135 px reach
}

// A camera move stops the touch; the same finger, still down, steers again from where it is.
TEST_F(InputTest, AnInvalidatedTouchStopsThenSteersOnFromWhereTheFingerIs) {
    pointer().press({500, 500});
    frames(1);
    pointer().move({560, 500});
    frames(1);
    ASSERT_GT(input->DragDistance, 0.0f);

    input->MakeClickInvalid();
    EXPECT_TRUE(input->Invalid);
    EXPECT_EQ(input->DragDistance, 0.0f) << "the character stops at once";
    frames(1);
    EXPECT_FALSE(input->Invalid);
    EXPECT_EQ(input->InitialPos, glm::vec3(560, 500, 0)) << "the new anchor is the finger's place";
    EXPECT_EQ(input->DragDistance, 0.0f);
    pointer().move({560, 600});   // the same finger drags on, upward from there
    frames(1);
    EXPECT_FLOAT_EQ(input->DragDistance, 100.0f / 135.0f);
    EXPECT_NEAR(input->ViewAngle, 360.0f, 1e-4f);
}

TEST_F(InputTest, AHeldMatchReadsNoInputAndKeepsEveryValue) {
    pointer().press({500, 500});
    frames(1);
    pointer().move({520, 500});
    frames(1);
    const float throttle = input->DragDistance;
    const float heading = input->ViewAngle;

    gc->GameMode = Mode::Pause;
    pointer().move({500, 900});
    frames(2);
    pointer().release();   // even the lift is not seen
    frames(1);
    pointer().press({10, 10});
    frames(1);
    EXPECT_EQ(input->DragDistance, throttle);
    EXPECT_EQ(input->ViewAngle, heading);
    EXPECT_EQ(input->InitialPos, glm::vec3(500, 500, 0));
    EXPECT_EQ(input->CurrentPos, glm::vec3(520, 500, 0));
}

// A finger held through the Seek 3-2-1 or a camera glide steers from the first frame in play,
// its anchor taken where the finger is then, wherever it went down and wandered meanwhile.
TEST_F(InputTest, AFingerHeldThroughAHoldSteersFromTheMomentPlayBegins) {
    struct Row {
        const char* what;
        bool inPlayFirst;    // the finger went down in play, then the hold came
        bool invalidated;    // the hold is a camera move (MakeClickInvalid)
    };
    const Row rows[] = {
        {"put down during the 3-2-1", false, false},
        {"held through a glide", true, true},
        {"put down during a glide", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pointer().release();
        gc->GameMode = Mode::Play;
        frames(1);
        if (row.inPlayFirst) {
            pointer().press({100, 100});
            frames(1);
        }
        gc->GameMode = Mode::Pause;
        if (row.invalidated) input->MakeClickInvalid();
        if (!row.inPlayFirst) {
            pointer().press({500, 500});
            frames(1);
        }
        pointer().move({400, 500});   // dragged during the hold
        frames(2);
        const float during = input->DragDistance;

        gc->GameMode = Mode::Play;
        frames(1);
        EXPECT_EQ(during, 0.0f) << "nothing steers while the match is held";
        EXPECT_FALSE(input->Invalid);
        EXPECT_EQ(input->InitialPos, glm::vec3(400, 500, 0));
        EXPECT_EQ(input->DragDistance, 0.0f) << "no heading from a stale anchor";
        pointer().move({400, 600});
        frames(1);
        EXPECT_FLOAT_EQ(input->DragDistance, 100.0f / 135.0f) << "it steers without being lifted";
        EXPECT_NEAR(input->ViewAngle, 360.0f, 1e-3f);
    }

    // Put down and lifted within the hold: the next touch in play steers as any other.
    pointer().release();
    frames(1);
    gc->GameMode = Mode::Pause;
    pointer().press({300, 300});
    frames(1);
    pointer().release();
    frames(1);
    gc->GameMode = Mode::Play;
    frames(1);
    EXPECT_FALSE(input->Invalid);
    pointer().press({600, 600});
    frames(1);
    EXPECT_EQ(input->InitialPos, glm::vec3(600, 600, 0));
    pointer().move({600, 700});
    frames(1);
    EXPECT_NEAR(input->ViewAngle, 360.0f, 1e-3f);
}

TEST_F(InputTest, BeforeAnyTouchEverythingIsZero) {
    EXPECT_EQ(input->DragDistance, 0.0f);
    EXPECT_EQ(input->ViewAngle, 0.0f);
    EXPECT_EQ(InputController::Instance.get(), input);
}

}  // namespace
}  // namespace chars_test
