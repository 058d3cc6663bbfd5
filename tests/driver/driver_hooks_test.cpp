// What the game plugs into the driver, and the services the driver puts in the engine.
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "../support/SimRun.h"
#include "app/sim/Dump.h"
#include "app/sim/SimMain.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/core/Log.h"
#include "platform/services/WallClock.h"
#include "platform/ui/UI.h"

namespace qb::sim {
namespace {

using nlohmann::json;

struct HereRun {
    int status;
    std::vector<json> dumps;
    std::string err;
};

// The arguments are taken by value so that "-", which has the script read from standard input, can
// be put after the options.
HereRun runWith(DriverHooks& hooks, const std::string& script, std::vector<std::string> args = {}) {
    args.push_back("-");
    const test_support::SimRun r = test_support::runSimHere(args, hooks, script);
    return {r.status, r.dumps(), r.err};
}

// Hears the app's pause reports.
struct PauseRecorder : Component {
    // Has to be set before the first pause report, which writes through it unchecked; the scene
    // sets it as it adds the component.
    std::vector<std::string>* log = nullptr;
    void onApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

// A small game: a boot scene with one control, characters by name, a rewarded ad that must be
// loaded before it is shown.
struct TinyGame {
    DriverHooks hooks;
    DriverContext seen;
    // Calls from the hooks, the button and the pause reports share this list, so their order
    // across all three can be compared.
    std::vector<std::string> calls;
    bool adLoaded = false;

