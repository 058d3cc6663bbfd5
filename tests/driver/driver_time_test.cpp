// Frames and time: wait and frames run whole frames of exactly 1/fps s.
#include <gtest/gtest.h>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

// One frame rate and script with the state its final dump must show.
struct TimeRow {
    // Text, because it goes straight onto the command line after --fps.
    std::string fps;
    std::string script;
    long long frame;
    // Game time in seconds, which differs from frame / fps once a frame is longer than the cap, as
    // in the 2 fps row.
    double time;
};

TEST(DriverTime, WaitAndFramesAdvanceFrameAndTimeExactly) {
    const std::vector<TimeRow> rows{
        {"60", "wait 1", 60, 1.0},
        {"30", "wait 1", 30, 1.0},
        {"60", "wait 0", 0, 0.0},
        {"60", "frames 90", 90, 1.5},
        {"60", "wait 0.5\nwait 0.5\nframes 60", 120, 2.0},
        {"30", "wait 0.05", 2, 2.0 / 30},     // 1.5 frames round up (llround)
        {"30", "wait 0.049", 1, 1.0 / 30},    // 1.47 frames round down
        {"24", "wait 2.5", 60, 2.5},
        {"144", "wait 10", 1440, 10.0},
        {"2", "frames 3", 3, 1.0},             // frames of 0.5 s count as the engine's 1/3 s cap
    };
    for (const TimeRow& row : rows) {
        SCOPED_TRACE("fps " + row.fps + ": " + row.script);
        // Every row gets a new process, so frame and time start from 0.
        const auto state = lastDump(runSimBinary({"--fps", row.fps, "-"}, row.script + "\ndump\n"));
        EXPECT_EQ(state["frame"], row.frame);
        // Compared with == and no tolerance. Adding 1/60 over and over can drift by rounding, so
        // 60 frames must still come out as 1.0 and not merely close to it.
        EXPECT_EQ(state["time"].get<double>(), row.time) << "game time must be exact";
        EXPECT_EQ(state["timeScale"], 1.0);
        // No script here boots a game, so time runs without a scene.
        EXPECT_EQ(state["scenes"], nlohmann::json::array());
    }
}

TEST(DriverTime, DumpsCarryTheDriversFieldsAndNoGameOnes) {
    const auto state = lastDump(runSimBinary({"-"}, "dump\n"));
    for (const char* field : {"frame", "time", "timeScale", "scenes", "prefs", "analytics", "log", "openedUrls"})
        EXPECT_TRUE(state.contains(field)) << field;
    for (const char* field : {"game", "hud", "wallet", "characters", "ads", "camera"})
        EXPECT_FALSE(state.contains(field)) << field << " belongs to parts that are not there";
    // Eight is the length of the first list. Any further field fails here even if the second list
    // does not name it, so a new driver field means changing both the list and this number.
    EXPECT_EQ(state.size(), 8u);
}

}  // namespace
}  // namespace qb::sim::test
