#pragma once
// Presses of named controls delivered from outside the window: the scripted driver's
// `press CONTROL [N]`, or any tool that must tap a control whether or not it is on screen.
//
// Recipe (before any other object is made, so that its frame call runs first in every frame):
//   qb::UIEvents& events = qb::UIEvents::install(engine);
//   events.queue({"Select", 3, /*tag*/ 12});
//   engine.frame(1.0 / 60);                      // delivered in this frame's frame-call phase
//   for (auto& miss : events.takeMisses()) report(miss.press.tag, miss.reason);
//
// Which control a press goes to, among the qb::Button components whose `control` is the name
// (inactive ones included: a press reaches a control that is not on screen):
//   - with a number N: a button whose `arg` is N; failing that, one with an `intAction`,
//     which is given N;
//   - without a number: any button of that name;
//   - among several: one active and enabled in the hierarchy, else the first in creation order.
// A button with neither `action` nor `intAction` does not count. A press that finds no button
// becomes a miss, kept until takeMisses().
//
// Limits: presses queued while presses are being delivered (by a control's own action) wait
// for the next frame. The object survives scene loads; destroying it drops the queue.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace qb {

class Engine;
class Button;

class UIEvents : public Component {
public:
    struct Press {
        Press(std::string c, std::optional<int> n = std::nullopt, int t = 0)
            : control(std::move(c)), number(n), tag(t) {}
        std::string control;          // the control's name, e.g. "Hide"
        std::optional<int> number;    // N of a control that takes a number
        int tag = 0;                  // the sender's own mark (the driver: the script line)
    };
    struct Miss {
        Press press;
        std::string reason;           // e.g. "no control 'Hide' exists"
    };

    // Makes the scene object "UIEvents", kept across scene loads, carrying this behaviour.
    static UIEvents& install(Engine& engine);

    void queue(Press press) { queue_.push_back(std::move(press)); }
    size_t pending() const { return queue_.size(); }
    std::vector<Miss> takeMisses();

    // The button a press goes to, or nullptr; `withNumber` tells whether to call press(N)
    // (an intAction given N) rather than press().
    static Button* findTarget(const Engine& engine, const Press& press, bool& withNumber);

    void onFrame() override;

private:
    std::vector<Press> queue_;
    std::vector<Miss> misses_;
};

}  // namespace qb
