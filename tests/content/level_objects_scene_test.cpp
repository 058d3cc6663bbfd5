// The level objects in the built level scenes: every object a shipped level declares is there,
// where the file puts it, with the parts and references its behaviour reads; every kind of
// object is met in some shipped level; the characters carry their footprint emitters.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ContentFixture.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/PlayerController.h"
#include "content/LevelShapes.h"
#include "content/Prefabs.h"
#include "level/Confiner.h"
#include "level/FootPrintController.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintPoolManager.h"
#include "level/Gold.h"
#include "level/GroundColors.h"
#include "level/LevelGenerator.h"
#include "content/LevelObjectPrefabs.h"
#include "level/MaterialChanger.h"
#include "level/ObstacleAnimation.h"
#include "level/OpenerController.h"
#include "level/Pool.h"
#include "level/SpeedBolt.h"
#include "level/StainController.h"
#include "level/TeleportController.h"
#include "level/Timer.h"
#include "level/TyreBurstController.h"
#include "level/WalkthroughController.h"
#include "level/WheelsDetector.h"
#include "match/GameController.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"

namespace {

using content_test::ContentTest;
using content_test::shippedLevels;

// Drops the height: world x and z become the x and y of the result, the form in which the level
// data gives its places. A match therefore says nothing about how high an object stands, and a
// test that cares about height has to check it separately.
glm::vec2 groundPoint(const qb::GameObject& o) {
    const glm::vec3 p = o.transform().position();
    return {p.x, p.z};
}

// A trigger volume on the object itself, switched on.
bool hasTrigger(const qb::GameObject& o) {
    // Nothing is written through the cast; it only lets a caller holding a const object use get.
    const auto* c = const_cast<qb::GameObject&>(o).get<qb::Collider>();
    return c && c->trigger && c->enabled();
}

// The tests walk this list in step with the level's own lists, index by index, so they rely on
// objects being found in the order in which they were built from the data.
template <class T>
std::vector<T*> all(qb::Engine& e) {
    return e.findComponents<T>(true);
}

// Each case is one shipped level, and its parameter is an index from zero. The LevelNumber
// preference and firstLevelWith count from one, so a number from there needs one taken off before
// it fits here.
class LevelObjectScenes : public ContentTest, public ::testing::WithParamInterface<int> {
protected:
    const LevelData& level() const { return shippedLevels().levels[static_cast<size_t>(GetParam())]; }
    // The level scene built and started (the generator builds its blocks when it starts).
    void buildAndStart() {
        // The lambda captures this to reach level(), whose result is a reference into the shipped
        // levels and not a copy. Pointers taken into it by the tests stay good after the call.
        built([this](qb::Engine& e) { buildLevelScene(e, level()); });
        frames(1);
    }
};

TEST_P(LevelObjectScenes, PickupsStandWhereTheFileSaysWithTheirPartsAndEffects) {
    buildAndStart();
    // Splits the file's single pickup list by kind and keeps the order within each. If the file
    // lists gold, time, gold, the Gold entry holds the first and third pickups, which are matched
    // with the Gold behaviours at 0 and 1.
    std::map<PickupKind, std::vector<const LevelPickup*>> declared;
    for (const LevelPickup& p : level().pickups) declared[p.kind].push_back(&p);

    // Each kind's behaviours, in the file's order, on objects with a trigger sphere, the
    // renderer and burst the behaviour names.
    auto check = [&](PickupKind kind, auto behaviours, auto parts) {
        // Counts are compared first so that the indexing below stays in range. A kind the level
        // does not use gets an empty list from the map's operator[], so the scene must then hold
        // no such behaviour.
        ASSERT_EQ(behaviours.size(), declared[kind].size());
        for (size_t i = 0; i < behaviours.size(); ++i) {
            const qb::GameObject& o = behaviours[i]->gameObject();
            // Exact equality, with no tolerance: the builder has to pass the file's numbers
            // through unchanged.
            EXPECT_EQ(groundPoint(o), declared[kind][i]->position);
            EXPECT_GT(o.transform().position().y, 0.0f) << "a pickup floats above its ground point";
            EXPECT_TRUE(hasTrigger(o));
            EXPECT_TRUE(parts(*behaviours[i]));
        }
    };
    // Generic, so that one check serves Gold, SpeedBolt and Timer, which all have Renderer and PS.
    // Presence is tested before the renderer is followed, so a missing reference fails the
    // expectation without being dereferenced.
    auto renderedAndBursting = [](auto& b) { return b.Renderer.isPresent() && b.PS.isPresent() && b.Renderer->visible; };
    check(PickupKind::Gold, all<Gold>(engine), renderedAndBursting);
    check(PickupKind::Speed, all<SpeedBolt>(engine), renderedAndBursting);
    const auto timers = all<Timer>(engine);
    check(PickupKind::Time, timers, renderedAndBursting);
    // Only the time pickup carries an amount from the file, so it is compared here and not in the
    // shared check.
    for (size_t i = 0; i < timers.size(); ++i) EXPECT_EQ(timers[i]->AdditionalTime, declared[PickupKind::Time][i]->seconds);
}

// Each kind is counted against the level before it is indexed. A level without that kind must
// build none of it, and the loop that follows then does nothing.
TEST_P(LevelObjectScenes, PadsZonesAndHazardsAreBuiltWithTheirReferences) {
    buildAndStart();
    const LevelData& l = level();

    // Teleport pads: two per pair, each sending to the other, at ground height.
    const auto pads = all<TeleportController>(engine);
    // The pads form one flat list with partners side by side: pair 0 is at 0 and 1, pair 1 at 2
    // and 3, so pair i is at 2i and 2i + 1.
    ASSERT_EQ(pads.size(), 2 * l.teleports.size());
    for (size_t i = 0; i < l.teleports.size(); ++i) {
        TeleportController& a = *pads[2 * i];
        TeleportController& b = *pads[2 * i + 1];
        EXPECT_EQ(groundPoint(a.gameObject()), l.teleports[i].first);
        EXPECT_EQ(groundPoint(b.gameObject()), l.teleports[i].second);
        // Addresses are compared, not positions, so each pad must refer to the very object that is
        // its partner.
        EXPECT_EQ(a.TeleportedPoint.get(), &b.gameObject());
        EXPECT_EQ(b.TeleportedPoint.get(), &a.gameObject());
        EXPECT_EQ(a.transform().position().y, 0.0f) << "the characters keep their own height";
        EXPECT_TRUE(hasTrigger(a.gameObject()) && hasTrigger(b.gameObject()));
    }

    // Pool is the swim zone's behaviour. The footprint pools are something else: plain objects
    // held by FootPrintPoolManager, checked further down.
    const auto pools = all<Pool>(engine);
    ASSERT_EQ(pools.size(), l.swimZones.size());
    for (size_t i = 0; i < pools.size(); ++i) {
        EXPECT_EQ(groundPoint(pools[i]->gameObject()), l.swimZones[i].center);
        EXPECT_TRUE(hasTrigger(pools[i]->gameObject()));
    }

    // Stains show their colour and the pools hold the marks for the trails that can run at once.
    const auto stains = all<StainController>(engine);
    ASSERT_EQ(stains.size(), l.stains.size());
    for (size_t i = 0; i < stains.size(); ++i) {
        EXPECT_EQ(stains[i]->StainColor(), l.stains[i].colour);
        EXPECT_TRUE(hasTrigger(stains[i]->gameObject()));
    }
    const auto footPools = all<FootPrintPoolManager>(engine);
    // One manager serves the whole level however many stains it has, and a level with no stains
    // has none.
    ASSERT_EQ(footPools.size(), l.stains.empty() ? 0u : 1u);
    if (!footPools.empty()) {
        EXPECT_EQ(FootPrintPoolManager::Instance.get(), footPools[0]);
        // Pairs each pool with the tag its marks must carry. The tag is what tells a right print
        // from a left one once the marks have left their pools.
        for (const auto& [pool, tag] : {std::pair{footPools[0]->LeftFootPool.get(), "LeftFootPrint"},
                                        std::pair{footPools[0]->RightFootPool.get(), "RightFootPrint"}}) {
            ASSERT_NE(pool, nullptr);
            // This is the count for one foot. With 3 trails each pool holds 3 times
            // kMarksPerTrail, and the two pools together hold twice that. A mark in use sits at
            // the scene root, so a full count among the children also shows that none has been
            // drawn yet.
            EXPECT_EQ(pool->childCount(), static_cast<size_t>(l.footprintTrails * levelprefab::kMarksPerTrail));
            for (qb::GameObject* mark : pool->children()) {
                EXPECT_EQ(mark->tag, tag);
                EXPECT_FALSE(mark->activeSelf()) << "a free mark waits inactive";
                EXPECT_NE(mark->get<FootPrintHandler>(), nullptr);
            }
        }
    }

    // Doors: the slab stands closed, turned to its yaw, between its two targets.
    const auto doors = all<OpenerController>(engine);
    ASSERT_EQ(doors.size(), l.doors.size());
    for (size_t i = 0; i < doors.size(); ++i) {
        OpenerController& d = *doors[i];
        // Asserted because the lines below follow all three references.
        ASSERT_TRUE(d.Door && d.openTarget && d.closeTarget);
        EXPECT_EQ(groundPoint(*d.Door), l.doors[i].closed);
        EXPECT_EQ(groundPoint(*d.closeTarget), l.doors[i].closed);
        EXPECT_EQ(groundPoint(*d.openTarget), l.doors[i].open);
        // The behaviour sits on the opener's trigger area, which has its own place in the file;
        // the slab is a separate object reached through Door.
        EXPECT_EQ(groundPoint(d.gameObject()), l.doors[i].opener.center);
        // The file's yaw is brought into the range from 0 up to 360 before comparing: -90 becomes
        // 270, and 90 becomes 450 and then 90 again. This works for yaws down to -360. The
        // tolerance absorbs rounding in the conversion to Euler angles.
        EXPECT_NEAR(d.Door->transform().eulerAngles().y, std::fmod(l.doors[i].yaw + 360.0f, 360.0f), 1e-3f);
        ASSERT_NE(d.Door->get<qb::Collider>(), nullptr);
        EXPECT_TRUE(d.Door->get<qb::Collider>()->isStatic) << "a door stops the steered character";
        EXPECT_TRUE(hasTrigger(d.gameObject()));
    }

    const auto walks = all<WalkthroughController>(engine);
    ASSERT_EQ(walks.size(), l.walkThroughs.size());
    for (size_t i = 0; i < walks.size(); ++i) {
        ASSERT_TRUE(walks[i]->Blinker);
        EXPECT_EQ(groundPoint(*walks[i]->Blinker), l.walkThroughs[i].marker);
        EXPECT_FALSE(walks[i]->Blinker->activeSelf()) << "the marker is dark until something walks in";
    }

    const auto confiners = all<Confiner>(engine);
    ASSERT_EQ(confiners.size(), l.confiner ? 1u : 0u);
    if (l.confiner) {
        EXPECT_EQ(groundPoint(confiners[0]->gameObject()), *l.confiner);
        EXPECT_TRUE(confiners[0]->Renderer);
        // buildAndStart builds just the level scene, so the big enemy has to come with the level
        // that declares the confiner.
        EXPECT_TRUE(BigEnemyController::Instance) << "the confiner has a big enemy to trap";
    }

    const auto traps = all<TyreBurstController>(engine);
    ASSERT_EQ(traps.size(), l.spikeTraps.size());
    for (size_t i = 0; i < traps.size(); ++i) {
        EXPECT_EQ(groundPoint(traps[i]->gameObject()), l.spikeTraps[i].center);
        // Only presence is checked. Whether the spike collider is enabled changes with time, since
        // it is switched off while the board is held tipped away.
        EXPECT_TRUE(traps[i]->Spikes && traps[i]->SpikeCollider);
    }

    // The parked vehicle's wheel registry knows all four wheels by name.
    const auto registries = all<WheelsDetector>(engine);
    ASSERT_EQ(registries.size(), l.vehicle ? 1u : 0u);
    if (l.vehicle) {
        EXPECT_EQ(WheelsDetector::Instance.get(), registries[0]);
        for (const char* name : {"FL", "FR", "BL", "BR"}) {
            qb::Collider* wheel = registries[0]->Wheel(name);
            ASSERT_NE(wheel, nullptr) << name;
            // The object's own name is compared as well, so a registry that returned the FR wheel
            // for FL would fail even though it returned a wheel.
            EXPECT_EQ(wheel->gameObject().name, name);
            EXPECT_EQ(wheel->radius, kVehicleWheelRadius);
            EXPECT_FALSE(wheel->trigger || wheel->isStatic) << "a wheel is a contact shape the traps see";
            // The wheel's centre is tested against the vehicle's ground outline, so a wheel may
            // reach past the edge by its radius but may not be centred outside it.
            EXPECT_TRUE(vehicleRect(*l.vehicle).contains(groundPoint(wheel->gameObject())));
        }
    }
}

TEST_P(LevelObjectScenes, DressingSwingsAndTheGeneratedBlock) {
    buildAndStart();
    const LevelData& l = level();

    const auto swings = all<ObstacleAnimation>(engine);
    ASSERT_EQ(swings.size(), l.swingingObstacles.size());
    for (size_t i = 0; i < swings.size(); ++i) {
        EXPECT_EQ(swings[i]->speed, l.swingingObstacles[i].speed);
        EXPECT_EQ(swings[i]->strength, l.swingingObstacles[i].strength);
        EXPECT_EQ(swings[i]->transform().position().z, l.swingingObstacles[i].z);
        // A frame has already run, so the obstacle may be anywhere in its swing and only the bound
        // is known. It moves about world x = 0: a strength of 2 allows x from -2 to 2, plus a
        // small margin for rounding. Its z stays exactly as declared.
        EXPECT_LE(std::fabs(swings[i]->transform().position().x), l.swingingObstacles[i].strength + 1e-4f);
        ASSERT_NE(swings[i]->gameObject().get<qb::Collider>(), nullptr);
    }

    // The generated blocks stand inside the area that navigation keeps clear, and look like walls.
    const auto generators = all<LevelGenerator>(engine);
    ASSERT_EQ(generators.size(), l.gridWalls ? 1u : 0u);
    if (l.gridWalls) {
        EXPECT_EQ(generators[0]->width, l.gridWalls->width);
        EXPECT_EQ(generators[0]->height, l.gridWalls->height);
        EXPECT_TRUE(engine.findComponents<PlayerController>(true).empty())
            << "the generator copies no steered character: those belong to the gameplay scene";
        const GroundRect area = gridArea(*l.gridWalls);
        // Every direct child of the generator is taken for a block, so anything else hung beneath
        // it would have to meet these checks too.
        for (qb::GameObject* block : generators[0]->gameObject().children()) {
            // The outline is a square one cell wide around the block's centre, so the whole block
            // has to fit and not just its centre. With a cell of 2, a block at (2, 1) covers 1 to
            // 3 by 0 to 2, which lies within an area of half size (4, 3) around the origin.
            const GroundRect outline{groundPoint(*block), glm::vec2(kGridCell * 0.5f), 0.0f};
            EXPECT_TRUE(outline.within(area.center - area.half, area.center + area.half)) << outline.extent();
            ASSERT_NE(block->get<qb::Collider>(), nullptr);
            EXPECT_TRUE(block->get<qb::Collider>()->isStatic);
        }
    }

    // The ground takes one of its colours; the walls share one material that takes one of theirs.
    qb::GameObject* ground = one("Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec4 groundColour = ground->get<qb::MeshRenderer>()->material().color("_Color");
    if (!l.groundColours.empty()) {
        ASSERT_NE(ground->get<GroundColors>(), nullptr);
        // Which colour was taken is not fixed, so the test asks only that it is one of those
        // declared. With an empty list no colour is expected and the check is skipped.
        EXPECT_NE(std::find(l.groundColours.begin(), l.groundColours.end(), groundColour), l.groundColours.end());
    }
    const auto changers = all<MaterialChanger>(engine);
    ASSERT_EQ(changers.size(), l.wallColours.empty() ? 0u : 1u);
    if (!l.wallColours.empty()) {
        ASSERT_TRUE(changers[0]->wallsMaterial);
        const glm::vec4 chosen = changers[0]->wallsMaterial->material().color("_Color");
        EXPECT_NE(std::find(l.wallColours.begin(), l.wallColours.end(), chosen), l.wallColours.end());
        qb::GameObject* walls = one("Walls");
        ASSERT_NE(walls, nullptr);
        // Each wall is compared with the chosen colour and not with the list. Two walls showing
        // different colours would both be found in the list, yet they would not be sharing one
        // material.
        for (qb::GameObject* wall : walls->children())
            EXPECT_EQ(wall->get<qb::MeshRenderer>()->material().color("_Color"), chosen) << wall->name;
    }
}

// The range leaves out its end, so 20 levels would give the parameters 0 to 19, and a new level
// gets its cases without a change here. The levels are read while tests are being registered, so
// shippedLevels has to work before any fixture exists.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelObjectScenes,
                         ::testing::Range(0, static_cast<int>(content_test::shippedLevels().levels.size())));

// --- the shipped levels as a whole --------------------------------------------------------------

// Every kind of level object is met on several levels, not once in a corner of the game.
TEST(ShippedLevelObjects, EveryKindIsMetOnAtLeastThreeLevels) {
    using Has = std::function<bool(const LevelData&)>;
    // Makes the test for one pickup kind. The kind is captured by value because the returned
    // function outlives this call.
    auto pickup = [](PickupKind k) -> Has {
        return [k](const LevelData& l) {
            return std::any_of(l.pickups.begin(), l.pickups.end(), [k](const LevelPickup& p) { return p.kind == k; });
        };
    };
    // A kind is covered only if it has a row here, so a new kind of level object needs its own
    // name and test added.
    const std::pair<const char*, Has> kinds[] = {
        {"gold pickup", pickup(PickupKind::Gold)},
        {"time pickup", pickup(PickupKind::Time)},
        {"speed pickup", pickup(PickupKind::Speed)},
        {"teleport pads", [](const LevelData& l) { return !l.teleports.empty(); }},
        {"swim zone", [](const LevelData& l) { return !l.swimZones.empty(); }},
        {"stain", [](const LevelData& l) { return !l.stains.empty(); }},
        {"door", [](const LevelData& l) { return !l.doors.empty(); }},
        {"walk-through zone", [](const LevelData& l) { return !l.walkThroughs.empty(); }},
        {"confiner", [](const LevelData& l) { return l.confiner.has_value(); }},
        {"spike trap", [](const LevelData& l) { return !l.spikeTraps.empty(); }},
        {"vehicle", [](const LevelData& l) { return l.vehicle.has_value(); }},
        {"swinging obstacle", [](const LevelData& l) { return !l.swingingObstacles.empty(); }},
        {"generated wall block", [](const LevelData& l) { return l.gridWalls.has_value(); }},
        {"big enemy", [](const LevelData& l) { return l.bigEnemy.has_value(); }},
        {"ground colours", [](const LevelData& l) { return !l.groundColours.empty(); }},
        {"wall colours", [](const LevelData& l) { return !l.wallColours.empty(); }},
    };
    for (const auto& [name, has] : kinds) {
        int levels = 0;
        // Levels are counted, not objects: three doors on one level add 1, not 3.
        for (const LevelData& l : shippedLevels().levels) levels += has(l) ? 1 : 0;
        EXPECT_GE(levels, 3) << "a " << name << " is met on " << levels << " shipped levels";
    }
    // Pickups lie on the ways of every level, so each match has something to pick up.
    int withPickups = 0;
    for (const LevelData& l : shippedLevels().levels) withPickups += !l.pickups.empty();
    EXPECT_EQ(withPickups, static_cast<int>(shippedLevels().levels.size())) << "every level pays the walk with pickups";
}

// --- the characters' footprint emitters -------------------------------------------------------------

class FootprintEmitters : public ContentTest {};

TEST_F(FootprintEmitters, EveryCharacterButTheBigEnemyCarriesOneOnItsFootprintsPlace) {
    // The result counts levels from one, hence the subtraction when the level is picked below. The
    // assertion keeps that index from going below zero.
    const int withBigEnemy = content_test::firstLevelWith([](const LevelData& l) { return l.bigEnemy.has_value(); });
    ASSERT_GT(withBigEnemy, 0) << "a shipped level brings the big enemy";
    // Both scenes are needed at once: the steered characters belong to the gameplay scene, while
    // the big enemy comes with the level.
    built([withBigEnemy](qb::Engine& e) {
        buildGamePlayScene(e, shippedLevels());
        buildLevelScene(e, shippedLevels().levels[size_t(withBigEnemy - 1)]);
    });
    // Gives the character's emitter only if the whole arrangement is right: the named child, the
    // emitter on it, and both foot positions directly under that child. Any missing link gives
    // null, so a failed assertion does not tell which one it was.
    auto emitterOn = [](qb::GameObject& character) -> FootPrintController* {
        qb::GameObject* place = character.child(prefab::kFootPrintsChild);
        if (!place) return nullptr;
        auto* emitter = place->get<FootPrintController>();
        if (!emitter || !emitter->LeftPos || !emitter->RightPos) return nullptr;
        if (emitter->LeftPos->parent() != place || emitter->RightPos->parent() != place) return nullptr;
        return emitter;
    };
    GameController& game = *GameController::Instance.get();
    for (qb::GameObject* c : {game._Player.get(), game._ControllableAgent.get()}) {
        FootPrintController* e = emitterOn(*c);
        ASSERT_NE(e, nullptr) << c->name;
        // The same emitter must be reached by three routes: the child's place, the controller's
        // own reference and the stain's lookup. If they differed, a stain could act on one emitter
        // while the character used another.
        EXPECT_EQ(c->get<PlayerController>()->footPrintController.get(), e) << c->name;
        EXPECT_EQ(StainController::EmitterOf(*c), e) << "the stain finds it by the character's tag";
    }
    // The computer's character is checked outside the loop because its reference is held by
    // AutoPlayerController, not PlayerController.
    qb::GameObject& ai = *game._AutoPlayer.get();
    ASSERT_NE(emitterOn(ai), nullptr);
    EXPECT_EQ(ai.get<AutoPlayerController>()->footPrintController.get(), emitterOn(ai));
    EXPECT_EQ(StainController::EmitterOf(ai), emitterOn(ai));
    const auto crowds = engine.findComponents<AgentContainerController>();
    ASSERT_EQ(crowds.size(), 1u);
    // The crowd's agents are the container's direct children. For them only the place and the
    // stain's lookup are compared, with no controller reference.
    for (qb::GameObject* agent : crowds[0]->gameObject().children()) {
        ASSERT_NE(emitterOn(*agent), nullptr) << agent->name;
        EXPECT_EQ(StainController::EmitterOf(*agent), emitterOn(*agent));
    }
    const auto bigs = engine.findComponents<BigEnemyController>();
    ASSERT_EQ(bigs.size(), 1u);
    // The search covers everything beneath the big enemy, not just the usual footprint child, so
    // an emitter hung elsewhere on it would also fail.
    EXPECT_EQ(bigs[0]->gameObject().getInChildren<FootPrintController>(true), nullptr);
}

}  // namespace
