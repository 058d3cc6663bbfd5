#pragma once
// MaxMediationController: keeps one rewarded video ad loaded, shows it when the player asks for
// a reward, raises the reward event when the ad service grants the reward, and reports the
// revenue of every rewarded impression to the attribution service, which it also starts.
//
// Recipe (the boot scene builder): put it on a root object of "Loading"; it keeps that object
// across scene loads. The app installs the ad service as qb::RewardedAdService (and, for the
// records, qb::Attribution) before the boot scene loads. A screen that offers a reward:
//   if (auto* ads = MaxMediationController::Instance.get()) {
//       ads->onRewardedVideoResult.add(*this, "OnWatchAdSuccess", [this] { OnWatchAdSuccess(); });
//       ads->ShowRewardedAd();
//   }
//
// What it does: when it starts it initialises the ad service with the SDK key; once the service
// is up it logs so, registers its eight rewarded-ad callbacks, loads an ad and starts the
// attribution service (sandbox). A failed load is tried again after 2, 4, 8, 16, 32, 64 s of game
// time (then 64 s for every further failure); a display failure and a dismissal load again at
// once. Every report is written to the log as a plain line.
//
// Limits: without an installed ad service nothing loads and every show logs "Ad not ready".
// A second controller (a later load of the boot scene) destroys its own object and leaves the
// first one serving. The retry waits count game time, so they stand still while the settings
// panel has frozen it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/RewardedAds.h"
#include "services/RewardedVideoEvent.h"

class MaxMediationController : public qb::Component {
public:
    // The single instance, set when the behaviour is created.
    static qb::Handle<MaxMediationController> Instance;

    RewardedVideoEvent onRewardedVideoResult;   // the reward event
    int rewardedRetryAttempt = 0;               // failed loads since the last successful one (>= 0)

    static constexpr int kLongestRetryExponent = 6;   // retry waits stop growing at 2^6 = 64 s

    // Shows the loaded rewarded ad, or logs "Ad not ready".
    void ShowRewardedAd();
    // Asks the ad service for a rewarded ad (also run as a delayed call after a failed load).
    void LoadRewardedAd();

    // Game seconds before the next load after `attempt` (>= 1) failures in a row.
    static double RetryDelaySeconds(int attempt);

    MaxMediationController();
    void onCreate() override;
    void onStart() override;

private:
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const qb::AdErrorInfo& error);
    void OnRewardedAdDisplayFailed(const qb::AdErrorInfo& error);
    void OnRewardedAdHidden();
    void OnRewardedAdReceivedReward();
    void OnRewardedAdRevenuePaid(const qb::AdInfo& info);
    void log(const std::string& line);

    bool removed_ = false;   // a second controller that removed itself
};
