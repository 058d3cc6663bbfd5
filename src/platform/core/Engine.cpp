#include "platform/core/Engine.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_set>

#include "platform/core/Expect.h"

namespace qb {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : scenes_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    // The log is there from the start: the scenes, navigation and the stores tell it what went wrong.
    installService(std::make_unique<Log>());
    setRunningLogFinder([]() -> Log* { return gCurrent ? gCurrent->findService<Log>() : nullptr; });
}

Engine::~Engine() {
    // Objects go first: their destroy calls may still use services. By index, as the replacing
    // load's sweep does: a disable or destroy call may create objects, which join the end of the
    // list (and are torn down in their turn).
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.isDestroyed() && !o.parent()) destroyTree(o);
    }
    objects_.clear();
    live_.clear();
    physicsCalls_.clear();
    frameCalls_.clear();
    afterFrameCalls_.clear();
    systems_.clear();
    // Last installed, first gone; each leaves the table before it goes, so a service's
    // destructor that looks for one already gone finds nothing instead of a dead one.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        auto found = services_.find(*it);
        if (found == services_.end()) continue;
        std::shared_ptr<void> owned = std::move(found->second.owned);
        services_.erase(found);
        owned.reset();
    }
    services_.clear();
    gCurrent = previous_;
}

Engine& Engine::current() {
    QB_EXPECT(gCurrent != nullptr, "make an Engine before the code that asks for Engine::current()");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::addSystem(EngineSystem* s) {
    // Stable: two systems of one entry keep installation order.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), s,
                                [](EngineSystem* a, EngineSystem* b) { return a->systemOrder() < b->systemOrder(); });
    systems_.insert(pos, s);
}

void Engine::replaceService(std::type_index type, Holder h) {
    auto it = services_.find(type);
    if (it != services_.end()) {
        // The one it replaces leaves the frame before it is destroyed.
        if (it->second.system) std::erase(systems_, it->second.system);
        std::erase(serviceOrder_, type);
        std::shared_ptr<void> old = std::move(it->second.owned);
        services_.erase(it);
        old.reset();
    }
    EngineSystem* system = h.system;
    services_[type] = std::move(h);
    if (system) addSystem(system);
    serviceOrder_.push_back(type);
}

void Engine::missingService(const std::type_info& type, const char* askerFile, int askerLine) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    expectationFailed(askerFile, askerLine, "the service is installed",
                      "no " + name + " is installed: install it at set-up (engine.installService, or installEngineSystems "
                      "for the engine's own systems) before anything asks for it");
}

SceneId Engine::defaultScene() const {
    if (buildScene_ >= 0) return buildScene_;
    const auto& loaded = scenes_.loaded_;
    return loaded.empty() ? -1 : loaded.front().first;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    const SceneId scene = parent ? parent->scene() : defaultScene();
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    if (batchDepth_ > 0 || (parent && parent->pending_)) {
        batch_.push_back(&o);
    } else {
        o.pending_ = false;
        o.refreshActive(parent ? parent->activeInHierarchy() : true);
    }
    return o;
}

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    QB_EXPECT(batchDepth_ > 0, "pair every endBatch with a beginBatch");
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> made;
    made.swap(batch_);
    for (GameObject* o : made) o->pending_ = false;
    // Bring the new trees to life top-down: each object whose parent is not new (or that has
    // none) starts the walk of its subtree. A set, not a search of the list: a level scene makes
    // a hundred thousand objects.
    const std::unordered_set<const GameObject*> isNew(made.begin(), made.end());
    for (GameObject* o : made) {
        if (o->isDestroyed()) continue;
        GameObject* p = o->parent();
        const bool parentIsNew = p && isNew.count(p) != 0;
        if (!parentIsNew) o->refreshActive(p ? p->activeInHierarchy() : true);
    }
}

SceneId Engine::beginSceneBuild() {
    buildScene_ = nextScene_++;
    beginBatch();
    return buildScene_;
}

void Engine::endSceneBuild() {
    buildScene_ = -1;
    endBatch();
}

void Engine::destroyTree(GameObject& o) {
    if (o.isDestroyed()) return;
    if (o.activeInHierarchy_) {
        o.activeSelf_ = false;
        o.refreshActive(false);  // disable calls, routines end
    }
    for (GameObject* c : std::vector<GameObject*>(o.children_)) destroyTree(*c);
    // By index: a destroy call may add a component to this very object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->isDestroyed()) continue;
        scheduler_.stopAll(*c);
        scheduler_.cancelInvokes(*c, nullptr);
        for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->forget(*c);
        if (c->created_) c->onDestroy();
        c->releaseSlot();
    }
    o.releaseSlot();
    needsSweep_ = true;
}

