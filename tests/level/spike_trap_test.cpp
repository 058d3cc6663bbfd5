// The spike trap: the endless tilt cycle with the spikes' contact off only while tilted away,
// and a wheel's contact bursting the wheel and failing the match a second later.
#include <vector>

#include "LevelFixture.h"
#include "content/LevelObjectPrefabs.h"
#include "level/TyreBurstController.h"
#include "level/WheelsDetector.h"

namespace level_test {
namespace {

class SpikeTest : public LevelTest {
protected:
    TyreBurstController& makeTrap() {
        return *levelprefab::spikeTrap(engine, nullptr, {0, 0, 0}, {3, 2}).get<TyreBurstController>();
    }
    // The board's tilt in degrees, -180..180.
    static float tilt(const TyreBurstController& t) {
        float z = t.Spikes->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(SpikeTest, TheCycleRisesHoldsFiveSecondsHarmlessFallsAndRestsTwoSecondsDangerous) {
    TyreBurstController& trap = makeTrap();
    struct Sample {
        float tilt;
        bool on;
    };
    std::vector<Sample> s;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        s.push_back({tilt(trap), trap.SpikeCollider->enabled()});
    }
    std::vector<int> offs, ons;   // frames where the contact went off / on again
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1].on && !s[i].on) offs.push_back(static_cast<int>(i));
        if (!s[i - 1].on && s[i].on) ons.push_back(static_cast<int>(i));
    }
    ASSERT_GE(offs.size(), 2u);
    ASSERT_GE(ons.size(), 2u);
    // Rising takes about a second, at 30 degrees per second, with the spikes live.
    EXPECT_NEAR(offs[0], 60, 2);
    EXPECT_NEAR(s[29].tilt, 15.0f, 1.0f);
    for (int i = 0; i < offs[0]; ++i) EXPECT_TRUE(s[i].on) << i;
    // Held at 30 for 5 s, harmless.
    EXPECT_NEAR(ons[0] - offs[0], 300, 1);
    for (int i = offs[0]; i < ons[0]; ++i) EXPECT_FLOAT_EQ(s[i].tilt, 30.0f) << i;
    // Falling about a second and resting 2 s flat, live; a whole cycle about 9 s.
    EXPECT_NEAR(s[ons[0] + 30].tilt, 15.0f, 1.0f);
    EXPECT_NEAR(s[ons[0] + 90].tilt, 0.0f, 0.5f);
    EXPECT_NEAR(offs[1] - offs[0], 9 * 60, 3);
    for (int i = ons[0]; i < offs[1]; ++i) EXPECT_TRUE(s[i].on) << i;
    for (const Sample& x : s) {
        EXPECT_LE(x.tilt, 30.0f + 1e-3f);
        EXPECT_GE(x.tilt, -0.5f);
    }
}

TEST_F(SpikeTest, AWheelBurstsShrinksItsRadiusSwitchesItOffAndTheMatchIsLostOneSecondLater) {
    struct Row {
        const char* name;
        bool bursts;
    };
    const Row rows[] = {{"FL", true}, {"FR", true}, {"BL", true}, {"BR", true}, {"Wheel", false}, {"fl", false}, {"Player", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameController& gc = makeMatch(Function::Seek);
        qb::GameObject& vehicle = engine.createObject("Vehicle");
        vehicle.transform().setPosition({50, 0, 0});   // away from the trap: contacts come by hand
        for (const char* n : {"FL", "FR", "BL", "BR", "Wheel", "fl", "Player"}) {
            auto& wheel = engine.createObject(n, &vehicle).add<qb::Collider>();
            wheel.kind = qb::ShapeKind::Sphere;
            wheel.radius = 0.45f;
        }
        levelprefab::wheelsDetector(engine, nullptr, vehicle);
        TyreBurstController& trap = makeTrap();
        frames(1);
        qb::GameObject& entering = *vehicle.findChild(row.name);
        trap.onTriggerEnter(entering);
        EXPECT_EQ(entering.get<qb::Collider>()->enabled(), !row.bursts);
        EXPECT_FLOAT_EQ(entering.get<qb::Collider>()->radius, row.bursts ? 0.3f : 0.45f);
        EXPECT_EQ(WheelsDetector::Instance->Wheel(row.name) != nullptr, row.bursts);
        frames(55);
        EXPECT_EQ(gc.GameMode, Mode::Play);
        frames(10);
        EXPECT_EQ(gc.GameMode, row.bursts ? Mode::Pause : Mode::Play);
        engine.destroy(gc.gameObject());
        engine.destroy(vehicle);
        engine.destroy(trap.gameObject());
        engine.destroy(WheelsDetector::Instance->gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace level_test
