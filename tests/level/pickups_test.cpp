// Pickups: who takes them, what each gives, the HUD's gold number, the time label's next tick,
// the spin per frame, the 0.5 s burst, and a real walk-in that takes a pickup only once.
#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "level/Gold.h"
#include "content/LevelObjectPrefabs.h"
#include "level/SpeedBolt.h"
#include "level/Timer.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"

namespace level_test {
namespace {

// Each value picks one prefab in makePickup and one label in kindName. Both treat whatever is
// neither Gold nor Time as Speed, so a fourth kind needs its own branch in each, in rendererOf
// too, and in the lists the tests loop over.
enum class Kind { Gold, Time, Speed };

const char* kindName(Kind k) { return k == Kind::Gold ? "gold" : k == Kind::Time ? "time" : "speed"; }

class PickupTest : public LevelTest {
protected:
    // The engine owns the object, so a test that makes several destroys each one itself. Speed
    // breaks out to the return after the switch, which leaves no path without a value.
    qb::GameObject& makePickup(Kind k, glm::vec3 at = glm::vec3(0.0f)) {
        switch (k) {
            case Kind::Gold: return levelprefab::goldPickup(engine, nullptr, at);
            case Kind::Time: return levelprefab::timePickup(engine, nullptr, at);
            case Kind::Speed: break;
        }
        return levelprefab::speedPickup(engine, nullptr, at);
    }
    // The kind is found by asking for each component in turn. Speed is the unchecked last case, so
    // the object must carry one of the three.
    static qb::MeshRenderer& rendererOf(qb::GameObject& p) {
        if (auto* g = p.get<Gold>()) return *g->Renderer;
        if (auto* t = p.get<Timer>()) return *t->Renderer;
        return *p.get<SpeedBolt>()->Renderer;
    }
    // Calls the handlers directly, without the physics step. The effects can be checked before a
    // frame runs, and the pickup's collider state does not filter the call.
    static void enter(qb::GameObject& pickup, qb::GameObject& other) {
        for (auto& c : pickup.components()) c->onTriggerEnter(other);
    }
    // The world a pickup acts on: the match, the wallet, the countdown, the HUD, the steered
    // character.
    void makeWorld(Function f = Function::Seek) {
        gc = &makeMatch(f);
        wallet = &makeWallet();
        countdown = &makeCountdown();
        makeHud();
        // The tag has to fit the function, because the steered character is the player's seeker in
        // Seek and the controlled agent in Hide. Its place is well away from the origin, where
        // makePickup puts pickups by default, so it touches none by accident.
        steered = &makeSteered(f == Function::Seek ? "Player" : "ControlledAgent", {10, 0, 10});
        frames(1);
    }

    // Null until makeWorld runs. A second makeWorld overwrites all four, so the earlier world must
    // be destroyed first.
    GameController* gc = nullptr;
    GoldController* wallet = nullptr;
    TimerController* countdown = nullptr;
    PlayerController* steered = nullptr;
};

// The visitor is a plain body that only carries the tag, while the speed effect is looked for on
// the steered character. The tag alone decides whether the pickup is taken.
TEST_F(PickupTest, OnlyThePlayersSeekerAndTheControlledAgentTakePickups) {
    struct Row {
        const char* tag;
        bool takes;
    };
    const Row rows[] = {{"Player", true}, {"ControlledAgent", true}, {"AutoPlayer", false}, {"Agent", false}, {"", false}};
    makeWorld();
    for (Kind k : {Kind::Gold, Kind::Time, Kind::Speed}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kindName(k)) + " by '" + row.tag + "'");
            qb::GameObject& pickup = makePickup(k);
            qb::GameObject& other = makeBody("Visitor", row.tag, {0, 0, 0});
            // Wallet and countdown live through all fifteen combinations, so each row compares
            // against values read just before the entry.
            const int gold = wallet->Gold();
            const int time = countdown->TotalTime;
            enter(pickup, other);
            auto* zone = pickup.get<qb::Collider>();
            auto* burst = pickup.get<qb::ParticleEffect>();
            EXPECT_EQ(!zone->enabled(), row.takes);
            EXPECT_EQ(!rendererOf(pickup).visible, row.takes);
            EXPECT_EQ(burst->isPlaying(), row.takes);
            // The condition groups as (kind is gold and the row takes) ? 1 : 0, so a time or speed
            // pickup must leave the wallet unchanged.
            EXPECT_EQ(wallet->Gold() - gold, k == Kind::Gold && row.takes ? 1 : 0);
            EXPECT_EQ(countdown->TotalTime - time, k == Kind::Time && row.takes ? 5 : 0);
            if (k == Kind::Speed) {
                EXPECT_EQ(steered->isFast, row.takes);
            }
            // isFast is checked as it stands, not as a difference. Without this wait the burst
            // from the "ControlledAgent" row would still be on when "AutoPlayer" expects false.
            frames(6 * 60);   // any speed burst is over
            engine.destroy(pickup);
            engine.destroy(other);
        }
    }
}

