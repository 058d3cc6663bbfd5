#pragma once
// The engine: owns every scene object, runs the frame, keeps game time.
//
// Recipe (a test, the driver or the desktop loop):
//     Engine engine;                          // becomes Engine::current()
//     installEngineSystems(engine);           // and any other service, before anything asks
//     engine.scenes().registerScene("Main", buildMain);
//     engine.scenes().load("Main");
//     for (...) engine.frame(1.0 / 60);       // one frame of real time
//
// One frame, in this order:
//   1. clock: frame time = real time clamped to 1/3 s, times the time scale
//   2. scene loads that are due (destroying what a replacing load replaces)
//   3. starts of components created or enabled since and not yet started
//   4. physics steps of 0.02 s while the accumulated game time allows (none at time scale 0):
//      each step the physics-step calls, then the systems' steps (contacts, one at a time);
//      the frame time reads 0.02 inside a step
//   5. systems sample their input (the pointer)
//   6. frame calls, in creation order
//   7. routines and delayed calls that are due, in the order they began waiting
//   8. systems advance by the frame's game time (tweens, navigation)
//   9. after-frame calls, then render, then end-of-frame routines; destroyed objects are freed
// At time scale 0 nothing of 4, 7's timed waits or 8 moves; frame calls still run with a frame
// time of 0.
//
// Steps 4, 5, 8 and 9 run the installed systems in the order of SystemOrder.h, whatever order
// they were installed in.
//
// Services and systems are held by type and installed at set-up, before anything asks for
// them: `engine.installService(std::make_unique<T>(...))`, or installEngineSystems() (in
// platform/window/EngineSetup.h) for the engine's own. `engine.service<T>()` gives the one T;
// asking for one that was never installed is a programmer error (QB_EXPECT). findService<T>()
// is for a service that may be absent. Every engine has a Log from the start.
#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scenes.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SystemOrder.h"

namespace qb {

// A part of the engine with frame hooks (physics, navigation, tweens, input, renderer).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Its place in the frame (SystemOrder.h): earlier entries run first within a hook.
    virtual SystemOrder systemOrder() const = 0;
    virtual void physicsStep() {}
    virtual void sampleInput() {}
    virtual void advance(double /*gameSeconds*/) {}
    virtual void render() {}
    // An object is about to be destroyed or a component removed (drop references to it).
    virtual void forget(Component& /*c*/) {}
    // Systems may be installed while another system runs (a tween started by a contact): each
    // hook runs over the systems installed when it began.
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // --- objects ---------------------------------------------------------------------------
    // A new object, the last child of `parent` (or a root of the scene being built, else of
    // the first loaded scene). Active by default.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its descendants at once: disable and destroy calls, routines
    // ended, handles absent. The memory is freed at the end of the frame.
    void destroy(GameObject& o);
    // Removes one component the same way.
    void destroy(Component& c);
    // Marks a root object (and all below it) to survive replacing scene loads.
    void keepAcrossLoads(GameObject& root);

    // Objects made inside a batch come to life together when the batch ends (creation calls
    // parents first), as a scene load does. Used to copy templates into a scene.
    void beginBatch();
    void endBatch();
    template <class F>
    GameObject& instantiate(F&& build) {
        beginBatch();
        GameObject& root = build(*this);
        endBatch();
        return root;
    }

    GameObject* findWithTag(const std::string& tag) const;               // active objects only
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->isDestroyed() || o->pending_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            // Asked for every frame over thousands of objects: no list per object.
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots(SceneId scene) const;

    // --- time ------------------------------------------------------------------------------
    void frame(double realSeconds) { advanceFrame(static_cast<Ticks>(std::llround(realSeconds * static_cast<double>(kTicksPerSecond)))); }
    void advanceFrame(Ticks real);
    // Seconds of game time of this frame; 0.02 inside a physics step.
    double deltaTime() const;
    double time() const { return ticksToSeconds(now_); }
    // The real duration of this frame (clamped, not scaled): for audio and UI that go on while
    // game time is frozen.
    double unscaledDeltaTime() const { return ticksToSeconds(realDelta_); }
    Ticks timeTicks() const { return now_; }
    long long frameCount() const { return frame_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = std::max(0.0f, s); }
    bool inPhysicsStep() const { return inPhysics_; }

