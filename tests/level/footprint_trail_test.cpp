// The footprint trail: right foot first, strict alternation at the foot anchors, one mark per
// frame at most, spacing from the character's own position, the 2 s fade of the trail's
// strength, restarts, and an empty pool.
#include <algorithm>
#include <vector>

#include "LevelFixture.h"
#include "level/FootPrintController.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintPoolManager.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/MeshRenderer.h"

namespace level_test {
namespace {

// Walks an object carrying a footprint emitter frame by frame and examines the marks it lays. Most
// cases build the pools, walker and emitter, call Emit to start a trail, then use stepFrame to
// move and learn which mark appeared. Marks leave their pool when handed out, so the fixture keeps
// its own list of them, and a mark counts as laid while it is active. Expected strengths follow
// from a trail that loses 0.5 a second at 60 frames a second.
class TrailTest : public LevelTest {
protected:
    void build(int marksPerFoot = 8) {
        pools = levelprefab::footPrintPools(engine, nullptr, marksPerFoot).get<FootPrintPoolManager>();
        // The marks must be collected now, while they are still children of their pools; a laid
        // mark has no parent to be found through.
        for (qb::GameObject* m : pools->LeftFootPool->children()) marks.push_back(m);
        for (qb::GameObject* m : pools->RightFootPool->children()) marks.push_back(m);
        walker = &engine.createObject("Walker");
        // A turned walker keeps its own forward apart from world z, so a mark that ignored the
        // walker's heading would show.
        walker->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        emitter = &levelprefab::footPrintEmitter(engine, *walker, 0.5f);
        frames(1);   // everything started
    }
    // Moves the walker along its own +z by `step` and runs one frame; returns the mark placed
    // in it, if any.
    qb::GameObject* stepFrame(float step) {
        // The marks in use before the step are remembered, so the one that is active only
        // afterwards is the new one. Only the first such mark is returned; a test that must count
        // marks uses inUse instead.
        std::vector<qb::GameObject*> before = inUse();
        walker->transform().setPosition(walker->transform().position() + walker->transform().forward() * step);
        frames(1);
        for (qb::GameObject* m : inUse())
            if (std::find(before.begin(), before.end(), m) == before.end()) return m;
        return nullptr;
    }
    std::vector<qb::GameObject*> inUse() const {
        std::vector<qb::GameObject*> out;
        for (qb::GameObject* m : marks)
            if (m->activeInHierarchy()) out.push_back(m);
        return out;
    }
    static float alphaOf(qb::GameObject& mark) { return mark.get<qb::MeshRenderer>()->material().color().a; }
    static glm::vec4 colourOf(qb::GameObject& mark) { return mark.get<qb::MeshRenderer>()->material().color(); }

