#pragma once
// Scenes: named builders, loaded replacing all scenes or beside them.
//
// Recipe:
//     scenes.registerScene("Level1", [](Engine& e) { e.createObject("Ground"); ... });
//     scenes.load("GamePlay");                               // replaces all, next frame
//     scenes.load("Level1", LoadMode::Additive);             // beside, next frame
//     auto op = scenes.loadInBackground("Level1");           // beside, one or more frames later
//     op->allowActivation = false;  // progress stops at exactly 0.9 until set back
//
// Timing: a load requested in one frame happens in the scene phase of a later frame (a
// background one needs at least two frames). A replacing load first destroys every object that
// does not survive scene loads, then builds the new scene. The new objects are created and
// enabled when the whole scene is built, parents before children; then the scene-loaded
// notification goes to every listener, the new scene's own included; their starts follow in the
// start phase of the same frame. Two requests are two loads: both run, in request order.
// A replacing load drops the loads beside (additive or background) still waiting when it
// happens that were asked for before it, or by the scenes it replaces as they were built: they
// belong beside the scenes it replaces. So only what the new scene (or anyone after the
// request) asks for comes in beside it; a dropped background load reads isDropped.
// An unknown scene name is written to the platform log once and loads nothing.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Handle.h"

namespace qb {

class Engine;
class Component;

enum class LoadMode { Single, Additive };
const char* loadModeName(LoadMode m);

struct SceneLoad {
    std::string name;
    float progress = 0.0f;
    bool isDone = false;
    bool allowActivation = true;
    bool isDropped = false;   // a replacing load came first: this one never completes
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using Listener = std::function<void(const std::string& name, LoadMode mode)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(const std::string& name, Builder b);
    bool has(const std::string& name) const { return builders_.count(name) != 0; }

    void load(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadInBackground(const std::string& name);

    // Names of the loaded scenes in load order (survivors of scene loads are not a scene).
    std::vector<std::string> loadedNames() const;

    // Listeners belong to a component: they stop hearing when it is destroyed.
    int addLoadedListener(Component& owner, Listener l);
    void removeLoadedListener(int id);

    // The engine's scene phase.
    void process(long long frame);

private:
    friend class Engine;
    struct Request {
        std::string name;
        LoadMode mode;
        long long frame;
        std::shared_ptr<SceneLoad> background;  // null for an immediate load
        long long ask;                          // the order in which loads were asked for
        bool askedInBuild;                      // asked by a scene as it was built
    };
    struct ListenerEntry {
        int id;
        Handle<Component> owner;
        Listener fn;
    };
    void perform(const Request& request);
    void dropLoadsBeside(long long replacingAsk);

    Engine& engine_;
    std::unordered_map<std::string, Builder> builders_;
    std::vector<Request> requests_;
    std::vector<std::pair<int, std::string>> loaded_;  // scene id, name
    std::vector<ListenerEntry> listeners_;
    int nextListener_ = 1;
    long long frame_ = 0;
    long long nextAsk_ = 0;
    bool building_ = false;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace qb
