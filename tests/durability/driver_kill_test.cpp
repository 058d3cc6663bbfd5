// The game killed at random instants while it writes its store: every store it leaves opens
// without complaint, passes SQLite's integrity check, holds only values that were written and
// none older than the last one the game had acknowledged, and never a torn purchase.
//
// Each run starts from the same store (3,000 gold, nothing else) in a home of its own, boots the
// game (whose first run locks the paid skins), then makes ten steps: a counter write, a long
// text that spans pages and a skin purchase in the shop (skins 1 to 10 in turn), each step
// followed by a dump. A dump that
// was printed whole is the game's acknowledgement of everything before it. The run is killed at
// a random instant of its writing time (drawn from a fixed seed, so a failure replays).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include <unistd.h>

#include "KilledRun.h"
#include "content/DesignData.h"
#include "economy/SkinController.h"
#include "platform/prefs/PrefsStore.h"

namespace durability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStartGold = 3000;  // more than the ten skins cost together (2,050)
constexpr int kSteps = 10;        // a purchase at every step: all ten skins
constexpr int kParallel = 4;      // runs alive at once (they mostly wait for the disk)
constexpr unsigned kSeed = 20261224;
constexpr int kCalibrations = 3;  // runs left alone, to time the writing

int kills() {
    const char* asked = std::getenv("QB_DURABILITY_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 150;
}

// The long value that goes with counter k (empty for 0, before any step).
std::string blobFor(int k) {
    std::string s;
    while (k > 0 && s.size() < 6000) s += std::to_string(k) + ",";
    return s;
}

std::string script() {
    std::string s = "dump\nboot\nframes 30\ndump\n";
    for (int k = 1; k <= kSteps; ++k) {
        s += "set-int Counter " + std::to_string(k) + "\n";
        s += "set-string Blob " + blobFor(k) + "\n";
        s += "press SkinSelect " + std::to_string(k) + "\n";
        s += "frames 1\ndump\n";
    }
    return s;
}

int price(int skin) { return SkinCatalog()[static_cast<size_t>(skin)].price; }

// What a store (or an acknowledged dump's "prefs") says about the steps and the shop.
struct Progress {
    int counter = 0;
    int bought = 0;  // skins 1..bought are unlocked
    int gold = 0;
};

Progress acknowledged(const std::vector<std::string>& lines) {
    Progress p;
    p.gold = kStartGold;
    if (lines.empty()) return p;
    const json prefs = json::parse(lines.back()).at("prefs");
    p.counter = prefs.value("Counter", 0);
    p.gold = prefs.value("Gold", 0);
    while (p.bought < 10 && prefs.value(SkinController::LockKey(p.bought + 1), 1) == 0) ++p.bought;
    return p;
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

// Checks the store a run left; `ack` is what its last whole dump said.
void expectSound(const fs::path& home, const Progress& ack) {
    const fs::path file = home / "prefs.sqlite";
    EXPECT_EQ(integrity(file), "ok");
    std::vector<std::string> lines;
    qb::PrefsStore store(file, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_FALSE(fs::exists(file.string() + ".broken"));

    // Only values that were written, none older than acknowledged.
    const int counter = store.getInt("Counter", 0);
    EXPECT_TRUE(counter >= ack.counter && counter <= kSteps) << counter << " after " << ack.counter;
    const std::string blob = store.getString("Blob");
    EXPECT_TRUE(blob == blobFor(counter) || (counter > 0 && blob == blobFor(counter - 1)))
        << "Blob of " << blob.size() << " bytes with counter " << counter;

    // The first-run locks come whole with their version mark.
    int lockKeys = 0;
    for (int n = 1; n <= 10; ++n) lockKeys += store.hasKey(SkinController::LockKey(n)) ? 1 : 0;
    EXPECT_EQ(lockKeys, store.getInt("Version", 0) == 1 ? 10 : 0);

    // A purchase is never torn: gold paid exactly for the unlocked skins, the last one worn.
    int bought = 0, paid = 0;
    for (int n = 1; n <= 10; ++n) {
        const bool unlocked = store.hasKey(SkinController::LockKey(n)) && store.getInt(SkinController::LockKey(n), 1) == 0;
        if (!unlocked) continue;
        EXPECT_EQ(n, bought + 1) << "skins are bought in turn";
        bought = n;
        paid += price(n);
    }
    EXPECT_EQ(store.getInt("Gold", -1), kStartGold - paid) << bought << " skins bought";
    EXPECT_EQ(store.getInt("PlayerSkinNumber", 0), bought);
    EXPECT_GE(bought, ack.bought);
}

// The homes live on the disk, in the temporary folder: each commit waits for its flush there,
// which keeps the instants between two commits wide enough for random kills to find them.
class Homes {
public:
    Homes() {
        std::error_code ec;
        path_ = fs::temp_directory_path() / ("quorbel-durability-" + std::to_string(getpid()));
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~Homes() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

class DriverKill : public ::testing::Test {
protected:
    Homes folder;
    fs::path scriptFile = folder / "steps.txt";
    fs::path start = folder / "start";  // the store every run begins with

    void SetUp() override {
        std::ofstream(scriptFile) << script();
        fs::create_directories(start);
        std::ofstream(folder / "gold.txt") << "set-int Gold " << kStartGold << "\n";
        KilledRun make({"--home", start.string(), (folder / "gold.txt").string()});
        ASSERT_EQ(make.wait(), 0);
    }

    fs::path freshHome(int n) {
        const fs::path home = folder / ("run" + std::to_string(n));
        fs::create_directories(home);
        fs::copy_file(start / "prefs.sqlite", home / "prefs.sqlite");
        return home;
    }
};

// When each dump line of a run arrived.
struct LineTimes {
    std::vector<Clock::time_point> at;
    void note(const KilledRun& run) {
        while (at.size() < run.lines().size()) at.push_back(Clock::now());
    }
    double between(size_t from, size_t to) const { return std::chrono::duration<double>(at[to] - at[from]).count(); }
};

TEST_F(DriverKill, KilledAtRandomInstantsTheStoreKeepsEveryAcknowledgedWriteWhole) {
    // Runs left alone: how long each of their steps takes, and that each buys all ten skins. The
    // quickest of three is the measure: a commit no longer waits for the disk, so one run slowed
    // by a busy machine would stretch every step.
    LineTimes calibrated;
    size_t lastLine = 0;
    for (int n = 0; n < kCalibrations; ++n) {
        const fs::path whole = freshHome(-1 - n);
        const auto began = Clock::now();
        KilledRun calibration({"--home", whole.string(), scriptFile.string()});
        LineTimes times;
        while (calibration.read(Clock::now() + std::chrono::milliseconds(1))) times.note(calibration);
        times.note(calibration);
        ASSERT_EQ(calibration.wait(), 0);
        ASSERT_EQ(calibration.lines().size(), 2u + kSteps);
        const Progress end = acknowledged(calibration.lines());
        ASSERT_EQ(end.bought, 10);
        ASSERT_EQ(end.counter, kSteps);
        expectSound(whole, end);
        lastLine = calibration.lines().size() - 1;
        const double took = times.between(0, lastLine);
        if (n == 0 || took < calibrated.between(0, lastLine)) calibrated = times;
        std::cout << "[ durability ] one run: " << std::chrono::duration<double>(Clock::now() - began).count()
                  << " s, of which writing " << took << " s\n";
    }

    // Each run is killed inside one of its steps: after its dump number `afterLine` (the boot
    // or one of the ten steps), a random share of the way to the next one. The step's length is
    // the calibrated one scaled by the run's own pace so far, so a machine busy with other work
    // (slower or faster than at the calibration) still finds its kills inside the writing.
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<size_t> step(1, lastLine);
    std::uniform_real_distribution<double> share(0.0, 0.9);
    struct Live {
        std::unique_ptr<KilledRun> run;
        fs::path home;
        int number = 0;
        size_t afterLine = 1;
        double share = 0;
        LineTimes times;
        Clock::time_point killAt = Clock::time_point::max();
    };
    std::vector<Live> live;
    int started = 0, landed = 0, endedAlone = 0, duringPurchases = 0;
    const int total = kills();
    while ((started < total || !live.empty()) && !HasFailure()) {
        while (started < total && static_cast<int>(live.size()) < kParallel) {
            Live l;
            l.number = ++started;
            l.home = freshHome(l.number);
            l.afterLine = step(random);
            l.share = share(random);
            l.run = std::make_unique<KilledRun>(std::vector<std::string>{"--home", l.home.string(), scriptFile.string()});
            ASSERT_TRUE(l.run->started());
            live.push_back(std::move(l));
        }
        for (auto it = live.begin(); it != live.end();) {
            const bool open = it->run->read(Clock::now());
            it->times.note(*it->run);
            const size_t k = it->afterLine;
            if (it->killAt == Clock::time_point::max() && it->times.at.size() > k - 1) {
                const double pace = k >= 2 ? it->times.between(0, k - 1) / calibrated.between(0, k - 1) : 1.0;
                const double wait = it->share * calibrated.between(k - 1, k) * pace;
                it->killAt = it->times.at[k - 1] + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
            }
            if (open && Clock::now() < it->killAt) {
                ++it;
                continue;
            }
            if (it->run->kill()) ++landed;
            else ++endedAlone;
            SCOPED_TRACE("run " + std::to_string(it->number) + ", killed " + std::to_string(it->share) +
                         " of the way from its dump " + std::to_string(k) + " to the next (seed " +
                         std::to_string(kSeed) + ")");
            const Progress ack = acknowledged(it->run->lines());
            if (ack.bought > 0 && ack.bought < 10) ++duringPurchases;
            expectSound(it->home, ack);
            std::error_code ec;
            fs::remove_all(it->home, ec);
            it = live.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::cout << "[ durability ] " << landed << " kills landed (" << duringPurchases
              << " between purchases), " << endedAlone << " runs ended before their kill\n";
    EXPECT_GE(landed, total * 3 / 4) << "the kills must land while the game writes";
}

}  // namespace
}  // namespace durability
