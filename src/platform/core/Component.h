#pragma once
// Components and the behaviour lifecycle.
//
// Every component lives on one scene object and receives, in this order of its life:
//   onCreate    once, when its object is first active in the hierarchy of a loaded scene
//               (parents' components before children's; all of an object's components are
//               created before any of them is enabled)
//   onEnable    when it becomes enabled on an active object (at once, inside the call that
//               enables or activates it), and right after onCreate when it is enabled
//   onStart     once, in the frame's start phase, before its first physics step or frame call
//   onPhysicsStep  every physics step (the frame time reads the step's 0.02 s)
//   onTriggerEnter / onTriggerStay / onTriggerExit   contacts of a trigger volume on its object
//   onFrame     every frame, in creation order
//   onAfterFrame   every frame, after all frame calls, routines, tweens and navigation
//   onDisable   when it is disabled or its object deactivated, at once; also before onDestroy
//   onDestroy   once, when its object is destroyed (only if it was created)
// A disabled component, or one on an inactive object, gets no per-frame calls and no contacts.
// The frame itself is described in Engine.h.
//
// Routines started on a component belong to it (see Routine.h): stopAllRoutines() ends them
// all; destroying or deactivating the object ends them; disabling the component does not.
// Delayed calls (`invoke`) run an operation bound by name, after N seconds of game time, in
// the routine phase of a later frame; they die with the object.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, created, and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }
    bool isCreated() const { return created_; }

    // Starts a routine: runs it at once up to its first wait.
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    size_t runningRoutines() const { return routines_.size(); }

    // Runs the operation bound as `name` after `seconds` of game time.
    void invoke(const std::string& name, double seconds);
    void cancelInvoke(const std::string& name);

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // The three per-frame hooks: a component that does not override one is dropped from that
    // hook's list the first time it is called (so never call these base versions yourself).
    virtual void onPhysicsStep() { skipHooks_ |= kSkipPhysics; }
    virtual void onFrame() { skipHooks_ |= kSkipFrame; }
    virtual void onAfterFrame() { skipHooks_ |= kSkipAfterFrame; }
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onDestroy() {}
    // The app went to the background (true) or came back (false); active, enabled components.
    virtual void onApplicationPause(bool /*paused*/) {}

protected:
    // Names an operation so that `invoke` can call it later.
    void bindOperation(const std::string& name, std::function<void()> op);

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    friend struct RoutineState;

    void runCreate();
    void runEnable();
    void runDisable();
    void runOperation(const std::string& name);

    static constexpr uint8_t kSkipPhysics = 1, kSkipFrame = 2, kSkipAfterFrame = 4;

    GameObject* owner_ = nullptr;
    uint8_t skipHooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // onEnable delivered and not yet matched by onDisable
    uint64_t creationOrder_ = 0;
    std::vector<RoutineState*> routines_;
    std::unordered_map<std::string, std::function<void()>> operations_;
};

// Game behaviours derive from this; the name says what they are.

}  // namespace qb
