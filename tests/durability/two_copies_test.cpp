// Two copies of the game on one preferences store: the first one writes it, the second one
// only reads it and says so, so no gold is spent twice and no pickup is lost whatever the
// moments at which the two act.
//
// Each trial starts from a store holding 20 gold: enough for skin 3 (15) or skin 4 (18), not
// both. Copy A boots, then copy B; then both buy at the same moment, A skin 3 and B skin 4, and
// B also tries a write of its own. The store they leave has at most one of the skins unlocked,
// paid for exactly, and nothing B wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "../support/ScratchFolder.h"
#include "KilledRun.h"
#include "economy/SkinController.h"
#include "platform/prefs/PrefsStore.h"

namespace durability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTrials = 4;

struct Folder {
    test_support::ScratchFolder scratch{"quorbel-two-copies"};
    const fs::path& path = scratch.path();
};

std::vector<std::string> logOf(const KilledRun& run) {
    if (run.lines().empty()) return {};
    return json::parse(run.lines().back()).at("log").get<std::vector<std::string>>();
}

TEST(TwoCopies, TheSecondCopyOnAStoreOnlyReadsItAndNoPurchaseIsPaidTwice) {
    std::signal(SIGPIPE, SIG_IGN);  // a copy that stopped early must fail the test, not end it
    Folder folder;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path store = folder.path / ("store" + std::to_string(trial)) / "prefs.sqlite";
        fs::create_directories(store.parent_path());
        { qb::PrefsStore(store).setInt("Gold", 20); }
        const auto deadline = Clock::now() + std::chrono::minutes(2);
        auto copy = [&](const char* name) {
            const fs::path home = folder.path / (std::string(name) + std::to_string(trial));
            fs::create_directories(home);
            return std::make_unique<KilledRun>(
                std::vector<std::string>{"--home", home.string(), "--prefs", store.string(), "-"}, true);
        };
        auto a = copy("a");
        a->send("boot\nframes 30\ndump\n");
        ASSERT_TRUE(a->readLines(1, deadline)) << "copy A did not boot";
        auto b = copy("b");
        b->send("boot\nframes 30\ndump\n");
        ASSERT_TRUE(b->readLines(1, deadline)) << "copy B did not boot";
        EXPECT_EQ(json::parse(b->lines().back()).at("prefs").value("Gold", -1), 20) << "B reads the saved progress";

        a->send("press SkinSelect 3\nframes 1\ndump\n");
        b->send("press SkinSelect 4\nset-int Probe 1\nframes 1\ndump\n");
        ASSERT_TRUE(a->readLines(2, deadline));
        ASSERT_TRUE(b->readLines(2, deadline));
        a->closeInput();
        b->closeInput();
        EXPECT_EQ(a->wait(), 0);
        EXPECT_EQ(b->wait(), 0);

        const std::vector<std::string> bLog = logOf(*b);
        const std::string inUse = "Preferences store " + store.string() +
                                  " is in use by another copy of the game; this copy reads its saved progress but keeps"
                                  " nothing this run";
        EXPECT_NE(std::find(bLog.begin(), bLog.end(), inUse), bLog.end()) << "B says, once, that it only reads";
        for (const std::string& line : logOf(*a)) EXPECT_EQ(line.find("Preferences store"), std::string::npos) << line;

        qb::PrefsStore left(store);
        const bool three = left.getInt(SkinController::LockKey(3), 1) == 0;
        const bool four = left.getInt(SkinController::LockKey(4), 1) == 0;
        EXPECT_FALSE(three && four) << "both skins for 20 gold";
        EXPECT_EQ(left.getInt("Gold", -1), 20 - (three ? 15 : 0) - (four ? 18 : 0));
        EXPECT_TRUE(three) << "the writing copy's purchase is kept";
        EXPECT_FALSE(left.hasKey("Probe")) << "the reading copy wrote to the store";
    }
}

}  // namespace
}  // namespace durability
