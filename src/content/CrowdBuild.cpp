/*
 * Builds a level's crowd in batches spread over frames, with a loading bar showing progress.
 * start() stores the agents and targets, onStart() launches the Building routine, and Building
 * creates and places the agents under this object. It then adds the container controller, hides
 * the loading screen and removes this behaviour.
 */
#include "content/CrowdBuild.h"

#include <string>

#include "characters/AgentContainerController.h"
#include "content/Prefabs.h"
#include "content/SeekerStarts.h"
#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

namespace {

constexpr const char* kLoadingScreenTag = "LoadingScreen";
constexpr const char* kLoadingBarTag = "LoadingBar";

// The loading screen (with its items) and bar shown or hidden, the bar filled to `fill`.
void showLoading(bool shown, float fill) {
    qb::Engine& e = qb::engine();
    if (qb::GameObject* screen = e.findWithTag(kLoadingScreenTag)) {
        if (auto* image = screen->get<qb::UIImage>()) image->setEnabled(shown);
        if (screen->childCount() > 0) screen->child(0)->setActive(shown);
    }
    if (qb::GameObject* bar = e.findWithTag(kLoadingBarTag))
        if (auto* image = bar->get<qb::UIImage>()) {
            image->setEnabled(shown);
            image->fillAmount = fill;
        }
}

}  // namespace

// Call it before onStart: with an empty list Building skips its loop and removes this behaviour in
// the same pass.
void CrowdBuild::start(std::vector<LevelAgent> agents, qb::GameObject& targets) {
    agents_ = std::move(agents);
    targets_ = &targets;
}

void CrowdBuild::onStart() { startRoutine(Building()); }

qb::Routine CrowdBuild::Building() {
    qb::Engine& e = gameObject().engine();
    std::size_t made = 0;
    while (made < agents_.size()) {
        // The fraction counts agents finished before this batch: 12 of 30 gives 0.4. The loop
        // condition rules out division by zero.
        showLoading(true, static_cast<float>(made) / static_cast<float>(agents_.size()));
        // `made` lives across frames, so agent numbers run on from batch to batch.
        for (std::size_t end = std::min(agents_.size(), made + kPerFrame); made < end; ++made) {
            qb::GameObject& agent = prefab::agent(e, gameObject(), static_cast<int>(made), agents_[made].speed);
            agent.name = "Agent " + std::to_string(made);
            placeAt(agent, agents_[made].place);
        }
        co_await qb::nextFrame();
    }
    // The whole crowd is there: the container joins the match now.
    if (qb::GameObject* targets = targets_.get()) gameObject().add<AgentContainerController>().Targets = targets;
    showLoading(false, 1.0f);
    agents_.clear();
    e.destroy(*this);
}
