#pragma once
// Timed routines: C++20 coroutines that read top to bottom, owned by a component.
//
// Recipe:
//     Routine Blink::Pulse(int times) {
//         for (int i = 0; i < times; ++i) {
//             mesh->visible = true;
//             co_await waitSeconds(0.5);
//             if (!mesh) co_return;          // test handles again after every wait
//             mesh->visible = false;
//             co_await waitSeconds(0.5);
//         }
//     }
//     startRoutine(Pulse(3));   // runs at once, inside this call, up to the first wait
//
// Waits (all in game time, resumed by the frame's routine phase unless noted):
//   waitSeconds(N)  resumes in the first frame whose game time has reached the start of the
//                   wait plus N; N <= 0 resumes in the next frame.
//   nextFrame()     resumes in the next frame (also while the time scale is 0).
//   waitUntil(f)    tests f once per frame, first in the routine phase that follows the wait's
//                   start (the same frame when it began earlier in the frame), also while the
//                   time scale is 0.
//   endOfFrame()    resumes at the end of the frame, after rendering: of this frame when the
//                   wait began before that point, else of the next one.
// Resumes of one phase happen in the order the waits began.
//
// Limits: a routine cannot await another routine; it ends when it returns, when its owner's
// routines are stopped, or when the owner's object is destroyed or deactivated. Disabling the
// owning component does not end it. Exceptions escaping a routine terminate the program.
#include <coroutine>
#include <exception>
#include <functional>

namespace qb {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Identifies a running routine for stopRoutine; 0 is none.
using RoutineId = unsigned long long;

enum class WaitKind { Seconds, NextFrame, Until, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter waitUntil(std::function<bool()> f) { return {WaitKind::Until, 0, std::move(f)}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }

}  // namespace qb
