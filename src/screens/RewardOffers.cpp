#include "screens/RewardOffers.h"

#include "audio/Sounds.h"
#include "economy/GoldController.h"
#include "economy/WalletStore.h"
#include "platform/prefs/PrefsStore.h"
#include "services/MaxMediationController.h"

namespace results {

void completionSounds() {
    if (auto* s = Sounds::Instance.get()) {
        s->OnGameCompletionSound();
        s->OnTimeClockSound(false, 0.0f);
    }
}

void failureSounds() {
    if (auto* s = Sounds::Instance.get()) {
        s->OnGameFailureSound();
        s->OnTimeClockSound(false, 0.0f);
    }
}

}  // namespace results

namespace rewards {

void withdraw(const qb::Component& screen) {
    auto* ads = MaxMediationController::Instance.get();
    if (!ads) return;
    ads->onRewardedVideoResult.removeAll(screen, kDoubleGold);
    ads->onRewardedVideoResult.removeAll(screen, kSkipLevel);
}

void offer(qb::Component& screen, const char* offer, std::function<void()> paid) {
    auto* ads = MaxMediationController::Instance.get();
    if (!ads) return;
    // Only the offer tapped last is paid, and only once, however often the offers were tapped.
    withdraw(screen);
    ads->onRewardedVideoResult.add(screen, offer, std::move(paid));
    ads->ShowRewardedAd();
}

void settle(const qb::Component& screen, const char* offer) {
    if (auto* ads = MaxMediationController::Instance.get()) ads->onRewardedVideoResult.remove(screen, offer);
}

void payGold(int gold, const std::function<void()>& alongWith) {
    qb::PrefsStore::Batch reward(wallet::store());
    if (auto* g = GoldController::Instance.get()) {
        // In 64 bits and capped, as every wallet sum: a full wallet stays full.
        g->Gold(wallet::balance(static_cast<long long>(g->Gold()) + gold));
        g->levelGold = wallet::capped(static_cast<long long>(g->levelGold) + gold);
    }
    alongWith();
}

}  // namespace rewards
