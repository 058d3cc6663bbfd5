#pragma once
// Tweens of scene things, in game time: the engine's face of the tween service.
//
// Recipe:
//     auto& tweens = engine().service<qb::Tweens>();
//     tweens.popIn(marker);                                  // scale 0 now, to 1 in 0.5 s, out-back
//     tweens.scale(marker, {0,0,0}, glm::vec3(1.4f), 0.5, Ease::OutBack);
//     tweens.fade(fadeImage, 1.0f, 0.3);                     // alpha from its current value
//     tweens.size(panel, {900, 400}, 0.25, Ease::OutBack);
// Tweens advance in the engine's tween phase by the frame's game time (frozen at time scale 0);
// the first write comes in the next frame and the last writes exactly the end value. A tween
// whose object is destroyed ends silently. Several may run on one target at once.
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UI.h"

namespace qb {

class Tweens : public EngineSystem {
public:
    explicit Tweens(Engine&) {}
    SystemOrder systemOrder() const override { return SystemOrder::Tweens; }
    void advance(double gameSeconds) override { service_.update(gameSeconds); }
    TweenService& service() { return service_; }

    int scale(GameObject& o, glm::vec3 from, glm::vec3 to, double seconds, Ease ease = Ease::OutQuad) {
        Handle<GameObject> h = &o;
        return service_.tweenVec3(
            from, to, seconds, [h](glm::vec3 v) { if (auto* g = h.get()) g->transform().setLocalScale(v); },
            [h] { return h.isPresent(); }, ease);
    }
    // The catch presentation: scale set to zero at once, then grown to `target` over 0.5 s with
    // the out-back curve.
    int popIn(GameObject& o, glm::vec3 target = glm::vec3(1.0f)) {
        o.transform().setLocalScale(glm::vec3(0.0f));
        return scale(o, glm::vec3(0.0f), target, 0.5, Ease::OutBack);
    }
    // The image colour's alpha from its current value to `toAlpha`.
    int fade(UIImage& image, float toAlpha, double seconds, Ease ease = Ease::OutQuad) {
        Handle<UIImage> h = &image;
        return service_.tweenFloat(
            image.color.a, toAlpha, seconds, [h](float a) { if (auto* i = h.get()) i->color.a = a; },
            [h] { return h.isPresent(); }, ease);
    }
    int size(UIRect& rect, glm::vec2 to, double seconds, Ease ease = Ease::OutQuad) {
        Handle<UIRect> h = &rect;
        return service_.tweenVec2(
            rect.size, to, seconds, [h](glm::vec2 s) { if (auto* r = h.get()) r->size = s; },
            [h] { return h.isPresent(); }, ease);
    }
    // A plain value owned by a component: ends when the owner is destroyed.
    int value(float from, float to, double seconds, std::function<void(float)> apply, Handle<Component> owner,
              Ease ease = Ease::OutQuad) {
        return service_.tweenFloat(from, to, seconds, std::move(apply), [owner] { return owner.isPresent(); }, ease);
    }
    void kill(int id) { service_.kill(id); }
    bool isRunning(int id) const { return service_.isRunning(id); }

private:
    TweenService service_;
};

}  // namespace qb
