// Swim zones, stain zones and walk-through zones.
#include <vector>

#include "LevelFixture.h"
#include "characters/AutoPlayerController.h"
#include "level/FootPrintController.h"
#include "content/LevelObjectPrefabs.h"
#include "level/Pool.h"
#include "level/StainController.h"
#include "level/WalkthroughController.h"

namespace level_test {
namespace {

using ZoneTest = LevelTest;

// Each entry takes 3 off and each exit adds 3, with no memory of being inside already: 6, 3, 0,
// then 3, 6. Entries and exits must therefore balance, or the speed stays changed.
TEST_F(ZoneTest, EnteringAPoolTwiceSlowsBySixAndLeavingTwiceGivesTheSixBack) {
    makeMatch(Function::Seek);
    PlayerController& seeker = makeSteered("Player", {20, 0, 20});
    // Both bodies stand far outside the pool, so the physics step adds no contacts to those made
    // by hand.
    qb::GameObject& agent = makeBody("Agent", "Agent", {20, 0, 20});
    Pool& pool = *levelprefab::swimZone(engine, nullptr, {0, 0, 0}, {4, 4}).get<Pool>();
    frames(1);
    ASSERT_EQ(seeker.moveSpeed, 6.0f);
    pool.onTriggerEnter(agent);   // other tags are ignored
    EXPECT_EQ(seeker.moveSpeed, 6.0f);
    pool.onTriggerEnter(seeker.gameObject());
    EXPECT_EQ(seeker.moveSpeed, 3.0f);
    EXPECT_TRUE(seeker._animator->getBool("Swim"));
    pool.onTriggerEnter(seeker.gameObject());
    EXPECT_EQ(seeker.moveSpeed, 0.0f);
    // Were the agent's exit counted, the seeker would be back at 3 here.
    pool.onTriggerExit(agent);
    EXPECT_EQ(seeker.moveSpeed, 0.0f);
    pool.onTriggerExit(seeker.gameObject());
    pool.onTriggerExit(seeker.gameObject());
    EXPECT_EQ(seeker.moveSpeed, 6.0f);
    EXPECT_FALSE(seeker._animator->getBool("Swim"));
}

// The slowdown is the same fixed 3 whatever the base speed, so a character at 3 stops completely:
// 3 - 3 = 0.
TEST_F(ZoneTest, TheControlledAgentSwimsToo) {
    makeMatch(Function::Hide);
    PlayerController& controlled = makeSteered("ControlledAgent", {20, 0, 20});
    Pool& pool = *levelprefab::swimZone(engine, nullptr, {0, 0, 0}, {4, 4}).get<Pool>();
    frames(1);
    pool.onTriggerEnter(controlled.gameObject());
    EXPECT_EQ(controlled.moveSpeed, 0.0f);   // Hide's base speed is 3
    pool.onTriggerExit(controlled.gameObject());
    EXPECT_EQ(controlled.moveSpeed, 3.0f);
}

TEST_F(ZoneTest, LeavingAStainStartsTheLeaversOwnTrailInTheStainsColourFoundByItsTag) {
    const glm::vec4 stain{0.4f, 0.1f, 0.8f, 0.75f};
    makeMatch(Function::Seek);
    StainController& zone = *levelprefab::stainZone(engine, nullptr, {0, 0, 0}, {3, 3}, stain).get<StainController>();

    PlayerController& seeker = makeSteered("Player", {20, 0, 0});
    // The steered characters and the AI seeker reach their emitter through this field, which the
    // test has to set itself.
    seeker.footPrintController = &levelprefab::footPrintEmitter(engine, seeker.gameObject());
    PlayerController& controlled = makeSteered("ControlledAgent", {20, 0, 5});
    controlled.footPrintController = &levelprefab::footPrintEmitter(engine, controlled.gameObject());
    qb::GameObject& agent = makeBody("Agent", "Agent", {20, 0, 10});
    // The agent has no such field. Its emitter sits two levels down, under "Body", so the zone has
    // to search the agent's descendants to find it.
    qb::GameObject& feet = engine.createObject("FootPrints", &engine.createObject("Body", &agent));
    FootPrintController& agentTrail = levelprefab::footPrintEmitter(engine, feet);
    qb::GameObject& ai = makeBody("AI", "AutoPlayer", {20, 0, 15});
    auto& aic = ai.add<AutoPlayerController>();
    aic.footPrintController = &levelprefab::footPrintEmitter(engine, ai);
    // Has an emitter but a tag the zone does not serve, which shows that owning an emitter is not
    // enough.
    qb::GameObject& big = makeBody("Big", "BigEnemy", {20, 0, 20});
    FootPrintController& bigTrail = levelprefab::footPrintEmitter(engine, big);
    frames(1);

    struct Row {
        qb::GameObject* who;
        FootPrintController* trail;
        bool starts;
    };
    const Row rows[] = {{&seeker.gameObject(), seeker.footPrintController.get(), true},
                        {&controlled.gameObject(), controlled.footPrintController.get(), true},
                        {&agent, &agentTrail, true},
                        {&ai, aic.footPrintController.get(), true},
                        {&big, &bigTrail, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who->name);
        zone.onTriggerEnter(*row.who);   // entering does nothing
        // Also proves that earlier rows started no trail but their own, since all five emitters
        // exist from the beginning.
        EXPECT_FALSE(row.trail->emit);
        zone.onTriggerExit(*row.who);
        EXPECT_EQ(row.trail->emit, row.starts);
        // For the big enemy this expects a different colour, so the stain must not equal the
        // colour an emitter starts with.
        EXPECT_EQ(row.trail->currentStainColor == stain, row.starts);
        if (row.starts) {
            // Starting a trail also sets where it begins: the left foot counts as the last one,
            // and the emitter's current place as the last mark.
            EXPECT_EQ(row.trail->lastFoot, Foot::Left);
            EXPECT_EQ(row.trail->LastMarkPosition, row.trail->transform().position());
        }
    }
    // A character without an emitter leaves nothing (and nothing breaks).
    PlayerController& bare = makeSteered("Player", {30, 0, 0});
    // There is no expectation here; the test passes if the call returns with footPrintController
    // unset.
    zone.onTriggerExit(bare.gameObject());
}

// The first flash comes on entry, without a wait, so the sixth state is reached after five
// quarters: 5 × 15 = 75 frames, or 1.25 s.
TEST_F(ZoneTest, AWalkThroughFlashesThreeTimesInOneAndAQuarterSecondsAndIgnoresEntriesMeanwhile) {
    auto& zone = *levelprefab::walkThroughZone(engine, nullptr, {0, 0, 0}, {3, 3}).get<WalkthroughController>();
    qb::GameObject& walker = makeBody("Walker", "Agent", {20, 0, 0});
    qb::GameObject& marker = *zone.Blinker;
    frames(1);
    EXPECT_FALSE(marker.activeSelf());
    // Every quarter second (15 frames): on, off, on, off, on, off.
    const bool expected[] = {true, false, true, false, true, false};
    zone.onTriggerEnter(walker);
    EXPECT_TRUE(zone.isBlinking);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(marker.activeSelf(), expected[step]);
        // Checking after 14 frames and again after the 15th pins each change to one frame, so a
        // blink that is too early or too late fails.
        frames(14);
        EXPECT_EQ(marker.activeSelf(), expected[step]);   // not before the quarter is up
        // Made 59 frames in, just before a change. If it restarted the sequence, the zone would
        // still be blinking at frame 75, where the check below expects the end.
        if (step == 3) zone.onTriggerEnter(walker);         // an entry at 1 s is ignored
        frames(1);
        if (step == 4) {
            EXPECT_FALSE(zone.isBlinking);
        }
    }
    EXPECT_FALSE(marker.activeSelf());
    frames(3);
    // The marker must be on before any frame runs, as at the first entry, so the finished sequence
    // left nothing that blocks a new one.
    zone.onTriggerEnter(walker);   // after the end: a new sequence
    EXPECT_TRUE(zone.isBlinking);
    EXPECT_TRUE(marker.activeSelf());
}

// Here the contacts come from moving the seeker and running frames, which also covers the zones'
// placing and colliders that the calls by hand pass over.
TEST_F(ZoneTest, RealContactsWalkingThroughAPoolAndOutOfAStain) {
    makeMatch(Function::Seek);
    PlayerController& seeker = makeSteered("Player", {20, 0, 0});
    seeker.footPrintController = &levelprefab::footPrintEmitter(engine, seeker.gameObject());
    levelprefab::swimZone(engine, nullptr, {0, 0, 0}, {4, 4});
    levelprefab::stainZone(engine, nullptr, {0, 0, 10}, {3, 3}, {1, 0, 0, 1});
    frames(2);
    seeker.gravity = 0.0f;   // no ground here: keep the seeker at the zones' height
    seeker.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(seeker.moveSpeed, 3.0f);
    // One move causes both an exit and an entry. The pool must give its 3 back, while the stain
    // must not start a trail yet, because only leaving it does.
    seeker.transform().setPosition({0, 0, 10});   // out of the water, into the stain
    frames(3);
    EXPECT_EQ(seeker.moveSpeed, 6.0f);
    EXPECT_FALSE(seeker.footPrintController->emit);
    // Four units from the stain's centre and outside it, which gives the exit that starts the
    // trail.
    seeker.transform().setPosition({0, 0, 14});
    frames(3);
    EXPECT_TRUE(seeker.footPrintController->emit);
    EXPECT_EQ(seeker.footPrintController->currentStainColor, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace level_test
