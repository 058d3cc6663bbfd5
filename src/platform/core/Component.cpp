/*
 * Turns changes of a component's state into lifecycle calls and passes its routines and delayed
 * calls to the scheduler. The run helpers record the new state before they call the hook, so a
 * hook that switches the component again already sees it. Routines and delayed calls reach the
 * scheduler through the owner's engine, while a wait reaches it through Engine::current().
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace qb {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !isDestroyed() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || isDestroyed()) return;
    enabled_ = on;
    // Before creation or on an inactive object just the flag changes; past this point
    // enableCalled_ keeps the hooks paired, so switching off a component whose onEnable has not
    // run calls no onDisable.
    if (!created_ || !owner_->activeInHierarchy()) return;
    if (on && !enableCalled_)
        runEnable();
    else if (!on && enableCalled_)
        runDisable();
}

void Component::runCreate() {
    created_ = true;
    // Registered before onCreate, so components created inside that call get later places in the
    // frame's lists.
    owner_->engine().registerCreated(*this);
    onCreate();
}

void Component::runEnable() {
    enableCalled_ = true;
    onEnable();
}

void Component::runDisable() {
    enableCalled_ = false;
    onDisable();
}

RoutineId Component::startRoutine(Routine r) {
    // A routine cannot run on an inactive object: it would never be resumed.
    if (isDestroyed() || !owner_->activeInHierarchy()) return 0;
    return owner_->engine().scheduler().start(*this, std::move(r));
}

void Component::stopRoutine(RoutineId id) { owner_->engine().scheduler().stop(id); }

void Component::stopAllRoutines() { owner_->engine().scheduler().stopAll(*this); }

void Component::bindOperation(const std::string& name, std::function<void()> op) {
    operations_[name] = std::move(op);
}

void Component::invoke(const std::string& name, double seconds) {
    if (isDestroyed()) return;
    if (!operations_.count(name)) {
        // Once per name and object: an invoke in a frame call would otherwise flood the log.
        owner_->engine().log().lineOnce("invoke: no operation named \"" + name + "\" on \"" + owner_->name +
                                        "\"; bind it with bindOperation before invoking it");
        return;
    }
    owner_->engine().scheduler().addInvoke(*this, name, seconds);
}

void Component::cancelInvoke(const std::string& name) { owner_->engine().scheduler().cancelInvokes(*this, &name); }

void Component::runOperation(const std::string& name) {
    // Looked up at the time of the call, so a name bound again since invoke runs the newer
    // operation.
    auto it = operations_.find(name);
    if (it != operations_.end()) it->second();
}

void WaitAwaiter::await_suspend(Routine::Handle h) { Engine::current().scheduler().addWait(h, *this); }

}  // namespace qb
