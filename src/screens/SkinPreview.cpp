#include "screens/SkinPreview.h"

#include <cmath>

#include "economy/SkinController.h"
#include "platform/core/Engine.h"
#include "screens/ScreenTuning.h"

SkinPreview::SkinPreview() : facing_(screenTuning().shopPreview.firstFacing) {}

void SkinPreview::onEnable() { lastFrame_ = -1; }

void SkinPreview::onFrame() {
    qb::Engine& engine = gameObject().engine();
    // Shown again after a time out of sight (the shop shut): it starts over, facing the player.
    const long long frame = static_cast<long long>(engine.frameCount());
    if (frame != lastFrame_ + 1)
        facing_ = screenTuning().shopPreview.firstFacing;
    else
        facing_ = std::fmod(facing_ + screenTuning().shopPreview.degreesPerSecond * static_cast<float>(engine.unscaledDeltaTime()) + 360.0f, 360.0f);
    lastFrame_ = frame;
    if (auto* skins = SkinController::Instance.get()) {
        const int n = skins->CurrentSkinNumber();
        auto* body = Body.get();
        // Painted into the same material slots as the match's characters.
        if (body && n >= 0 && n < static_cast<int>(skins->PlayerSkinList.size()))
            for (int slot : skins->matIndexing)
                if (slot >= 0 && slot < static_cast<int>(body->materials.size()))
                    body->materials[static_cast<size_t>(slot)].setTexture("_MainTex", skins->PlayerSkinList[static_cast<size_t>(n)]);
    }
    pose();
}

void SkinPreview::pose() {
    // The character's front is its +Z; the preview's camera looks along +Z at it, so a facing
    // of 0 turns it by half a turn to look back at the player.
    if (auto* f = Figure.get()) f->transform().setLocalEulerAngles({0.0f, 180.0f + facing_, 0.0f});
}
