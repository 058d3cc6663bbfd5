#include "level/Gold.h"

#include "characters/Roles.h"
#include "economy/GoldController.h"
#include "level/PickupNews.h"

void Gold::Give(qb::GameObject& taker) {
    auto* wallet = GoldController::Instance.get();
    if (!wallet) return;
    wallet->AddGold(1);
    // The HUD number follows the seeker's takes only.
    if (role::isPlayerSeeker(taker)) PickupNews::seekerTookGold.publish(wallet->Gold());
}
