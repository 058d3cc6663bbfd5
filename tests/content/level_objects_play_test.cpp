// The shipped levels' objects played through real contacts: a stain's trail drawn from the
// level's footprint pools, a teleport pad pair in a Seek match, a gold pickup taken in Hide.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "economy/GoldController.h"
#include "level/FootPrintHandler.h"
#include "match/GameController.h"
#include "platform/components/MeshRenderer.h"

namespace {

using content_test::shippedLevels;

class LevelObjectsPlay : public content_test::ContentTest {
protected:
    GameController& game() { return *GameController::Instance.get(); }
    // Boots into level n and starts a match of the function, up to its release.
    void play(int n, const char* function) {
        prefs->setInt("LevelNumber", n);
        boot();
        control(function)->press();
        seconds(std::string(function) == "Seek" ? 4.5 : 5.5);
        ASSERT_EQ(game().GameMode, Mode::Play);
    }
    void put(qb::GameObject& o, glm::vec2 p) { o.transform().setPosition({p.x, 0.0f, p.y}); }
    // Marks out of their pools: active, at the scene root.
    std::vector<qb::GameObject*> marksInUse() {
        std::vector<qb::GameObject*> out;
        for (FootPrintHandler* h : engine.findComponents<FootPrintHandler>(true)) {
            qb::GameObject& m = h->gameObject();
            if (m.activeSelf() && m.parent() == nullptr) out.push_back(&m);
        }
        return out;
    }
};

TEST_F(LevelObjectsPlay, WalkingOutOfAStainLeavesATrailInItsColourFromThePools) {
    const int n = content_test::firstLevelWith([](const LevelData& l) { return !l.stains.empty(); });
    ASSERT_GT(n, 0) << "a shipped level has stains";
    const LevelData& level = shippedLevels().levels[size_t(n - 1)];
    play(n, "Seek");
    qb::GameObject& seeker = *game()._Player.get();
    const LevelStain& stain = level.stains[0];
    // The crowd walks out of stains too: only marks by the stain are the seeker's own.
    const auto byTheStain = [&] {
        std::vector<qb::GameObject*> near;
        for (qb::GameObject* m : marksInUse())
            if (glm::distance(glm::vec2(m->transform().position().x, m->transform().position().z), stain.area.center) < 3.0f)
                near.push_back(m);
        return near;
    };
    const std::size_t before = byTheStain().size();
    put(seeker, stain.area.center);
    frames(2);
    EXPECT_EQ(byTheStain().size(), before) << "entering a stain leaves nothing";
    // Out of the stain, southwards, 0.3 a frame: past its edge within a few frames, then a mark
    // every 0.6 units.
    glm::vec2 p = stain.area.center;
    for (int i = 0; i < 20; ++i) {
        p.y -= 0.3f;
        put(seeker, p);
        frames(1);
    }
    // The crowd walks out of stains too: only the marks on the seeker's way out are its own.
    std::vector<qb::GameObject*> marks;
    for (qb::GameObject* m : marksInUse())
        if (std::abs(m->transform().position().x - stain.area.center.x) < 1.0f) marks.push_back(m);
    ASSERT_GE(marks.size(), 3u);
    int right = 0, left = 0;
    for (qb::GameObject* m : marks) {
        (m->tag == "RightFootPrint" ? right : left) += 1;
        const glm::vec4 c = m->get<qb::MeshRenderer>()->material().color("_Color");
        EXPECT_EQ(glm::vec3(c), glm::vec3(stain.colour)) << "marks take the stain's colour";
        EXPECT_LE(c.a, 1.0f);
        EXPECT_LT(m->transform().position().z, stain.area.center.y) << "laid along the way out";
    }
    EXPECT_LE(std::abs(right - left), 1) << "the feet alternate";
    EXPECT_GE(right, left) << "a trail begins with a right foot";
}

TEST_F(LevelObjectsPlay, SeekThePlayersSeekerStepsOnAPadAndComesOutOnItsPartner) {
    const int n = content_test::firstLevelWith([](const LevelData& l) { return !l.teleports.empty(); });
    ASSERT_GT(n, 0) << "a shipped level has a pad pair";
    const LevelData& level = shippedLevels().levels[size_t(n - 1)];
    play(n, "Seek");
    qb::GameObject& seeker = *game()._Player.get();
    put(seeker, level.teleports[0].first);
    frames(2);
    const glm::vec3 at = seeker.transform().position();
    EXPECT_EQ(glm::vec2(at.x, at.z), level.teleports[0].second);
    EXPECT_EQ(game().GameMode, Mode::Pause) << "the camera's glide holds the match";
    seconds(3);
    EXPECT_EQ(game().GameMode, Mode::Play);
    EXPECT_EQ(glm::vec2(seeker.transform().position().x, seeker.transform().position().z), level.teleports[0].second)
        << "arriving inside the partner pad sends nobody back";
}

TEST_F(LevelObjectsPlay, HideTheControlledAgentTakesAGoldPickupOnce) {
    const LevelData& level = shippedLevels().levels[0];
    const auto gold = std::find_if(level.pickups.begin(), level.pickups.end(),
                                   [](const LevelPickup& p) { return p.kind == PickupKind::Gold; });
    ASSERT_NE(gold, level.pickups.end());
    play(1, "Hide");
    const int before = GoldController::Instance->Gold();
    qb::GameObject& controlled = *game()._ControllableAgent.get();
    put(controlled, gold->position);
    frames(3);
    EXPECT_EQ(GoldController::Instance->Gold(), before + 1);
    put(controlled, gold->position + glm::vec2(3, 0));
    frames(3);
    put(controlled, gold->position);
    frames(3);
    EXPECT_EQ(GoldController::Instance->Gold(), before + 1) << "a taken pickup is gone for good";
}

}  // namespace
