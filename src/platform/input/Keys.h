#pragma once
// The keyboard and the gamepad, as the frame sees them.
//
// The window (or the driver, or a replay) reports keys by their SDL key names ("W", "Up",
// "Return", "Escape", "Tab", ...; a gamepad's buttons as "PadA", "PadB", "PadUp", "PadDown",
// "PadLeft", "PadRight") and the left stick as a vector; the engine samples them once per
// frame, before the frame calls, like the pointer:
//   held(name)      the key is down (true in the frame it went down, even if already released)
//   wentDown(name)  the key went down since the last frame
//   presses(name)   how many times it went down since the last frame (quick taps all count)
//   steering()      what the keys or the stick ask for: a direction in screen axes (x right,
//                   y up) and a throttle 0..1 (see below); throttle 0 when nothing steers
//
// Steering: W/Up, S/Down, A/Left and D/Right add up to one of eight directions at full
// throttle (exactly 1; opposite keys cancel). With no steering key down, the stick steers: its
// deflection beyond a small dead zone is the throttle (rescaled so that the edge of the dead
// zone is 0 and the rim is 1), its direction the heading.
//
// Recipe:
//   auto& keys = engine.service<qb::Keys>();
//   keys.press("W"); keys.release("W"); keys.setStick({0.5f, -0.2f});   // raw reports
//   if (keys.wentDown("Return")) ...;  qb::Steer s = keys.steering();    // in a frame call
//
// Limits: names are compared as written (SDL's own spelling); no key repeat; one stick.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace qb {

struct Steer {
    glm::vec2 direction{0.0f};   // not normalised; only its angle counts
    float throttle = 0.0f;       // 0..1
};

class Keys : public EngineSystem {
public:
    static constexpr float kStickDeadZone = 0.15f;   // share of full deflection that steers nothing

    Keys() = default;
    explicit Keys(Engine&) {}
    SystemOrder systemOrder() const override { return SystemOrder::Keys; }

    // Raw reports.
    void press(const std::string& name) { if (down_.insert(name).second) ++pendingDown_[name]; }
    void release(const std::string& name) { down_.erase(name); }
    void releaseAll() { down_.clear(); rawStick_ = glm::vec2(0.0f); }
    void setStick(glm::vec2 v) { rawStick_ = v; }
    bool isRawDown(const std::string& name) const { return down_.count(name) > 0; }
    std::vector<std::string> rawDown() const { return {down_.begin(), down_.end()}; }

    void sampleInput() override {
        wentDown_.swap(pendingDown_);
        pendingDown_.clear();
        held_ = down_;
        for (const auto& [name, n] : wentDown_) held_.insert(name);
        stick_ = rawStick_;
    }
    bool held(const std::string& name) const { return held_.count(name) > 0; }
    bool wentDown(const std::string& name) const { return wentDown_.count(name) > 0; }
    int presses(const std::string& name) const {
        const auto it = wentDown_.find(name);
        return it == wentDown_.end() ? 0 : it->second;
    }
    glm::vec2 stick() const { return stick_; }
    Steer steering() const;

    // The key names that steer.
    static bool isSteeringKey(const std::string& name);

private:
    std::set<std::string> down_, held_;
    std::map<std::string, int> pendingDown_, wentDown_;
    glm::vec2 rawStick_{0.0f}, stick_{0.0f};
};

}  // namespace qb
