// The footprint pools and marks: first in, first out hand-out, colour and opacity of a handed-out
// mark, the pool switched off by a returning mark, the fade of a mark and its way back by tag.
#include "LevelFixture.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintPoolManager.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/MeshRenderer.h"

namespace level_test {
namespace {

class PoolTest : public LevelTest {
protected:
    void build(int marksPerFoot) {
        root = &levelprefab::footPrintPools(engine, nullptr, marksPerFoot);
        pools = root->get<FootPrintPoolManager>();
        left = pools->LeftFootPool.get();
        right = pools->RightFootPool.get();
    }
    static glm::vec4 colourOf(qb::GameObject& mark) { return mark.get<qb::MeshRenderer>()->material().color(); }

    qb::GameObject* root = nullptr;
    FootPrintPoolManager* pools = nullptr;
    qb::GameObject* left = nullptr;
    qb::GameObject* right = nullptr;
};

TEST_F(PoolTest, MarksAreMadeInactiveUnderTheirPoolWithTheirFootsTag) {
    build(3);
    EXPECT_EQ(FootPrintPoolManager::Instance.get(), pools);
    ASSERT_EQ(left->childCount(), 3u);
    ASSERT_EQ(right->childCount(), 3u);
    for (qb::GameObject* m : left->children()) {
        EXPECT_EQ(m->tag, "LeftFootPrint");
        EXPECT_FALSE(m->activeSelf());
        EXPECT_NE(m->get<FootPrintHandler>(), nullptr);
    }
    for (qb::GameObject* m : right->children()) EXPECT_EQ(m->tag, "RightFootPrint");
}

TEST_F(PoolTest, AHandedOutMarkIsTheFirstChildColouredAtTheOpacityGivenAndActiveAtTheRoot) {
    build(2);
    qb::GameObject* first = left->child(0);
    qb::GameObject* got = pools->GetLeftFoot(0.4f, {0.2f, 0.6f, 0.8f, 1.0f});
    ASSERT_EQ(got, first);
    EXPECT_EQ(got->parent(), nullptr);
    EXPECT_TRUE(got->activeInHierarchy());
    EXPECT_EQ(colourOf(*got), glm::vec4(0.2f, 0.6f, 0.8f, 0.4f));
    EXPECT_FLOAT_EQ(got->get<FootPrintHandler>()->alpha, 0.4f);
    EXPECT_EQ(left->childCount(), 1u);
    EXPECT_EQ(right->childCount(), 2u);   // the other foot's pool is untouched
}

TEST_F(PoolTest, ReturnedMarksGoLastSoMarksAreHandedOutFirstInFirstOut) {
    build(3);
    qb::GameObject* a = right->child(0);
    qb::GameObject* b = right->child(1);
    qb::GameObject* c = right->child(2);
    const glm::vec4 white{1.0f};
    ASSERT_EQ(pools->GetRightFoot(1, white), a);
    ASSERT_EQ(pools->GetRightFoot(1, white), b);
    a->transform().setPosition({4, 0.02f, -3});
    pools->SetRightFoot(a);
    // The pool's object goes off; the mark goes under it last, where it lay.
    EXPECT_FALSE(right->activeSelf());
    ASSERT_EQ(right->childCount(), 2u);
    EXPECT_EQ(right->child(0), c);
    EXPECT_EQ(right->child(1), a);
    EXPECT_EQ(a->transform().position(), glm::vec3(4, 0.02f, -3));
    EXPECT_FALSE(a->activeInHierarchy());
    // Handed out again from a switched-off pool: active at the root all the same.
    EXPECT_EQ(pools->GetRightFoot(1, white), c);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(pools->GetRightFoot(1, white), a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(pools->GetRightFoot(1, white), nullptr);
}

TEST_F(PoolTest, AMarkFadesOverEightTimesItsOpacityAndReturnsToThePoolItsTagNames) {
    struct Row {
        const char* tag;
        bool leftPool;    // handed out from the left pool
        int returnsTo;    // 0 none, 1 left, 2 right
    };
    const Row rows[] = {{"LeftFootPrint", true, 1}, {"RightFootPrint", false, 2}, {"Footprint", true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        build(1);
        qb::GameObject* mark = row.leftPool ? left->child(0) : right->child(0);
        mark->tag = row.tag;
        ASSERT_EQ(row.leftPool ? pools->GetLeftFoot(1.0f, glm::vec4(1.0f)) : pools->GetRightFoot(1.0f, glm::vec4(1.0f)),
                  mark);
        auto* handler = mark->get<FootPrintHandler>();
        frames(1);   // the mark starts
        frames(4 * 60);
        EXPECT_NEAR(handler->alpha, 0.5f, 0.01f);
        EXPECT_NEAR(mark->get<qb::MeshRenderer>()->material().color().a, handler->alpha, 1e-6f);
        frames(4 * 60 - 3);
        EXPECT_TRUE(mark->activeSelf());
        frames(6);
        EXPECT_FALSE(mark->activeSelf());
        EXPECT_EQ(handler->alpha, 0.0f);
        qb::GameObject* expected = row.returnsTo == 1 ? left : row.returnsTo == 2 ? right : nullptr;
        EXPECT_EQ(mark->parent(), expected);
        engine.destroy(*root);
        if (!expected) engine.destroy(*mark);
    }
}

TEST_F(PoolTest, AnEmptyPoolHandsOutNothing) {
    build(0);
    EXPECT_EQ(pools->GetLeftFoot(1, glm::vec4(1.0f)), nullptr);
    EXPECT_EQ(pools->GetRightFoot(1, glm::vec4(1.0f)), nullptr);
}

}  // namespace
}  // namespace level_test
