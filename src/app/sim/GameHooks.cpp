#include "app/sim/GameHooks.h"

#include <iostream>
#include <string>

#include "app/replay/DesktopGame.h"
#include "app/sim/GameDump.h"
#include "characters/AgentContainerController.h"
#include "characters/BigEnemyController.h"
#include "content/Scenes.h"
#include "match/GameController.h"
#include "services/AppOpenAdManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"

namespace qb::sim {
namespace {

// The character a `place` command names, or nullptr when it is not there.
GameObject* findCharacter(const std::string& what) {
    // May be null, so the three names that go through it test it before reading a member.
    GameController* gc = GameController::Instance.get();
    if (what == "player") return gc ? gc->_Player.get() : nullptr;
    if (what == "controlled") return gc ? gc->_ControllableAgent.get() : nullptr;
    if (what == "autoplayer") return gc ? gc->_AutoPlayer.get() : nullptr;
    if (what == "bigenemy") {
        BigEnemyController* big = BigEnemyController::Instance.get();
        return big ? &big->gameObject() : nullptr;
    }
    if (what.rfind("agent:", 0) == 0) {
        AgentContainerController* crowd = AgentContainerController::Instance.get();
        if (!crowd) return nullptr;
        // For "agent:12" the text after the six characters of the prefix gives child 12.
        // std::stoul throws on text that is no number; the `place` reader in Script.cpp lets
        // through only a whole number here.
        const size_t i = std::stoul(what.substr(6));
        return crowd->gameObject().child(i);
    }
    return nullptr;
}

}  // namespace

void registerGameDriverHooks(DriverHooks& hooks) {
    hooks.setup = [](Engine& e, const DriverContext& ctx) {
        // Each driver run is an app start, also when runs share one process (tests).
        AppOpenAdManager::StartNewRun();
        installDesktopControls(e);   // key down / key up reach the buttons as the window's keys do
        // In the driver the ad network says only what the script makes it say.
        installSimulatedRewardedAds(e, SimulatedRewardedAds::Mode::Scripted, ctx.seed);
        installSimulatedAppOpenAds(e, SimulatedAppOpenAds::Mode::Scripted, ctx.seed);
        e.installService(std::make_unique<Haptics>());   // records every vibration for the dump
        Log* log = &e.service<Log>();
        e.installService(std::make_unique<Attribution>(ctx.home, [log](const std::string& line) { log->line(line); }));
        e.installService(
            std::make_unique<LocalNotifications>(ctx.home, [log](const std::string& line) { log->line(line); }));
        // What the data folder's files lack is told on standard error as well as in the log.
        const std::size_t before = log->lines().size();
        registerGameScenes(e, ctx.data);
        for (std::size_t i = before; i < log->lines().size(); ++i) std::cerr << "quorbel-sim: " << log->lines()[i] << "\n";
    };
    hooks.rewardedAd = [](Engine& e, const std::string& event, const std::vector<std::string>& args) -> std::string {
        auto* ads = findSimulatedRewardedAds(e);
        return ads ? ads->report(event, args) : "there is no rewarded-ad service";
    };
    hooks.appOpenAd = [](Engine& e, const std::string& event, const std::vector<std::string>& args) -> std::string {
        auto* ads = findSimulatedAppOpenAds(e);
        return ads ? ads->report(event, args) : "there is no app-open ad service";
    };
    hooks.boot = [](Engine& e) { e.scenes().load(kLoadingScene); };
    hooks.place = [](Engine&, const std::string& what, float x, float z) {
        GameObject* o = findCharacter(what);
        if (!o) return false;
        o->transform().setPosition({x, o->transform().position().y, z});
        return true;
    };
    addGameDumpSections(hooks);
}

}  // namespace qb::sim
