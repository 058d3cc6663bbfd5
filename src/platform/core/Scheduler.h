#pragma once
// The routine and delayed-call scheduler behind Component::startRoutine and invoke.
// Engine runs it; game code never touches it directly. See Routine.h for the timing rules.
#include <coroutine>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class Component;

struct RoutineState {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    bool running = false;
    bool cancelled = false;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Component& owner, Routine r);
    void stop(RoutineState* s);
    void stop(RoutineId id) { if (RoutineState* s = find(id)) stop(s); }
    void stopAll(Component& owner);
    void addWait(Routine::Handle h, const WaitAwaiter& w);
    void addInvoke(Component& owner, const std::string& name, double seconds);
    void cancelInvokes(Component& owner, const std::string* name);

    // Frame phases (called by Engine).
    void beginFrame(long long frame, Ticks now) { frame_ = frame; now_ = now; }
    void runDue();        // routines, wait-untils and delayed calls that are due
    void runEndOfFrame(); // end-of-frame waits

    size_t pendingWaits() const { return waits_.size() + endOfFrame_.size(); }
    size_t liveRoutines() const { return live_.size(); }

private:
    struct Wait {
        unsigned long long seq;
        WaitKind kind;
        RoutineId routine = 0;             // 0 for a delayed call
        Handle<Component> invokeOwner;
        std::string invokeName;
        Ticks due = 0;
        long long frame = 0;               // frame in which the wait began
        std::function<bool()> condition;
        bool dead = false;
    };
    void resume(RoutineState* s);
    void finish(RoutineState* s);
    RoutineState* find(RoutineId id) const;
    bool isTimeDue(const Wait& w) const;

    std::vector<Wait> waits_;
    std::vector<Wait> endOfFrame_;
    unsigned long long nextSeq_ = 1;
    RoutineId nextId_ = 1;
    long long frame_ = 0;
    Ticks now_ = 0;
    std::unordered_map<RoutineId, RoutineState*> live_;
};

}  // namespace qb
