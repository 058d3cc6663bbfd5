/*
 * Drives coroutine routines and delayed calls from the frame's phases. Starting a routine runs it
 * at once up to its first wait, which queues an entry holding the routine's id, not its state
 * pointer. A phase looks that id up in the live table and skips the entry if the routine has
 * ended, so stopping one need not search the queues. Ids only count up, so a stale entry cannot
 * match a newer routine.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Expect.h"

namespace qb {

Scheduler::~Scheduler() {
    // Routines still waiting are abandoned with the engine.
    for (auto& [id, s] : live_) {
        if (s->handle) s->handle.destroy();
        delete s;
    }
}

RoutineId Scheduler::start(Component& owner, Routine r) {
    auto* s = new RoutineState;
    s->id = nextId_++;
    s->handle = r.release();
    s->owner = &owner;
    s->handle.promise().state = s;
    owner.routines_.push_back(s);
    live_.emplace(s->id, s);
    // Copied first because a routine that never waits is finished, and its state deleted, inside
    // resume.
    const RoutineId id = s->id;
    resume(s);
    return id;
}

void Scheduler::resume(RoutineState* s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The final suspend keeps a returned coroutine's frame alive, so done() can be read here and
    // finish destroys the frame.
    if (s->handle.done() || s->cancelled) finish(s);
}

void Scheduler::finish(RoutineState* s) {
    if (s->owner) {
        auto& list = s->owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    }
    live_.erase(s->id);
    if (s->handle) s->handle.destroy();
    delete s;
}

void Scheduler::stop(RoutineState* s) {
    // A coroutine frame must not be destroyed while its own code is executing, so a routine that
    // stops itself is only marked.
    if (s->running) {
        s->cancelled = true;  // ends when it next waits or returns
        return;
    }
    finish(s);
}

void Scheduler::stopAll(Component& owner) {
    // Iterates a copy because finish erases from the owner's list.
    const std::vector<RoutineState*> list = owner.routines_;
    for (RoutineState* s : list) stop(s);
}

RoutineState* Scheduler::find(RoutineId id) const {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second;
}

void Scheduler::addWait(Routine::Handle h, const WaitAwaiter& a) {
    RoutineState* s = h.promise().state;
    QB_EXPECT(s != nullptr, "start a routine with Component::startRoutine before it waits");
    if (s->cancelled) return;  // stopped while running: it is finished once it returns here
    Wait w;
    w.seq = nextSeq_++;
    w.kind = a.kind;
    w.routine = s->id;
    w.frame = frame_;
    w.due = now_ + (a.kind == WaitKind::Seconds ? std::max<Ticks>(0, secondsToTicks(a.seconds)) : 0);
    w.condition = a.condition;
    if (a.kind == WaitKind::EndOfFrame)
        endOfFrame_.push_back(std::move(w));
    else
        waits_.push_back(std::move(w));
}

void Scheduler::addInvoke(Component& owner, const std::string& name, double seconds) {
    Wait w;
    w.seq = nextSeq_++;
    w.kind = WaitKind::Seconds;
    w.invokeOwner = &owner;
    w.invokeName = name;
    w.frame = frame_;
    w.due = now_ + std::max<Ticks>(0, secondsToTicks(seconds));
    waits_.push_back(std::move(w));
}

void Scheduler::cancelInvokes(Component& owner, const std::string* name) {
    // Marks instead of erasing, since runDue may be walking this list by index. A null name
    // matches all of the owner's delayed calls.
    for (Wait& w : waits_)
        if (!w.routine && w.invokeOwner.get() == &owner && (!name || w.invokeName == *name)) w.dead = true;
}

bool Scheduler::isTimeDue(const Wait& w) const {
    switch (w.kind) {
        // The frame test makes a zero wait begun in frame 7 resume in frame 8 at the earliest.
        case WaitKind::Seconds: return w.frame < frame_ && now_ >= w.due;
        case WaitKind::NextFrame: return w.frame < frame_;
        default: return false;
    }
}

void Scheduler::runDue() {
    const size_t n = waits_.size();  // waits that begin while this runs are for a later frame
    for (size_t i = 0; i < n; ++i) {
        if (waits_[i].dead) continue;
        if (waits_[i].routine && !find(waits_[i].routine)) {
            waits_[i].dead = true;
            continue;
        }
        bool due;
        if (waits_[i].kind == WaitKind::Until) {
            auto condition = waits_[i].condition;  // the call may add waits and move the list
            due = condition();
        } else {
            due = isTimeDue(waits_[i]);
        }
        if (!due) continue;
        // Moved out and marked dead before running, because the resumed code may append to the
        // list and reallocate it.
        Wait w = std::move(waits_[i]);
        waits_[i].dead = true;
        if (w.routine) {
            // Looked up again because the condition just called may have stopped this routine.
            if (RoutineState* s = find(w.routine)) resume(s);
        } else if (Component* c = w.invokeOwner.get()) {
            c->runOperation(w.invokeName);
        }
    }
    std::erase_if(waits_, [](const Wait& w) { return w.dead; });
}

void Scheduler::runEndOfFrame() {
    std::vector<Wait> now;
    now.swap(endOfFrame_);  // waits begun from here on are for the next frame's end
    for (Wait& w : now)
        if (RoutineState* s = find(w.routine)) resume(s);
}

}  // namespace qb
