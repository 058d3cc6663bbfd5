#include "level/Gold.h"

#include "economy/GoldController.h"
#include "level/Contacts.h"
#include "level/PickupTaking.h"
#include "level/Spin.h"
#include "platform/core/GameObject.h"
#include "screens/GamePlayUIController.h"

Gold::Gold() { bindOperation("StopParticle", [this] { StopParticle(); }); }

void Gold::StopParticle() { stopPickupBurst(PS.get()); }

void Gold::onFrame() { spinOneFrame(transform()); }

void Gold::onTriggerEnter(qb::GameObject& other) {
    if (!isPlayerSide(other.tag)) return;
    vanishPickup(*this, Renderer.get(), PS.get());
    if (auto* wallet = GoldController::Instance.get()) {
        wallet->AddGold(1);
        // The HUD number follows the seeker's takes only.
        if (other.tag == "Player")
            if (auto* hud = GamePlayUIController::Instance.get())
                hud->UpdateGoldValue(static_cast<float>(wallet->Gold()));
    }
    playCoinSound();
}
