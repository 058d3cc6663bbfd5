#pragma once
// Behaviours that run a test's action once, from inside the engine's own calls: in the frame
// calls of the next frame (as a tapped button's press arrives) or inside the next physics step
// (as a contact is delivered). Header only: every suite includes it by a relative path.
//
// Recipe:
//     auto& inFrame = engine.createObject("InFrame").add<test_support::InFrame>();
//     inFrame.action = [&] { controller.OnSomething(); };
//     engine.frame(1.0 / 60);                         // runs it, then never again
//     auto& inStep = engine.createObject("Contact").add<test_support::InStep>();
//     inStep.action = [&] { rule.onTriggerEnter(other); };
//     engine.frame(0.02);                             // one physics step: runs it there
//
// Limits: one action at a time; a new one may be set from inside the running one (it runs at
// the next call). Where it runs among the frame's other behaviours follows the engine's order.
#include <functional>
#include <utility>

#include "platform/core/Component.h"

namespace test_support {

// Runs `action` if set, clearing it first so that it runs once.
inline void runOnce(std::function<void()>& action) {
    if (!action) return;
    auto a = std::move(action);
    action = nullptr;
    a();
}

// Runs `action` once, in the frame calls of the next frame.
class InFrame : public qb::Component {
public:
    std::function<void()> action;
    void onFrame() override { runOnce(action); }
};

// Runs `action` once, inside the next physics step.
class InStep : public qb::Component {
public:
    std::function<void()> action;
    void onPhysicsStep() override { runOnce(action); }
};

}  // namespace test_support
