// Every game-event operation: which source plays, and which vibration follows, under the two
// switches.
#include <functional>

#include "AudioFixture.h"

using namespace audio_test;

namespace {

// Runs a table of sound operations against a booted Sounds object and compares the sources left
// playing and the vibrations recorded. Each row pairs a call with the one source field it must
// start and the milliseconds it must vibrate. effects() builds the table and playing() reads the
// sources back through member pointers. Since the vibration record keeps its order, a test that
// runs the whole table can compare it with the table's non-zero lengths read from top to bottom.
struct Effect {
    const char* name;
    std::function<void(Sounds&)> run;
    const char* plays;   // the source field that must be playing afterwards
    int vibration;       // ms, 0 for none
};

std::vector<Effect> effects() {
    return {
        {"OnClickSound", [](Sounds& s) { s.OnClickSound(); }, "ClickSound", 20},
        {"OnSimplePanelPopUpSound", [](Sounds& s) { s.OnSimplePanelPopUpSound(); }, "PanelPopUpSound", 0},
        {"OnNotificationBarSound", [](Sounds& s) { s.OnNotificationBarSound(); }, "NotificationBarSound", 0},
        {"OnGiphSelectionSound", [](Sounds& s) { s.OnGiphSelectionSound(); }, "GiphSelectionSound", 50},
        {"OnTimeClockSound", [](Sounds& s) { s.OnTimeClockSound(true, 1.0f); }, "TimeClockSound", 0},
        {"OnWrongClickedSound", [](Sounds& s) { s.OnWrongClickedSound(); }, "WrongClickedSound", 50},
        {"OnRightClickedSound", [](Sounds& s) { s.OnRightClickedSound(); }, "RightClickedSound", 100},
        {"OnGameCompletionSound", [](Sounds& s) { s.OnGameCompletionSound(); }, "GameCompletionSound", 100},
        {"OnGameFailureSound", [](Sounds& s) { s.OnGameFailureSound(); }, "GameFailureSound", 100},
        {"OnSwipeSound", [](Sounds& s) { s.OnSwipeSound(); }, "SwipeSound", 0},
        {"OnCatchSound", [](Sounds& s) { s.OnCatchSound(); }, "CatchSound", 50},
        {"OnReleaseSound", [](Sounds& s) { s.OnReleaseSound(); }, "ReleaseSound", 50},
        {"OnCoinCollectionSound", [](Sounds& s) { s.OnCoinCollectionSound(); }, "CoinCollectionSound", 20},
        {"OnWalkThroughSound", [](Sounds& s) { s.OnWalkThroughSound(); }, "WalkThroughSound", 0},
        {"OnStepSound", [](Sounds& s) { s.OnStepSound(true); }, "StepSound", 0},
    };
}

// Every source that is playing, by field name.
std::set<std::string> playing(Sounds& s) {
    std::set<std::string> out;
    // A source field that is not set counts as not playing, so only the sources that exist are
    // asked.
    for (auto& [name, member] : sourceFields())
        if (auto* src = (s.*member).get(); src && src->isPlaying()) out.insert(name);
    return out;
}

TEST_F(AudioTest, EachOperationPlaysItsSourceAndVibratesItsLengthUnderBothSwitches) {
    boot();
    struct Setting {
        bool muted, silent;
    };
    for (Setting set : {Setting{false, false}, Setting{true, false}, Setting{false, true}, Setting{true, true}}) {
        sounds().isMuted(set.muted);
        Vibrations::Instance->isSilent(set.silent);
        for (const Effect& fx : effects()) {
            // The clock row sets its source's own volume, so the volumes are brought back to the
            // mute setting before each row.
            sounds().UpdateSoundValues();
            // Sources from the previous row would otherwise still be in the set that playing()
            // returns. There is no null check, so this loop needs every source to be present.
            for (auto& [name, member] : sourceFields()) (sounds().*member)->halt();
            // The record grows over all rows and settings; its length here marks where this row's
            // entries begin.
            const size_t before = vibrations().size();
            fx.run(sounds());
            const std::string where = std::string(fx.name) + (set.muted ? " muted" : "") + (set.silent ? " silent" : "");
            // The whole set is compared, so a second source started by the same call fails too.
            // Muting does not change the expectation: a muted source still plays.
            EXPECT_EQ(playing(sounds()), std::set<std::string>{fx.plays}) << where;
            std::vector<int> expected;
            // OnCatchSound expects {50}, or an empty list when silent; OnSwipeSound has length 0
            // and expects an empty list in both cases.
            if (fx.vibration && !set.silent) expected.push_back(fx.vibration);
            EXPECT_EQ(std::vector<int>(vibrations().begin() + static_cast<long>(before), vibrations().end()), expected)
                << where;
        }
    }
}

TEST_F(AudioTest, TheResultSoundsHaltTheGameplayMusicFirst) {
    boot();
    for (const char* op : {"completion", "failure"}) {
        // Started again for each operation, as the first one has already halted it and the second
        // check would pass without doing anything.
        source("GameplayTitleTrack").play();
        if (std::string(op) == "completion") sounds().OnGameCompletionSound();
        else sounds().OnGameFailureSound();
        EXPECT_FALSE(source("GameplayTitleTrack").isPlaying()) << op;
    }
}

TEST_F(AudioTest, AbsentSourcesAreSkippedAndTheVibrationStillComes) {
    // The names go in before boot(), so that the operations below meet unset source fields.
    for (auto& [name, member] : sourceFields()) leftOut.insert(name);
    boot();
    for (const Effect& fx : effects()) fx.run(sounds());
    sounds().OnStepSound(false);
    sounds().OnTimeClockSound(false, 0.0f);
    sounds().UpdateSoundValues();
    // These are the nine non-zero lengths in table order, from click 20 to coin 20. The step,
    // clock and volume calls after the loop add nothing.
    EXPECT_EQ(vibrations(), (std::vector<int>{20, 50, 50, 100, 100, 100, 50, 50, 20}));
}

TEST_F(AudioTest, WithoutVibrationsEffectsOnlySound) {
    withVibrations = false;
    boot();
    ASSERT_FALSE(Vibrations::Instance);
    for (const Effect& fx : effects()) fx.run(sounds());
    EXPECT_TRUE(vibrations().empty());
    EXPECT_TRUE(source("CatchSound").isPlaying());
}

TEST_F(AudioTest, VibrationsSurviveSceneLoads) {
    boot();
    engine.scenes().load("GamePlay");
    frames(1);
    ASSERT_TRUE(Vibrations::Instance);
    Vibrations::Instance->OnLowVib();
    Vibrations::Instance->OnMediumVib();
    Vibrations::Instance->OnHighVib();
    EXPECT_EQ(vibrations(), (std::vector<int>{20, 50, 100}));
}

TEST(Haptics, RecordsEveryVibrationWithoutADevice) {
    qb::Haptics haptics;
    haptics.vibrate(20);
    // A request for 0 ms is recorded as well, so an empty list in the table test means that no
    // vibration was requested at all.
    haptics.vibrate(0);
    haptics.vibrate(100);
    EXPECT_EQ(haptics.vibrations(), (std::vector<int>{20, 0, 100}));
    EXPECT_FALSE(haptics.isDeviceEnabled());
}

}  // namespace
