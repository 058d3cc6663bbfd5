#pragma once
// A big crowd comes to life over some frames, behind the loading bar: a level of thousands of
// agents would otherwise hold one frame for seconds with nothing moving on screen.
//
// Recipe (the level scene's builder, for a crowd above kBuiltAtOnce):
//     crowd.add<CrowdBuild>().start(level.agents, targets);
//
// Each frame it makes kPerFrame agents as the builder would, with the gameplay scene's loading
// screen and bar shown, the bar filled by the share made; with the last one it puts the crowd
// container (AgentContainerController) on the crowd, which the match set-up waits for, hides
// the loading screen and leaves. A crowd up to kBuiltAtOnce is made with its scene instead.
//
// Limits: the agents are numbered and named as the builder names them; without a loading
// screen in the scenes (a bare test scene) it builds all the same.
#include <vector>

#include "content/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class CrowdBuild : public qb::Component {
public:
    static constexpr std::size_t kBuiltAtOnce = 1000;
    static constexpr std::size_t kPerFrame = 500;

    void start(std::vector<LevelAgent> agents, qb::GameObject& targets);
    void onStart() override;

private:
    qb::Routine Building();

    std::vector<LevelAgent> agents_;
    qb::Handle<qb::GameObject> targets_;
};
