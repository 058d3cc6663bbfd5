#include "screens/SkinPreview.h"

#include <cmath>

#include "economy/SkinController.h"
#include "platform/core/Engine.h"

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void SkinPreview::onStart() {
    if (auto* b = Body.get())
        if (auto* r = b->gameObject().get<qb::UIRect>()) bodySize_ = r->size;
    for (size_t i = 0; i < Eyes.size(); ++i)
        if (auto* e = Eyes[i].get()) {
            eyeHome_[i] = e->anchoredPosition;
            eyeSize_ = e->size;
        }
    for (size_t i = 0; i < Arms.size(); ++i)
        if (auto* a = Arms[i].get())
            if (auto* r = a->gameObject().get<qb::UIRect>()) armHome_[i] = r->anchoredPosition;
    pose();
}

void SkinPreview::onEnable() { lastFrame_ = -1; }

void SkinPreview::onFrame() {
    const double now = gameObject().engine().time();
    // Shown again after a time out of sight (the shop shut): it starts over, facing the player.
    const long long frame = static_cast<long long>(gameObject().engine().frameCount());
    if (frame != lastFrame_ + 1) {
        facing_ = kFirstFacing;
        lastTime_ = -1.0;
    }
    lastFrame_ = frame;
    if (lastTime_ >= 0.0) facing_ = std::fmod(facing_ + kDegreesPerSecond * float(now - lastTime_) + 360.0f, 360.0f);
    lastTime_ = now;
    if (auto* skins = SkinController::Instance.get()) {
        const int n = skins->CurrentSkinNumber();
        if (n >= 0 && n < static_cast<int>(skins->PlayerSkinList.size())) {
            const std::string& texture = skins->PlayerSkinList[static_cast<size_t>(n)];
            if (auto* b = Body.get()) b->sprite = texture;
            if (auto* h = Head.get()) h->sprite = texture;
            for (auto& arm : Arms)
                if (auto* a = arm.get()) a->sprite = texture;
        }
    }
    pose();
}

void SkinPreview::pose() {
    const float a = facing_ * kPi / 180.0f;
    const float towards = std::cos(a);
    // A bean is a little wider than it is deep.
    if (auto* b = Body.get())
        if (auto* r = b->gameObject().get<qb::UIRect>()) r->size = {bodySize_.x * (0.86f + 0.14f * std::abs(towards)), bodySize_.y};
    // The arms go round the body: side-on both hang at its middle, the far one behind it.
    for (size_t i = 0; i < Arms.size(); ++i) {
        auto* arm = Arms[i].get();
        auto* r = arm ? arm->gameObject().get<qb::UIRect>() : nullptr;
        if (!r) continue;
        const float side = i == 0 ? -1.0f : 1.0f;
        r->anchoredPosition = {armHome_[i].x * towards, armHome_[i].y};
        const bool behind = side * std::sin(a) > 0.0f && std::abs(armHome_[i].x * towards) < bodySize_.x * 0.45f;
        arm->gameObject().setActive(!behind);
    }
    // The face sits on the front of the head: it slides round with the turn, narrows towards
    // the edge and is out of sight at the back.
    const float faceCentre = eyeHome_[0].x * 0.5f + eyeHome_[1].x * 0.5f;
    const float reach = std::abs(eyeHome_[1].x - eyeHome_[0].x) * 1.4f;
    for (size_t i = 0; i < Eyes.size(); ++i) {
        auto* e = Eyes[i].get();
        if (!e) continue;
        const float offset = eyeHome_[i].x - faceCentre;
        // Each eye has its own angle round the head: the near one is seen longer.
        const float eyeAngle = a + std::atan2(offset, reach);
        const float front = std::cos(eyeAngle);
        e->gameObject().setActive(front > 0.05f);
        e->anchoredPosition = {faceCentre + reach * std::sin(eyeAngle), eyeHome_[i].y};
        e->size = {eyeSize_.x * std::max(front, 0.05f), eyeSize_.y};
    }
}