    // The platform reports the app going to the background (true) or coming back (false):
    // every active, enabled, started component hears it, in creation order.
    void reportApplicationPause(bool paused);

    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Random& random() { return random_; }
    // The table behind the handles to this engine's objects and components.
    ObjectRegistry& registry() { return registry_; }

    // --- services and systems --------------------------------------------------------------
    // The installed T; a T that was never installed stops the program, saying so.
    template <class T>
    // The default arguments are the asker's place (the builtins every compiler we build with has).
    T& service(const char* askerFile = __builtin_FILE(), int askerLine = __builtin_LINE()) {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) missingService(typeid(T), askerFile, askerLine);
        return *static_cast<T*>(it->second.ptr);
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.ptr);
    }
    // Installs `s` as the T (a T installed before is replaced and destroyed).
    template <class T>
    T& installService(std::unique_ptr<T> s) {
        T& ref = *s;
        Holder h;
        h.ptr = s.get();
        h.system = nullptr;
        if constexpr (std::is_base_of_v<EngineSystem, T>) h.system = s.get();
        h.owned = std::shared_ptr<void>(s.release(), [](void* p) { delete static_cast<T*>(p); });
        replaceService(typeid(T), std::move(h));
        return ref;
    }
    // Installs a T made from this engine (or by default), unless a T is installed already.
    template <class T>
    T& installServiceOnce() {
        if (T* t = findService<T>()) return *t;
        if constexpr (std::is_constructible_v<T, Engine&>) {
            return installService(std::make_unique<T>(*this));
        } else {
            return installService(std::make_unique<T>());
        }
    }
    // The installed systems, in the order the frame runs them.
    const std::vector<EngineSystem*>& systems() const { return systems_; }
    Log& log() { return service<Log>(); }

    SceneId sceneBeingBuilt() const { return buildScene_; }
    static constexpr SceneId kSurvivorScene = 0;

private:
    ObjectRegistry registry_;   // first made, last gone: every object leaves it as it goes
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Holder {
        void* ptr = nullptr;
        EngineSystem* system = nullptr;
        std::shared_ptr<void> owned;
    };

    void addSystem(EngineSystem* s);
    void replaceService(std::type_index type, Holder h);
    [[noreturn]] static void missingService(const std::type_info& type, const char* askerFile, int askerLine);
    void runStarts();
    void sweep();
    void destroyTree(GameObject& o);
    void registerCreated(Component& c);
    SceneId defaultScene() const;
    // Scene building (SceneManager).
    SceneId beginSceneBuild();
    void endSceneBuild();
    void destroyAllButSurvivors();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;          // created components in creation order
    // Components that still take each per-frame hook, in creation order.
    std::vector<Component*> physicsCalls_, frameCalls_, afterFrameCalls_;
    template <class Call>
    void runHook(std::vector<Component*>& list, uint8_t skipBit, Call call);
    std::vector<GameObject*> batch_;        // objects made in the open batch
    int batchDepth_ = 0;
    SceneId buildScene_ = -1;
    SceneId nextScene_ = 1;
    bool needsSweep_ = false;
    uint64_t nextCreation_ = 1;

    long long frame_ = 0;
    Ticks now_ = 0;
    Ticks delta_ = 0;
    Ticks realDelta_ = 0;
    Ticks physicsAccum_ = 0;
    float timeScale_ = 1.0f;
    bool inPhysics_ = false;

    Scheduler scheduler_;
    SceneManager scenes_;
    Random random_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, Holder> services_;
    std::vector<std::type_index> serviceOrder_;
    Engine* previous_ = nullptr;
};

inline Engine& engine() { return Engine::current(); }

}  // namespace qb
