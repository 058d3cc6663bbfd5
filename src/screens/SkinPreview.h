#pragma once
// The shop's preview: the character wearing the worn skin, turning slowly on the spot beside
// the grid of skins. A flat figure made of the same rounded shapes as the characters (a bean
// of a body, a round head, two eyes, stub arms): as it turns, its face slides round and goes
// out of sight at the back, its arms swing round the body (the far one hidden behind it) and
// its body narrows a little side-on.
//
// Recipe: add it to the preview's holder, with `Body`, `Head` and `Arms` the pictures painted
// with the skin (the arms drawn after the body) and `Eyes` the two eyes (each a white picture
// with its pupil as child 0).
//
// Every time the shop opens it starts facing the player, turned a little to its left.
//
// Limits: it turns on game time; the skin is the skin controller's current one, looked up
// every frame (a choice in the shop shows at once).
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class SkinPreview : public qb::Component {
public:
    static constexpr float kDegreesPerSecond = 40.0f;   // a whole turn in nine seconds

    qb::Handle<qb::UIImage> Body;
    qb::Handle<qb::UIImage> Head;
    std::array<qb::Handle<qb::UIRect>, 2> Eyes;
    std::array<qb::Handle<qb::UIImage>, 2> Arms;   // left, right; painted with the skin too

    // The way it faces now, in degrees (0: towards the player).
    float Facing() const { return facing_; }

    void onStart() override;
    void onEnable() override;
    void onFrame() override;

private:
    void pose();

    static constexpr float kFirstFacing = -30.0f;
    float facing_ = kFirstFacing;
    double lastTime_ = -1.0;
    long long lastFrame_ = -1;   // the last frame it turned in
    glm::vec2 bodySize_{0.0f};
    std::array<glm::vec2, 2> eyeHome_{};
    std::array<glm::vec2, 2> armHome_{};
    glm::vec2 eyeSize_{0.0f};
};
