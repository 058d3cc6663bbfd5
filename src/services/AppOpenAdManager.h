#pragma once
// AppOpenAdManager: loads an app-open ad through up to three ad units in turn, shows the first
// one that loads in a run at once, and shows a kept one when the app comes back to the
// foreground (AppOpenAdLauncher asks), unless the player is coming back from a rewarded ad.
//
// Recipe: AppOpenAdManager::Instance().LoadAd();  ...  AppOpenAdManager::Instance().ShowAdIfAvailable();
// The app installs the app-open ad service as qb::AppOpenAdService; the manager finds it, the
// log and the wall clock through the current engine at every call.
//
// Loading: a request logs "Start request Open App Ads Tier N" and asks for the unit of tier N
// (ID_TIER_1..3, tier 1 for any other value). An error logs its reason and falls through to the
// next tier at once; after tier 3 the tier goes back to 1 and nothing more is asked until the
// next request (which comes only when a shown ad closes or fails to present). A loaded ad is
// kept with its UTC load time and resets the tier to 1.
// Showing: only an ad that is kept and less than 4 hours old, and only when none is on screen.
// Its five reports are logged; a close or a failure to present drops the ad and loads the next.
//
// Limits: a plain object, not a behaviour: one per process, made on first use and never
// replaced. StartNewRun() puts it back to its first state for tools and tests that run several
// app runs in one process (answers meant for the earlier run are then ignored). An expired ad
// is neither shown nor replaced, so no further app-open ad is shown in that run. Without an
// installed service nothing loads.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/AppOpenAds.h"
#include "services/BuildSettings.h"

class AppOpenAdManager {
public:
    static constexpr const char* ID_TIER_1 = BuildSettings::kAppOpenAdUnitTier1;
    static constexpr const char* ID_TIER_2 = BuildSettings::kAppOpenAdUnitTier2;
    static constexpr const char* ID_TIER_3 = BuildSettings::kAppOpenAdUnitTier3;
    static constexpr std::chrono::hours kAdLifetime{4};

    // The single instance, made on first use.
    static AppOpenAdManager& Instance();

    static inline bool ConfigOpenApp = true;     // show the first ad that loads in a run
    static inline bool ConfigResumeApp = true;   // show an ad when the app comes back
    static inline bool ResumeFromAds = false;    // a rewarded ad is (or was last) on screen

    std::shared_ptr<qb::AppOpenAd> ad;            // the loaded ad not yet shown, or none
    std::chrono::sys_seconds loadTime{};          // UTC, when `ad` was loaded
    bool isShowingAd = false;                     // an app-open ad is on screen
    bool showFirstOpen = false;                   // the first-load show has happened
    int tierIndex = 1;                            // the tier of the next load (1..3)

    // `ad` is kept and less than 4 hours old (by the wall clock's UTC time).
    bool IsAdAvailable() const;
    // Starts a load at the current tier.
    void LoadAd();
    // Shows the kept ad when it is available and none is on screen.
    void ShowAdIfAvailable();

    // Back to the first state of an app run: the fields and the three switches.
    static void StartNewRun();

private:
    AppOpenAdManager() = default;
    void LoadAOA();
    void OnAdLoaded(std::shared_ptr<qb::AppOpenAd> loaded);
    void OnAdLoadFailed(const std::string& message);
    const char* TierUnit() const;

    uint64_t run_ = 0;   // which app run an answer belongs to
};