    // The hooks capture `this`, so the object has to stay where it is and outlive the run. A
    // copy's hooks would still write to the original.
    TinyGame() {
        hooks.setup = [this](Engine& e, const DriverContext& ctx) {
            seen = ctx;
            calls.push_back("setup");
            // Only registers the builder. The menu is made when boot loads the scene, so no
            // control exists before that.
            e.scenes().registerScene("Loading", [this](Engine& e) {
                GameObject& menu = e.createObject("Menu");
                menu.add<PauseRecorder>().log = &calls;
                Button& b = menu.add<Button>();
                b.control = "SkinSelect";
                // Leaves one trace in each of three services. "press SkinSelect 4" gives a
                // progression event with score 4, a URL ending in 4 and the log line "skin 4".
                b.intAction = [this, &e](int n) {
                    calls.push_back("SkinSelect " + std::to_string(n));
                    e.service<Analytics>().progressionEvent(Analytics::Status::Start, "Hide", n);
                    e.service<App>().openUrl("https://example.com/skin/" + std::to_string(n));
                    e.service<Log>().line("skin " + std::to_string(n));
                };
            });
        };
        hooks.boot = [this](Engine& e) {
            calls.push_back("boot");
            e.scenes().load("Loading");
        };
        hooks.place = [this](Engine&, const std::string& what, float x, float z) {
            // False tells the driver there is nothing by that name to move, which it turns into a
            // script error.
            if (what == "bigenemy") return false;
            calls.push_back("place " + what + " " + std::to_string(x) + " " + std::to_string(z));
            return true;
        };
        // An empty result means the event was accepted; any other text becomes the script error's
        // reason.
        hooks.rewardedAd = [this](Engine&, const std::string& event, const std::vector<std::string>& args) -> std::string {
            std::string call = "rewarded " + event;
            for (const auto& a : args) call += " " + a;
            // Recorded before the event can throw or be refused, so failed events are in the list
            // as well.
            calls.push_back(call);
            if (event == "loaded") adLoaded = true;
            if (event == "clicked") throw std::runtime_error("boom");
            if (event == "displayed" && !adLoaded) return "no ad is loaded";
            return {};
        };
        hooks.addDumpSection("game", [](Engine& e, DumpJson& state) {
            // Returning without touching `state` leaves the key out of the dump, which is not the
            // same as writing null.
            if (e.scenes().loadedNames().empty()) return;  // no game yet: absent
            state["game"] = {{"level", 1}};
        });
    }
};

TEST(DriverHooks, TheGamesHandlersRunAtTheirCommands) {
    TinyGame game;
    const HereRun r = runWith(game.hooks,
                          "dump\n"
                          "boot\n"
                          "press SkinSelect 4\n"
                          "frames 1\n"
                          "place agent:3 1.5 -2\n"
                          "ad rewarded loaded\n"
                          "ad rewarded revenue 0.02 AppLovin unit Default\n"
                          "app pause\n"
                          "app resume\n"
                          "dump\n",
                          {"--seed", "7", "--fps", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    // std::to_string writes six decimals, so 1.5 is recorded as 1.500000. The words of the revenue
    // event arrive as separate arguments and are joined again with spaces.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"setup", "boot", "SkinSelect 4", "place agent:3 1.500000 -2.000000",
                                                    "rewarded loaded", "rewarded revenue 0.02 AppLovin unit Default",
                                                    "pause", "resume"}));
    EXPECT_EQ(game.seen.seed, 7u);
    EXPECT_EQ(game.seen.fps, 50.0);
    EXPECT_EQ(game.seen.prefsFile, game.seen.home / "prefs.sqlite");
    EXPECT_EQ(game.seen.data, qb::shippedDataFolder()) << "the data shipped beside the program, by default";
    // Can be asked only now that the run has returned; the path itself was kept in the copied
    // context.
    EXPECT_FALSE(std::filesystem::exists(game.seen.home)) << "the temporary home is removed at the end";

    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_FALSE(r.dumps[0].contains("game"));
    const json& state = r.dumps[1];
    EXPECT_EQ(state["game"], json::parse(R"({"level":1})"));
    EXPECT_EQ(state["scenes"], json::parse(R"(["Loading"])"));
    EXPECT_EQ(state["analytics"], json::parse(R"([{"status":"start","name":"Hide","score":4}])"));
    EXPECT_EQ(state["log"], json::parse(R"(["skin 4"])"));
    EXPECT_EQ(state["openedUrls"], json::parse(R"(["https://example.com/skin/4"])"));
}

TEST(DriverHooks, WhatAHandlerRefusesIsAScriptErrorAtItsLine) {
    struct Row {
        std::string script;
        std::string err;
    };
    const std::vector<Row> rows{
        {"boot\nboot", "<stdin>:2: boot: the app has already started\n"},
        {"place bigenemy 0 0", "<stdin>:1: place bigenemy: there is no bigenemy to move\n"},
        {"\nad rewarded displayed", "<stdin>:2: ad rewarded displayed: no ad is loaded\n"},
        {"ad rewarded loaded\nad rewarded clicked\ndump", "<stdin>:2: ad rewarded clicked: stopped by an exception: boom\n"},
        {"ad appopen loaded", "<stdin>:1: ad appopen loaded: no app-open ad service is registered (this build has no ad services)\n"},
        {"boot\npress SkinPurchase 2\nframes 3", "<stdin>:2: press SkinPurchase 2: no control 'SkinPurchase' bound to 2 or taking a number exists (frame 1)\n"},
    };
    for (const Row& row : rows) {
        // A new game for each row, since adLoaded would otherwise carry over and let a later
        // "displayed" succeed.
        TinyGame game;
        const HereRun r = runWith(game.hooks, row.script + "\n");
        EXPECT_EQ(r.status, kExitScriptError);
        // The whole error output is compared, so a script that goes wrong reports one error and
        // nothing after it.
        EXPECT_EQ(r.err, row.err);
    }
}

TEST(DriverHooks, TheDriversServicesAreInTheEngineBeforeSetup) {
    DriverHooks hooks;
    json seen;
    hooks.setup = [&](Engine& e, const DriverContext& ctx) {
        // A failed ASSERT here leaves only the setup hook; the run goes on.
        ASSERT_NE(e.findService<PrefsStore>(), nullptr);
        EXPECT_EQ(e.findService<PrefsStore>()->file(), ctx.prefsFile);
        ASSERT_NE(e.findService<Analytics>(), nullptr);
        EXPECT_EQ(e.findService<Analytics>()->filePath(), ctx.home / Analytics::kFileName);
        EXPECT_NE(e.findService<Log>(), nullptr);
        EXPECT_NE(e.findService<App>(), nullptr);
        EXPECT_FALSE(e.findService<App>()->isOpeningForReal()) << "the driver never opens a browser";
        EXPECT_NE(e.findService<Pointer>(), nullptr);
        EXPECT_NE(e.findService<Screen>(), nullptr);
        EXPECT_NE(e.findService<WallClock>(), nullptr);
        Random expected(12345);
        // Compares the first number drawn, so it also fails if something draws from the engine's
        // generator before setup.
        EXPECT_EQ(e.random().next(), expected.next()) << "seeded with --seed";
        // The press queue is the first scene object, so its frame call comes first.
        ASSERT_FALSE(e.objects().empty());
        EXPECT_EQ(e.objects().front()->name, "UIEvents");
    };
    // Adds nothing to the dump; it uses the moment of each dump to look at the services. `seen`
    // begins as null and becomes an array at the first push_back, with one entry per dump.
    hooks.addDumpSection("probe", [&](Engine& e, DumpJson&) {
        const Pointer& p = e.service<Pointer>();
        const Screen& s = e.service<Screen>();
        const Rect safe = s.safeArea();
        seen.push_back({{"down", p.wentDown()}, {"held", p.held()}, {"up", p.wentUp()},
                        {"x", p.position().x}, {"y", p.position().y}, {"w", s.width()}, {"h", s.height()},
                        {"safe", {safe.x, safe.y, safe.width, safe.height}},
                        {"clock", formatIso(e.service<WallClock>().nowLocal())}});
    });
    const HereRun r = runWith(hooks,
                          "screen 800 600 10 20 700 500\n"
                          "pointer down 5 6\n"
                          "pointer move 7 8\n"
                          "dump\n"          // the pointer is seen by the next frame only
                          "frames 1\ndump\n"
                          "pointer up\nframes 1\ndump\n"
                          "screen 640 480\nclock advance 90.5\ndump\n",
                          {"--seed", "12345", "--clock", "2026-03-01T09:30:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0]["held"], false);
    EXPECT_EQ(seen[0]["clock"], "2026-03-01T09:30:00");
    // The press at 5 6 and the move to 7 8 came before the same frame, so that frame sees the
    // pointer go down already at 7 8.
    EXPECT_EQ(seen[1], json::parse(R"({"down":true,"held":true,"up":false,"x":7.0,"y":8.0,"w":800,"h":600,
                                       "safe":[10.0,20.0,700.0,500.0],"clock":"2026-03-01T09:30:00"})"));
    EXPECT_EQ(seen[2]["up"], true);
    EXPECT_EQ(seen[2]["held"], false);
    EXPECT_EQ(seen[3]["safe"], json::parse("[0.0,0.0,640.0,480.0]")) << "a screen without a safe area is all safe";
    // 90.5 seconds after 09:30:00 is past 09:31:30, and the fraction of a second is not written.
    EXPECT_EQ(seen[3]["clock"], "2026-03-01T09:31:30");
}

TEST(DriverHooks, FloatsInTheDumpReadBackAsTheSameFloat) {
    for (float f : {0.1f, 0.3f, 1.0f / 3.0f, 12345.678f, -0.0f, 1e-30f, 3.4e38f}) {
        const std::string text = dumpLine(DumpJson{{"v", floatForJson(f)}});
        const float back = json::parse(text)["v"].get<float>();
        EXPECT_EQ(back, f) << text;
        // The limit counts the braces and the key. Widened to double, 0.1f would print as
        // 0.10000000149011612 and make the line at least 25 characters long.
        EXPECT_LE(text.size(), 20u) << "written short: " << text;
    }
    DriverHooks hooks;
    hooks.setup = [](Engine& e, const DriverContext&) { e.setTimeScale(0.3f); };
    const HereRun r = runWith(hooks, "dump\n");
    // Compared as double on purpose: 0.3f widened is 0.30000001192092896, so equality with 0.3
    // shows the short form was written.
    EXPECT_EQ(r.dumps.at(0)["timeScale"].get<double>(), 0.3);
}

TEST(DriverHooks, ADumpSectionOfTheSameNameReplacesTheFirst) {
    DriverHooks hooks;
    hooks.addDumpSection("wallet", [](Engine&, DumpJson& s) { s["wallet"] = 1; });
    hooks.addDumpSection("ads", [](Engine&, DumpJson& s) { s["ads"] = 2; });
    hooks.addDumpSection("wallet", [](Engine&, DumpJson& s) { s["wallet"] = 3; });
    // The third call takes over the first one's place: there are still two sections and "wallet"
    // stays in front of "ads".
    ASSERT_EQ(hooks.dumpSections().size(), 2u);
    EXPECT_EQ(hooks.dumpSections()[0].first, "wallet");
    const HereRun r = runWith(hooks, "dump\n");
    EXPECT_EQ(r.dumps.at(0)["wallet"], 3);
    EXPECT_EQ(r.dumps.at(0)["ads"], 2);
}

}  // namespace
}  // namespace qb::sim
