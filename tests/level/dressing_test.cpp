// Level dressing: ground and wall colours drawn from their lists, the walls' shared material,
// and the obstacle swing about world x = 0.
#include <cmath>
#include <set>

#include "LevelFixture.h"
#include "level/GroundColors.h"
#include "content/LevelObjectPrefabs.h"
#include "level/MaterialChanger.h"
#include "level/ObstacleAnimation.h"
#include "platform/components/MeshRenderer.h"

namespace level_test {
namespace {

// Checks level dressing by building each piece on a live engine and reading back its material or
// position. The ground cases reseed the engine's random source before building, so each colour
// pick can be repeated. The wall case hands one SharedMaterial to the block template and to the
// colour changer, and that common object is how a colour reaches walls made before and after it.
// The obstacle cases step frames and compare the position with a sine of game time.
class DressingTest : public LevelTest {
protected:
    // A ground with its renderer and colour list, brought to life as a scene would.
    qb::MeshRenderer& makeGround(std::vector<glm::vec4> colours) {
        // The renderer and the colour list are both attached before the batch ends. Callers read
        // the colour without running a frame, so the pick must be done by the time endBatch
        // returns.
        engine.beginBatch();
        qb::GameObject& ground = engine.createObject("Ground");
        auto& r = ground.add<qb::MeshRenderer>();
        levelprefab::groundColours(ground, std::move(colours));
        engine.endBatch();
        return r;
    }
};

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Forty seeds with two grounds each give eighty picks, enough for all three colours to turn up.
TEST_F(DressingTest, AGroundTakesAColourOfItsListAndTwoGroundsNeverShareAMaterial) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine.random().setSeed(seed);
        qb::MeshRenderer& a = makeGround({kRed, kGreen, kBlue});
        qb::MeshRenderer& b = makeGround({kRed, kGreen, kBlue});
        for (qb::MeshRenderer* r : {&a, &b}) {
            const glm::vec4 c = r->material().color("_Color");
            ASSERT_TRUE(c == kRed || c == kGreen || c == kBlue);
            // Colours are stored as indices 0 to 2 because glm::vec4 has no ordering that std::set
            // could use.
            seen.insert(c == kRed ? 0 : c == kGreen ? 1 : 2);
        }
        // Read before the other ground is painted grey: with a common material, b would turn grey
        // too and differ from this copy.
        const glm::vec4 bBefore = b.material().color();
        a.material().setColor("_Color", glm::vec4(0.5f));
        EXPECT_EQ(b.material().color(), bBefore);
        engine.destroy(a.gameObject());
        engine.destroy(b.gameObject());
    }
    EXPECT_EQ(seen.size(), 3u);   // every colour of the list comes up
}

TEST_F(DressingTest, AListOfOneColourAlwaysGivesIt) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        engine.random().setSeed(seed);
        EXPECT_EQ(makeGround({kBlue}).material().color(), kBlue);
    }
    makeGround({});   // an empty list changes nothing and breaks nothing
}

TEST_F(DressingTest, TheWallColourChangesEveryWallOfTheSharedMaterialOnceItStarts) {
    auto material = std::make_shared<SharedMaterial>();
    ObjectTemplate block = levelprefab::wallBlock(material);
    std::vector<qb::GameObject*> walls;
    for (int i = 0; i < 3; ++i) walls.push_back(&engine.instantiate([&](qb::Engine& e) -> qb::GameObject& { return block(e, nullptr); }));
    engine.destroy(*walls[2]);   // a wall gone meanwhile is skipped
    // The destroyed wall's pointer is dropped, so the loops below touch only living walls.
    walls.pop_back();
    levelprefab::wallColours(engine, nullptr, material, {kGreen});
    // The changer exists by now, but the colour is applied when it starts, in the first frame, so
    // the walls must not be green yet.
    for (qb::GameObject* w : walls) EXPECT_NE(w->get<qb::MeshRenderer>()->material().color(), kGreen);
    frames(1);
    for (qb::GameObject* w : walls) EXPECT_EQ(w->get<qb::MeshRenderer>()->material().color(), kGreen);
    // A wall made later (the grid generator's) comes in the walls' colour.
    qb::GameObject& later = engine.instantiate([&](qb::Engine& e) -> qb::GameObject& { return block(e, nullptr); });
    EXPECT_EQ(later.get<qb::MeshRenderer>()->material().color(), kGreen);
    // Three walls made, one destroyed and one added later leave 3 users; a destroyed wall still
    // counted would give 4.
    EXPECT_EQ(material->users(), 3u);
}

TEST_F(DressingTest, AnObstacleSwingsItsWorldXAboutZeroFromItsFirstFrameAndKeepsYAndZ) {
    // The starting x of 20 lies outside the swing on purpose: landing within 9 after one frame
    // shows that it is replaced, not added to.
    qb::GameObject& o = levelprefab::swingingObstacle(engine, nullptr, {20, 0.5f, 3}, {1, 1, 1});
    auto* swing = o.get<ObstacleAnimation>();
    frames(1);
    EXPECT_GE(swing->randomOffset, 0.0f);
    EXPECT_LE(swing->randomOffset, 2.0f);
    auto expectedX = [&] { return static_cast<float>(std::sin(engine.time() * 0.2 + swing->randomOffset) * 9.0); };
    EXPECT_LE(std::fabs(o.transform().position().x), 9.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(o.transform().position().x, expectedX(), 1e-4f);
        EXPECT_EQ(o.transform().position().y, 0.5f);
        EXPECT_EQ(o.transform().position().z, 3.0f);
        // 97 frames advance the angle by about 0.32 radians (97 / 60 * 0.2), so each pass samples
        // another point of the swing.
        frames(97);
    }
    // Frozen game time: the obstacle stands still.
    const float x = o.transform().position().x;
    engine.setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(o.transform().position().x, x);
}

TEST_F(DressingTest, TheSwingSpansNineEitherWayWithAPeriodOfAboutThirtyOneSeconds) {
    qb::GameObject& o = levelprefab::swingingObstacle(engine, nullptr, {0, 0, 0}, {1, 1, 1});
    float lo = 0, hi = 0;
    frames(1);
    const float first = o.transform().position().x;
    const double period = 2.0 * 3.14159265358979 / 0.2;
    // The period is 31.416 s, or 1884.96 frames, rounded to 1885. The surplus of 0.04 frame moves
    // the obstacle by little more than 0.001, well inside the 0.01 allowed at the end.
    const int periodFrames = static_cast<int>(std::lround(period * 60));
    for (int i = 0; i < periodFrames; ++i) {
        frames(1);
        lo = std::min(lo, o.transform().position().x);
        hi = std::max(hi, o.transform().position().x);
    }
    EXPECT_NEAR(lo, -9.0f, 1e-3f);
    EXPECT_NEAR(hi, 9.0f, 1e-3f);
    EXPECT_NEAR(o.transform().position().x, first, 0.01f);
}

}  // namespace
}  // namespace level_test
