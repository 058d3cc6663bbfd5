#pragma once
// The engine of a test fixture and the frames it runs: fixed frames of 1/60 s, as the game
// loop plays them at 60 frames a second.
//
// Recipe:
//     class MatchTest : public ::testing::Test, public test_support::EngineFixture { ... };
//     frames(30);          // half a second
//     frames(4, 1.0 / 30); // four frames at 30 frames a second
//     seconds(2.5);        // 150 frames
//
// The engine plays with the shipped tunable numbers (data/tunables.json), as the game does.
//
// Limits: the engine is made before the fixture's own members and goes after them.
#include "content/DesignData.h"
#include "platform/core/Engine.h"

namespace test_support {

class EngineFixture {
public:
    qb::Engine engine;

    EngineFixture() { useTunables(engine, builtInDesignData().tunables); }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // As many 1/60 s frames as come nearest to `s` seconds.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace test_support
