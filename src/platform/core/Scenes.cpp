#include "platform/core/Scenes.h"


#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qb {

const char* loadModeName(LoadMode m) { return m == LoadMode::Single ? "Single" : "Additive"; }

void SceneManager::registerScene(const std::string& name, Builder b) { builders_[name] = std::move(b); }

void SceneManager::load(const std::string& name, LoadMode mode) {
    requests_.push_back({name, mode, frame_, nullptr, nextAsk_++, building_});
}

std::shared_ptr<SceneLoad> SceneManager::loadInBackground(const std::string& name) {
    auto op = std::make_shared<SceneLoad>();
    op->name = name;
    requests_.push_back({name, LoadMode::Additive, frame_, op, nextAsk_++, building_});
    return op;
}

std::vector<std::string> SceneManager::loadedNames() const {
    std::vector<std::string> out;
    for (const auto& [id, name] : loaded_) out.push_back(name);
    return out;
}

int SceneManager::addLoadedListener(Component& owner, Listener l) {
    const int id = nextListener_++;
    listeners_.push_back({id, &owner, std::move(l)});
    return id;
}

void SceneManager::removeLoadedListener(int id) {
    std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

void SceneManager::process(long long frame) {
    // Requests made during this phase (by the creation calls of a scene just built) wait
    // for a later frame, as do background loads that are still "reading".
    std::vector<Request> due;
    std::vector<Request> later;
    for (auto& r : requests_) {
        if (r.frame >= frame) {
            later.push_back(std::move(r));
        } else if (r.background && r.background->progress < 0.9f) {
            r.background->progress = 0.9f;
            later.push_back(std::move(r));
        } else if (r.background && !r.background->allowActivation) {
            later.push_back(std::move(r));
        } else {
            due.push_back(std::move(r));
        }
    }
    requests_ = std::move(later);
    frame_ = frame;
    for (auto& r : due) {
        perform(r);
        if (r.background) {
            r.background->progress = 1.0f;
            r.background->isDone = true;
        }
    }
}

void SceneManager::dropLoadsBeside(long long replacingAsk) {
    // What was asked for beside the scenes being replaced would come in beside the new one
    // instead: a second level next to the new gameplay scene's own.
    std::erase_if(requests_, [replacingAsk](const Request& r) {
        if (r.mode == LoadMode::Single) return false;
        if (r.ask > replacingAsk && !r.askedInBuild) return false;
        if (r.background) r.background->isDropped = true;
        return true;
    });
}

void SceneManager::perform(const Request& request) {
    const std::string& name = request.name;
    const LoadMode mode = request.mode;
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        // Reported once per name: a script or a player sees it in the log, not a flood.
        if (reportedMissing_.insert(name).second) {
            const std::string line = "Scene \"" + name + "\" is not in the build; nothing was loaded (register a builder under that name first)";
            engine_.log().line(line);
        }
        return;
    }
    if (mode == LoadMode::Single) {
        dropLoadsBeside(request.ask);
        engine_.destroyAllButSurvivors();
        loaded_.clear();
    }
    const SceneId id = engine_.beginSceneBuild();
    loaded_.emplace_back(id, name);
    // Loads asked for while the scene is built (its creation calls included) are its own.
    const bool outer = building_;
    building_ = true;
    it->second(engine_);
    engine_.endSceneBuild();
    building_ = outer;
    const std::vector<ListenerEntry> listeners = listeners_;  // a listener may add or remove others
    for (const auto& l : listeners)
        if (l.owner) l.fn(name, mode);
    std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.owner; });
}

}  // namespace qb
