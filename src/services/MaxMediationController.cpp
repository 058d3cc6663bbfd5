/*
 * Runs one rewarded ad through a loop of load, show and reload, driven by the ad service's
 * callbacks. onCreate settles which controller stays; onStart hands over the key and initialises
 * the service; the service's answer then registers the callbacks, asks for the first ad and starts
 * attribution. After that a failed load comes back through a delayed call, while a dismissal or a
 * failed display asks again at once. Shared state is small: the retry count, and
 * AppOpenAdManager::ResumeFromAds, which a show sets and a dismissal clears.
 */
#include "services/MaxMediationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/services/Attribution.h"
#include "platform/core/Log.h"
#include "services/AppOpenAdManager.h"
#include "services/BuildSettings.h"

qb::Handle<MaxMediationController> MaxMediationController::Instance;

namespace {

// Looked up afresh at each use and null when no service is installed, so every caller tests the
// result.
qb::RewardedAdService* adService() { return qb::engine().findService<qb::RewardedAdService>(); }

}  // namespace

MaxMediationController::MaxMediationController() {
    // invoke() in OnRewardedAdLoadFailed finds the delayed call by this string, so the two
    // spellings must stay equal.
    bindOperation("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

double MaxMediationController::RetryDelaySeconds(int attempt) {
    // The attempt is held to 0..6 before the power is taken: 1 gives 2 s, 3 gives 8 s, 6 and 9
    // both give 64 s, and 0 or a negative attempt gives 1 s.
    return std::pow(2.0, std::min(kLongestRetryExponent, std::max(attempt, 0)));
}

void MaxMediationController::onCreate() {
    if (auto* first = Instance.get(); first && first != this) {
        // Makes onStart return early, so a duplicate does not initialise the service over the
        // first controller's callback.
        removed_ = true;
        qb::engine().destroy(gameObject());
        return;
    }
    Instance = this;
    qb::engine().keepAcrossLoads(gameObject());
}

void MaxMediationController::onStart() {
    if (removed_) return;
    qb::RewardedAdService* ads = adService();
    if (!ads) return;
    qb::Handle<MaxMediationController> self = this;
    // Set before initialize(), so that an answer given during that call still finds its callback.
    ads->setInitializedCallback([self] {
        if (auto* c = self.get()) c->OnSdkInitialized();
    });
    ads->setSdkKey(BuildSettings::kAdSdkKey);
    ads->initialize();
}

void MaxMediationController::OnSdkInitialized() {
    log("Rewarded ad service initialised");
    InitializeRewardedAds();
    qb::engine().service<qb::Attribution>().start(
        {BuildSettings::kAttributionAppToken, qb::Attribution::Environment::Sandbox});
}

void MaxMediationController::InitializeRewardedAds() {
    qb::RewardedAdService* ads = adService();
    if (!ads) return;
    // The service may outlive this behaviour: every callback finds it again through a handle.
    qb::Handle<MaxMediationController> self = this;
    // Adds the handle lookup to a step. The inner lambda is generic, so one wrapper fits callbacks
    // with different argument lists, and once the controller is destroyed the call does nothing.
    auto on = [self](auto&& step) {
        return [self, step](auto&&... args) {
            if (auto* c = self.get()) step(*c, args...);
        };
    };
    qb::RewardedAdService::Callbacks callbacks;
    callbacks.loaded = on([](MaxMediationController& c, const std::string&, const qb::AdInfo&) { c.OnRewardedAdLoaded(); });
    callbacks.loadFailed = on([](MaxMediationController& c, const std::string&, const qb::AdErrorInfo& e) {
        c.OnRewardedAdLoadFailed(e);
    });
    callbacks.displayFailed = on([](MaxMediationController& c, const std::string&, const qb::AdErrorInfo& e,
                                    const qb::AdInfo&) { c.OnRewardedAdDisplayFailed(e); });
    callbacks.displayed = on([](MaxMediationController& c, const std::string&, const qb::AdInfo&) {
        c.log("Rewarded ad displayed");
    });
    callbacks.clicked = on([](MaxMediationController& c, const std::string&, const qb::AdInfo&) {
        c.log("Rewarded ad clicked");
    });
    callbacks.hidden = on([](MaxMediationController& c, const std::string&, const qb::AdInfo&) { c.OnRewardedAdHidden(); });
    callbacks.receivedReward = on([](MaxMediationController& c, const std::string&, const qb::AdReward&,
                                     const qb::AdInfo&) { c.OnRewardedAdReceivedReward(); });
    callbacks.revenuePaid = on([](MaxMediationController& c, const std::string&, const qb::AdInfo& info) {
        c.OnRewardedAdRevenuePaid(info);
    });
    // Handed over before the first load, so that the load's answer has somewhere to go.
    ads->setRewardedCallbacks(std::move(callbacks));
    LoadRewardedAd();
}

void MaxMediationController::LoadRewardedAd() {
    if (auto* ads = adService()) ads->loadRewardedAd(BuildSettings::kRewardedAdUnit);
}

void MaxMediationController::OnRewardedAdLoaded() {
    log("Rewarded ad loaded");
    // A success ends the row of failures: the next failure waits 2 s again, however long the last
    // wait was.
    rewardedRetryAttempt = 0;
}

void MaxMediationController::OnRewardedAdLoadFailed(const qb::AdErrorInfo& error) {
    log("Rewarded ad failed to load with error code: " + qb::errorCodeName(error.code));
    // Counted up to a bound: the wait stops growing at 64 s and the count must not overflow.
    if (rewardedRetryAttempt < 1000000) rewardedRetryAttempt += 1;
    // Uses the count after it was raised, so the first failure passes 1 and waits 2 s.
    invoke("LoadRewardedAd", RetryDelaySeconds(rewardedRetryAttempt));
}

void MaxMediationController::OnRewardedAdDisplayFailed(const qb::AdErrorInfo& error) {
    log("Rewarded ad failed to display with error code: " + qb::errorCodeName(error.code));
    LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdHidden() {
    log("Rewarded ad dismissed");
    AppOpenAdManager::ResumeFromAds = false;
    LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdReceivedReward() {
    log("Rewarded ad received reward");
    // empty() counts living owners only, so a list holding nothing but entries of destroyed owners
    // is not raised.
    if (!onRewardedVideoResult.empty()) onRewardedVideoResult.raise();
}

void MaxMediationController::OnRewardedAdRevenuePaid(const qb::AdInfo& info) {
    log("Rewarded ad revenue paid");
    qb::Attribution::AdRevenue record;
    record.source = qb::Attribution::kSourceAppLovinMax;
    record.revenue = info.revenue;
    // The amount is passed on as the ad service reports it, with no conversion; the currency is
    // fixed here.
    record.currency = "USD";
    record.network = info.networkName;
    record.unit = info.adUnitIdentifier;
    record.placement = info.placement;
    qb::engine().service<qb::Attribution>().trackAdRevenue(record);
}

void MaxMediationController::ShowRewardedAd() {
    qb::RewardedAdService* ads = adService();
    // When no ad is ready only the log line follows: new loads are left to the callbacks and the
    // delayed retry.
    if (ads && ads->isRewardedAdReady(BuildSettings::kRewardedAdUnit)) {
        ads->showRewardedAd(BuildSettings::kRewardedAdUnit);
        AppOpenAdManager::ResumeFromAds = true;
        return;
    }
    log("Ad not ready");
}

void MaxMediationController::log(const std::string& line) { qb::engine().service<qb::Log>().line(line); }
