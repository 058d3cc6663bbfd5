// A footprint mark drawn bold (a hint of our own): bigger, over a dark edge that fades with the
// mark, while its place, colour and fading stay the handler's; plain again when switched back.
#include "LevelFixture.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintLook.h"
#include "level/ObjectTuning.h"
#include "level/FootPrintPoolManager.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/MeshRenderer.h"

namespace level_test {
namespace {

class FootPrintLookTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        pools = levelprefab::footPrintPools(engine, nullptr, 2).get<FootPrintPoolManager>();
    }
    FootPrintPoolManager* pools = nullptr;
};

TEST_F(FootPrintLookTest, ABoldMarkIsBiggerAndItsEdgeFadesWithIt) {
    qb::GameObject* mark = pools->GetLeftFoot(0.8f, {0.3f, 0.6f, 0.9f, 1.0f});
    ASSERT_NE(mark, nullptr);
    auto* look = mark->get<FootPrintLook>();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->Edge);
    EXPECT_FALSE(look->enabled()) << "plain until asked";
    EXPECT_FALSE(look->Edge->enabled());
    EXPECT_EQ(mark->transform().localScale(), glm::vec3(1.0f));

    look->emphasise(true);
    EXPECT_EQ(mark->transform().localScale(), glm::vec3(objectTuning().footprints.boldGrow));
    EXPECT_TRUE(look->Edge->enabled());
    EXPECT_FLOAT_EQ(look->Edge->parts.front().colour.a, objectTuning().footprints.boldEdgeAlpha * 0.8f);

    seconds(2.0);   // the mark fades by 0.125 a second; the edge follows it
    const float alpha = mark->get<FootPrintHandler>()->alpha;
    EXPECT_NEAR(alpha, 0.55f, 0.01f);
    EXPECT_NEAR(look->Edge->parts.front().colour.a, objectTuning().footprints.boldEdgeAlpha * alpha, 0.01f);
    EXPECT_NEAR(mark->get<qb::MeshRenderer>()->material().color().a, alpha, 1e-5f) << "the mark's own fade is untouched";

    look->emphasise(false);
    EXPECT_EQ(mark->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(look->Edge->enabled());
}

TEST_F(FootPrintLookTest, AMarkStillInItsPoolCanBeMadeBoldAndComesOutSo) {
    qb::GameObject* waiting = pools->RightFootPool->child(0);
    waiting->get<FootPrintLook>()->emphasise(true);
    qb::GameObject* mark = pools->GetRightFoot(1.0f, {1, 1, 1, 1});
    ASSERT_EQ(mark, waiting);
    frames(1);
    EXPECT_EQ(mark->transform().localScale(), glm::vec3(objectTuning().footprints.boldGrow));
    EXPECT_TRUE(mark->get<FootPrintLook>()->Edge->enabled());
    EXPECT_NEAR(mark->get<FootPrintLook>()->Edge->parts.front().colour.a, objectTuning().footprints.boldEdgeAlpha, 0.01f);
}

}  // namespace
}  // namespace level_test