TEST_F(PickupTest, GoldGrowsTheWalletInEitherFunctionButOnlyTheSeekersTakeRefreshesTheHudNumber) {
    struct Row {
        Function function;
        const char* tag;
        const char* hudAfter;
    };
    const Row rows[] = {{Function::Seek, "Player", "01"}, {Function::Hide, "ControlledAgent", "old"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        makeWorld(row.function);
        // A marker text that differs from a written number, so finding it afterwards proves the
        // label was left alone.
        goldLabel->text = "old";
        const int before = wallet->Gold();
        qb::GameObject& pickup = makePickup(Kind::Gold);
        enter(pickup, steered->gameObject());
        EXPECT_EQ(wallet->Gold(), before + 1);
        // levelGold belongs to the new wallet and is 1 in both rows, while the second row's
        // starting balance already holds the first row's coin.
        EXPECT_EQ(wallet->levelGold, 1);
        EXPECT_EQ(goldLabel->text, row.hudAfter);
        // The next match comes with a new gameplay scene; the stored balance stays.
        engine.destroy(gc->gameObject());
        engine.destroy(wallet->gameObject());
        engine.destroy(countdown->gameObject());
        engine.destroy(GamePlayUIController::Instance->gameObject());
        engine.destroy(steered->gameObject());
        engine.destroy(pickup);
        // A frame passes between the teardown and the next makeWorld, which replaces the pointers
        // to the destroyed objects.
        frames(1);
    }
}

TEST_F(PickupTest, FiveSecondsTakenWhileThreeShowGiveSevenAtTheNextTick) {
    makeWorld();
    countdown->TotalTime = 10;
    countdown->StartTimer();
    EXPECT_EQ(timeLabel->text, "00 : 09");
    // StartTimer shows 09 at once and six more ticks lead to 03. The extra half second keeps the
    // checks clear of a tick. The pickup then makes 3 + 5 = 8, and the next tick takes one off: 7.
    seconds(6.5);
    ASSERT_EQ(timeLabel->text, "00 : 03");
    enter(makePickup(Kind::Time), steered->gameObject());
    EXPECT_EQ(timeLabel->text, "00 : 03");   // shown at the next tick
    seconds(1);
    EXPECT_EQ(timeLabel->text, "00 : 07");
}

TEST_F(PickupTest, ASpeedPickupDuringABurstNeitherRestartsNorExtendsIt) {
    makeWorld();
    steered->MakeFast();
    // Read after MakeFast, so it already includes the 3 units of the burst, which the last check
    // takes off again.
    const float fast = steered->moveSpeed;
    seconds(2);
    enter(makePickup(Kind::Speed), steered->gameObject());
    EXPECT_EQ(steered->moveSpeed, fast);
    // 2 + 3.1 = 5.1 s after MakeFast. A burst restarted by the pickup would still be running here.
    seconds(3.1);
    EXPECT_FALSE(steered->isFast);
    EXPECT_EQ(steered->moveSpeed, fast - 3.0f);
}

TEST_F(PickupTest, PickupsSpinFiveDegreesPerFrameTakenOrNot) {
    struct Row {
        double fps;
        float degreesPerSecond;
    };
    // The step is per frame and not scaled by time: 60 × 5 = 300 and 30 × 5 = 150 degrees in one
    // second.
    const Row rows[] = {{60, 300}, {30, 150}};
    makeWorld();
    for (Kind k : {Kind::Gold, Kind::Time, Kind::Speed}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kindName(k)) + " at " + std::to_string(row.fps) + " fps");
            qb::GameObject& pickup = makePickup(k);
            frames(3, 1.0 / row.fps);
            const float before = pickup.transform().localEulerAngles().y;
            frames(static_cast<int>(row.fps), 1.0 / row.fps);
            // Undoes the wrap at 360: from 350, a turn of 300 reads 290, and 290 - 350 + 360 =
            // 300. This works only for turns below a full circle; a 72 fps row would turn 360 and
            // read 0.
            const float turned = std::fmod(pickup.transform().localEulerAngles().y - before + 360.0f, 360.0f);
            EXPECT_NEAR(turned, row.degreesPerSecond, 1e-2f);
            // Taken, it goes on spinning unseen.
            enter(pickup, steered->gameObject());
            const float taken = pickup.transform().localEulerAngles().y;
            frames(1, 1.0 / row.fps);
            EXPECT_NEAR(std::fmod(pickup.transform().localEulerAngles().y - taken + 360.0f, 360.0f), 5.0f, 1e-3f);
            engine.destroy(pickup);
            frames(6 * 60);   // any speed burst is over
        }
    }
}

