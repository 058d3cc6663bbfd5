// The game's tunable numbers through the scripted driver: a data folder's own tunables.json is
// played (a quicker hider walks farther in the same drag), and a refused one is named once and
// the match plays exactly as with the shipped numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/glm.hpp>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(QB_TEST_DIR) / ".." / ".." / "data";

// A Hide match on level 1: the hider walks up the screen for two seconds.
const char* const kWalk = "boot\nframes 60\npress Hide\nwait 1\nkey down W\nframes 120\nkey up W\nframes 30\ndump\n";

// A data folder with the first shipped level and, when given, its own tunables.json.
void makeData(const TempDir& dir, const std::string& tunables) {
    fs::create_directories(dir.path() / "data" / "levels");
    fs::copy_file(kShipped / "levels" / "Level1.json", dir.path() / "data" / "levels" / "Level1.json");
    if (!tunables.empty()) std::ofstream(dir.path() / "data" / "tunables.json", std::ios::binary) << tunables;
}

std::string shippedWith(const std::string& from, const std::string& to) {
    std::ifstream in(kShipped / "tunables.json", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

nlohmann::json walk(const TempDir& dir, std::string* err = nullptr) {
    const auto r = runSimBinary({"--home", dir.sub("home"), "--data", dir.sub("data"), "-"}, kWalk);
    EXPECT_EQ(r.status, 0) << r.err;
    if (err) *err = r.err;
    return lastDump(r);
}

float walked(const nlohmann::json& d, const nlohmann::json& from) {
    const auto& p = d["characters"]["controlled"]["position"];
    const auto& q = from["characters"]["controlled"]["position"];
    return glm::length(glm::vec2(p[0].get<float>() - q[0].get<float>(), p[2].get<float>() - q[2].get<float>()));
}

TEST(DriverTunables, AFoldersOwnNumbersArePlayedAndARefusedFilePlaysAsShipped) {
    TempDir plain, quick, broken;
    makeData(plain, "");
    makeData(quick, shippedWith("\"hideSpeed\": 3.0", "\"hideSpeed\": 4.5"));
    makeData(broken, shippedWith("\"hideSpeed\": 3.0", "\"hideSpeed\": 0.0"));
    std::string plainErr, quickErr, brokenErr;
    const nlohmann::json was = walk(plain, &plainErr), fast = walk(quick, &quickErr), same = walk(broken, &brokenErr);
    EXPECT_EQ(plainErr, "");
    EXPECT_EQ(quickErr, "");

    // Where the hider stood when the match began: its level's start.
    const auto start = runSimBinary({"--home", plain.sub("home2"), "--data", plain.sub("data"), "-"},
                                    "boot\nframes 60\npress Hide\nwait 1\ndump\n");
    const nlohmann::json atStart = lastDump(start);
    EXPECT_EQ(fast["characters"]["controlled"]["speed"], 4.5);
    EXPECT_GT(walked(was, atStart), 1.0f) << "the shipped hider walks";
    EXPECT_NEAR(walked(fast, atStart) / walked(was, atStart), 1.5f, 0.1f) << "half as quick again, half as far again";

    const std::string named = (broken.path() / "data" / "tunables.json").string() + ", line ";
    EXPECT_NE(brokenErr.find(named), std::string::npos) << brokenErr;
    EXPECT_EQ(brokenErr.find(named), brokenErr.rfind(named)) << "once: " << brokenErr;
    EXPECT_NE(brokenErr.find("player.hideSpeed: must be from 0.1 to 50, not 0.0 (the built-in tunables.json is "
                             "played instead)"),
              std::string::npos)
        << brokenErr;
    for (const char* part : {"characters", "game", "timer", "objective", "camera", "wallet", "hud"})
        EXPECT_EQ(same[part], was[part]) << part << " plays as with the shipped numbers";
}

}  // namespace
}  // namespace qb::sim::test