    FootPrintPoolManager* pools = nullptr;
    std::vector<qb::GameObject*> marks;
    qb::GameObject* walker = nullptr;
    FootPrintController* emitter = nullptr;
};

TEST_F(TrailTest, MarksAlternateFromARightFootAtTheAnchorsLyingFlatAndFacingTheWalkersWay) {
    build();
    emitter->currentStainColor = {0.9f, 0.1f, 0.2f, 1.0f};
    emitter->Emit();
    // Each step of 0.6 exceeds the spacing of 0.5, so every frame lays a mark. A mark takes the
    // strength from before its own frame's fade: frame 0 gives 1.0 and frame 3 gives 1 - 3 * 0.5 /
    // 60 = 0.975.
    for (int i = 0; i < 6; ++i) {
        qb::GameObject* mark = stepFrame(0.6f);
        ASSERT_NE(mark, nullptr) << "frame " << i;
        const bool right = i % 2 == 0;
        EXPECT_EQ(mark->tag, right ? "RightFootPrint" : "LeftFootPrint") << "frame " << i;
        const qb::GameObject& anchor = right ? *emitter->RightPos : *emitter->LeftPos;
        const glm::vec3 d = mark->transform().position() - anchor.transform().position();
        EXPECT_LT(glm::length(d), 1e-5f) << "frame " << i;
        const glm::vec3 e = mark->transform().eulerAngles();
        // A pitch of 90 degrees lays the mark flat; the yaw is the walker's own 30.
        EXPECT_NEAR(e.x, 90.0f, 1e-3f);
        EXPECT_NEAR(e.y, 30.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        EXPECT_EQ(mark->parent(), nullptr);
        // Each mark starts as opaque as the trail was when it was placed.
        EXPECT_NEAR(alphaOf(*mark), 1.0f - static_cast<float>(i) * 0.5f / 60.0f, 1e-4f) << "frame " << i;
        EXPECT_EQ(glm::vec3(colourOf(*mark)), glm::vec3(0.9f, 0.1f, 0.2f));
    }
}

TEST_F(TrailTest, AtMostOneMarkPerFrameHoweverFarTheWalkerGoes) {
    build();
    emitter->Emit();
    // Each step covers ten spacings and still yields one mark. Eight marks per foot are plenty for
    // four frames, so the pool is not what limits the count.
    for (int i = 0; i < 4; ++i) stepFrame(5.0f);
    EXPECT_EQ(inUse().size(), 4u);
}

TEST_F(TrailTest, SpacingIsMeasuredFromTheWalkersPositionAtThePreviousMark) {
    build();
    emitter->Emit();
    // 0.3 a frame against a spacing of 0.5: a mark every second frame.
    int placed = 0;
    // The walker is 0.3 away, then 0.6, which lays a mark; the distance is then counted anew from
    // there, and the extra 0.1 is not carried over.
    for (int i = 0; i < 10; ++i)
        if (stepFrame(0.3f)) ++placed;
    EXPECT_EQ(placed, 5);
}

TEST_F(TrailTest, TheTrailLastsTwoSeconds) {
    build();
    emitter->Emit();
    // Full strength runs out after 120 frames. Checking at 118 and 121 leaves room for rounding in
    // the summed frame times.
    frames(118);
    EXPECT_TRUE(emitter->emit);
    frames(3);
    EXPECT_FALSE(emitter->emit);
    EXPECT_EQ(emitter->fadeVal, 0.0f);
    EXPECT_EQ(stepFrame(1.0f), nullptr);
}

TEST_F(TrailTest, StandingStillLeavesNothingAndTheFirstStepLaterIsARightFootAtTheStrengthLeft) {
    build();
    emitter->Emit();
    frames(60);
    EXPECT_TRUE(inUse().empty());
    EXPECT_EQ(stepFrame(0.4f), nullptr);   // not yet farther than the spacing from the start
    qb::GameObject* first = stepFrame(0.4f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, "RightFootPrint");
    // 61 frames have faded the trail: the 60 spent standing and the short step. The frame that
    // lays the mark does not count, which leaves about 0.492.
    EXPECT_NEAR(alphaOf(*first), 1.0f - 61.0f * 0.5f / 60.0f, 1e-4f);
}

TEST_F(TrailTest, AMarkPlacedOneSecondInStartsAtAboutHalfAndIsGoneFourSecondsLater) {
    build();
    emitter->Emit();
    frames(60);
    qb::GameObject* mark = stepFrame(1.0f);
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(alphaOf(*mark), 0.5f, 0.01f);
    // A mark loses 0.125 a second, so one starting at 0.5 lasts 4 s, or 240 frames; it is checked
    // at 237 and again at 243.
    frames(4 * 60 - 3);
    EXPECT_TRUE(mark->activeSelf());
    frames(6);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(mark->parent(), pools->RightFootPool.get());
}

TEST_F(TrailTest, ASecondStainRestartsAtFullStrengthWithARightFootInItsColourAndOldMarksKeepTheirs) {
    build();
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    emitter->currentStainColor = red;
    emitter->Emit();
    std::vector<qb::GameObject*> first;
    for (int i = 0; i < 3; ++i) first.push_back(stepFrame(0.6f));   // right, left, right
    // The wait brings the strength down to about 0.73, so a next mark at 1.0 can only come from
    // the restart. The last mark was a right foot, so plain alternation would give a left one.
    frames(30);
    emitter->currentStainColor = blue;
    emitter->Emit();
    qb::GameObject* next = stepFrame(0.6f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->tag, "RightFootPrint");
    EXPECT_EQ(glm::vec3(colourOf(*next)), glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(alphaOf(*next), 1.0f);
    for (qb::GameObject* m : first) EXPECT_EQ(glm::vec3(colourOf(*m)), glm::vec3(1, 0, 0));
}

TEST_F(TrailTest, AnEmptyPoolPlacesNothingKeepsTheFootAndTriesAgainTheNextFrame) {
    build(1);
    emitter->Emit();
    qb::GameObject* right = stepFrame(0.6f);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(stepFrame(0.6f), nullptr);   // the only left mark
    const glm::vec3 lastMark = emitter->LastMarkPosition;
    const float strength = emitter->fadeVal;
    // The only right mark is still lying on the ground, so the request for one fails and the foot,
    // the last position and the spacing must stay as they were.
    EXPECT_EQ(stepFrame(0.6f), nullptr);   // no right mark is free
    EXPECT_EQ(emitter->lastFoot, Foot::Left);
    EXPECT_EQ(emitter->LastMarkPosition, lastMark);
    EXPECT_LT(emitter->fadeVal, strength);   // the trail still fades

    pools->SetRightFoot(right);   // the right mark is free again
    // No movement is needed: the walker is still 0.6 from the last mark, so the overdue right foot
    // is laid as soon as a mark is free.
    qb::GameObject* again = stepFrame(0.0f);
    EXPECT_EQ(again, right);
    EXPECT_EQ(emitter->lastFoot, Foot::Right);
    EXPECT_EQ(emitter->LastMarkPosition, walker->transform().position());
}

TEST_F(TrailTest, WithoutAPoolManagerTheTrailRunsAndPlacesNothing) {
    // The fixture's build is left out because it would create the pool manager.
    walker = &engine.createObject("Walker");
    emitter = &levelprefab::footPrintEmitter(engine, *walker, 0.5f);
    frames(1);
    emitter->Emit();
    for (int i = 0; i < 3; ++i) {
        walker->transform().setPosition(walker->transform().position() + glm::vec3(0, 0, 1));
        frames(1);
    }
    EXPECT_TRUE(emitter->emit);
    // Emit leaves Left as the last foot so that a right one comes first; it stays so because no
    // mark was laid, although each step of 1 exceeds the spacing.
    EXPECT_EQ(emitter->lastFoot, Foot::Left);
}

}  // namespace
}  // namespace level_test