TEST_F(PickupTest, TheBurstLastsHalfASecondWhateverItsLengthAndItsParticlesVanishAtOnce) {
    makeWorld();
    for (Kind k : {Kind::Gold, Kind::Time, Kind::Speed}) {
        SCOPED_TRACE(kindName(k));
        qb::GameObject& pickup = makePickup(k);
        auto* burst = pickup.get<qb::ParticleEffect>();
        // Far longer than the half second expected, so the effect cannot have ended by its own
        // length.
        burst->duration = 3.0f;
        auto& sparks = engine.createObject("Sparks", &pickup).add<qb::ParticleEffect>();
        frames(1);
        enter(pickup, steered->gameObject());
        // Started by hand so that the child has particles to lose; the stop must clear effects
        // below the pickup as well as its own.
        sparks.play();
        // 29 frames are just short of 0.5 s and the next one reaches it, which pins the end to a
        // single frame.
        frames(29);
        EXPECT_TRUE(burst->isPlaying());
        EXPECT_TRUE(burst->hasLiveParticles());
        frames(1);
        EXPECT_FALSE(burst->isPlaying());
        EXPECT_FALSE(burst->isEmitting());
        EXPECT_FALSE(burst->hasLiveParticles());
        EXPECT_FALSE(sparks.hasLiveParticles());
        engine.destroy(pickup);
        frames(6 * 60);
    }
}

TEST_F(PickupTest, WalkingIntoAPickupTakesItOnceWalkingThroughAgainGivesNothing) {
    makeWorld();
    qb::GameObject& pickup = makePickup(Kind::Gold, {0, 0, 0});
    qb::GameObject& seeker = steered->gameObject();
    frames(2);
    EXPECT_EQ(wallet->Gold(), 0);
    // The contact comes from the physics step here, not from enter, so frames must run before the
    // wallet changes.
    seeker.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(wallet->Gold(), 1);
    EXPECT_FALSE(rendererOf(pickup).visible);
    // Leaving first makes the return a fresh entry. It gives nothing because taking the pickup
    // switched its collider off.
    seeker.transform().setPosition({10, 0, 10});
    frames(3);
    seeker.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(wallet->Gold(), 1);
}

}  // namespace
}  // namespace level_test
