#pragma once
// The primary pointer: the first finger, or the mouse's left button.
//
// The window (or the driver) reports raw presses with press/move/release at any time; the
// engine samples them once per frame, before the frame calls, into what game code reads:
//   wentDown()  the pointer went down since the last frame (held() is true then too)
//   held()      the pointer is down
//   wentUp()    the pointer went up since the last frame
//   position()  screen pixels, origin at the bottom left, z = 0
// A press and a release between two frames give one frame with both wentDown and wentUp.
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace qb {

class Pointer : public EngineSystem {
public:
    Pointer() = default;
    explicit Pointer(Engine&) {}
    SystemOrder systemOrder() const override { return SystemOrder::Pointer; }

    // Raw reports.
    void press(glm::vec2 p) { pendingDown_ = true; down_ = true; raw_ = p; }
    void move(glm::vec2 p) { raw_ = p; }
    void release() { if (down_ || pendingDown_) pendingUp_ = true; down_ = false; }
    bool isRawDown() const { return down_; }

    // Sampled once per frame.
    void sampleInput() override {
        wentDown_ = pendingDown_;
        wentUp_ = pendingUp_;
        held_ = down_ || wentDown_;
        pendingDown_ = pendingUp_ = false;
        position_ = glm::vec3(raw_, 0.0f);
    }
    bool wentDown() const { return wentDown_; }
    bool held() const { return held_; }
    bool wentUp() const { return wentUp_; }
    glm::vec3 position() const { return position_; }

private:
    bool pendingDown_ = false, pendingUp_ = false, down_ = false;
    bool wentDown_ = false, wentUp_ = false, held_ = false;
    glm::vec2 raw_{0.0f};
    glm::vec3 position_{0.0f};
};

}  // namespace qb
