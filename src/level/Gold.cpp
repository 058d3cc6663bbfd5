#include "level/Gold.h"

#include "characters/Roles.h"
#include "economy/GoldController.h"
#include "screens/GamePlayUIController.h"

void Gold::Give(qb::GameObject& taker) {
    auto* wallet = GoldController::Instance.get();
    if (!wallet) return;
    wallet->AddGold(1);
    // The HUD number follows the seeker's takes only.
    if (role::isPlayerSeeker(taker))
        if (auto* hud = GamePlayUIController::Instance.get()) hud->UpdateGoldValue(static_cast<float>(wallet->Gold()));
}
