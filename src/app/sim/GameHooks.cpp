#include "app/sim/GameHooks.h"

#include <iostream>
#include <string>

#include "app/sim/GameDump.h"
#include "characters/AgentContainerController.h"
#include "characters/BigEnemyController.h"
#include "content/Scenes.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"

namespace qb::sim {
namespace {

// The character a `place` command names, or nullptr when it is not there.
GameObject* findCharacter(const std::string& what) {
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
        const size_t i = std::stoul(what.substr(6));
        return crowd->gameObject().child(i);
    }
    return nullptr;
}

}  // namespace

void registerGameDriverHooks(DriverHooks& hooks) {
    hooks.setup = [](Engine& e, const DriverContext& ctx) {
        const LevelSet levels = registerGameScenes(e, ctx.data);
        if (!levels.error.empty()) std::cerr << "quorbel-sim: " << levels.error << "\n";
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