void Engine::destroy(GameObject& o) {
    if (o.isDestroyed()) return;
    GameObject* p = o.parent();
    destroyTree(o);
    if (p) std::erase(p->children_, &o);
    o.parent_ = nullptr;
}

void Engine::destroy(Component& c) {
    if (c.isDestroyed()) return;
    if (c.enableCalled_) c.runDisable();
    scheduler_.stopAll(c);
    scheduler_.cancelInvokes(c, nullptr);
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->forget(c);
    if (c.created_) c.onDestroy();
    c.releaseSlot();
    needsSweep_ = true;
}

void Engine::keepAcrossLoads(GameObject& root) {
    GameObject* top = &root;
    while (top->parent()) top = top->parent();  // as the engine does: the whole tree survives
    std::vector<GameObject*> stack{top};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = kSurvivorScene;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

void Engine::destroyAllButSurvivors() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.isDestroyed() && !o.parent() && o.scene() != kSurvivorScene) destroy(o);
    }
}

std::vector<GameObject*> Engine::roots(SceneId scene) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->isDestroyed() && !o->parent() && o->scene() == scene) out.push_back(o.get());
    return out;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

void Engine::registerCreated(Component& c) {
    c.creationOrder_ = nextCreation_++;
    live_.push_back(&c);
    physicsCalls_.push_back(&c);
    frameCalls_.push_back(&c);
    afterFrameCalls_.push_back(&c);
}

template <class Call>
void Engine::runHook(std::vector<Component*>& list, uint8_t skipBit, Call call) {
    bool compact = false;
    // By index: a call may create components, which join the end of the list.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->isDestroyed() || (c->skipHooks_ & skipBit)) {
            compact = true;
            continue;
        }
        if (c->started_ && c->isActiveAndEnabled()) call(c);
    }
    if (compact)
        std::erase_if(list, [skipBit](Component* c) { return c->isDestroyed() || (c->skipHooks_ & skipBit); });
}

double Engine::deltaTime() const {
    return inPhysics_ ? ticksToSeconds(kPhysicsStep) : ticksToSeconds(delta_);
}

void Engine::runStarts() {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->started_ || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->onStart();
    }
}

void Engine::advanceFrame(Ticks real) {
    // 1. clock
    ++frame_;
    const Ticks clamped = std::clamp<Ticks>(real, 0, kMaxFrame);
    realDelta_ = clamped;
    delta_ = timeScale_ == 1.0f ? clamped
                                : static_cast<Ticks>(std::llround(static_cast<double>(clamped) * timeScale_));
    now_ += delta_;
    scheduler_.beginFrame(frame_, now_);

    // 2. scene work
    scenes_.process(frame_);

    // 3. starts
    runStarts();

    // 4. physics steps
    physicsAccum_ += delta_;
    while (physicsAccum_ >= kPhysicsStep) {
        physicsAccum_ -= kPhysicsStep;
        inPhysics_ = true;
        runHook(physicsCalls_, Component::kSkipPhysics, [](Component* c) { c->onPhysicsStep(); });
        for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->physicsStep();
        inPhysics_ = false;
    }

    // 5. input
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->sampleInput();

    // 6. frame calls
    runHook(frameCalls_, Component::kSkipFrame, [](Component* c) { c->onFrame(); });

    // 7. routines and delayed calls
    scheduler_.runDue();

    // 8. tweens and navigation
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->advance(ticksToSeconds(delta_));

    // 9. after-frame calls, render, end of frame
    runHook(afterFrameCalls_, Component::kSkipAfterFrame, [](Component* c) { c->onAfterFrame(); });
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->render();
    scheduler_.runEndOfFrame();
    sweep();
}

void Engine::reportApplicationPause(bool paused) {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->started_ && !c->isDestroyed() && c->isActiveAndEnabled()) c->onApplicationPause(paused);
    }
}

void Engine::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    const auto dead = [](Component* c) { return c->isDestroyed(); };
    std::erase_if(live_, dead);
    std::erase_if(physicsCalls_, dead);
    std::erase_if(frameCalls_, dead);
    std::erase_if(afterFrameCalls_, dead);
    for (auto& o : objects_) {
        if (o->isDestroyed()) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->isDestroyed(); });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->isDestroyed(); });
}

}  // namespace qb
