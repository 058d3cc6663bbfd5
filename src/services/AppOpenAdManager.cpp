/*
 * Requests an app-open ad tier by tier, keeps it for a limited time and shows it on demand.
 * LoadAOA asks for the current tier; a failure moves on to the next, while a success stores the ad
 * and may show it at once as the run's first. Closing an ad or failing to present it drops it and
 * loads another. Callbacks carry the run number they were made under and do nothing once
 * StartNewRun has raised it.
 */
#include "services/AppOpenAdManager.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/WallClock.h"

namespace {

void log(const std::string& line) { qb::engine().service<qb::Log>().line(line); }

std::chrono::sys_seconds utcNow() { return qb::engine().service<qb::WallClock>().nowUtc(); }

qb::AppOpenAdService* adService() { return qb::engine().findService<qb::AppOpenAdService>(); }

// The shortest text that reads back as the same number: 1500 for 1500, 0.25 for 0.25.
std::string number(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::StartNewRun() {
    AppOpenAdManager& m = Instance();
    // Read before the reset and put back raised by one, because the fresh manager assigned below
    // would otherwise restart the count and let late callbacks match again.
    const uint64_t run = m.run_ + 1;
    m = AppOpenAdManager();
    m.run_ = run;
    ConfigOpenApp = true;
    ConfigResumeApp = true;
    ResumeFromAds = false;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The ad is tested first because loadTime is set only when one is stored. An ad aged exactly
    // kAdLifetime no longer counts.
    return ad != nullptr && utcNow() - loadTime < kAdLifetime;
}

const char* AppOpenAdManager::TierUnit() const {
    if (tierIndex == 2) return ID_TIER_2;
    if (tierIndex == 3) return ID_TIER_3;
    return ID_TIER_1;
}

void AppOpenAdManager::LoadAd() { LoadAOA(); }

void AppOpenAdManager::LoadAOA() {
    log("Start request Open App Ads Tier " + std::to_string(tierIndex));
    qb::AppOpenAdService* service = adService();
    if (!service) return;
    const uint64_t run = run_;
    service->load(TierUnit(), qb::ScreenOrientation::Portrait, qb::AdRequest{},
                  [run](std::shared_ptr<qb::AppOpenAd> loaded, const qb::AppOpenLoadError* error) {
                      AppOpenAdManager& m = Instance();
                      if (m.run_ != run) return;   // meant for an earlier run
                      if (error) m.OnAdLoadFailed(error->message);
                      else if (loaded) m.OnAdLoaded(std::move(loaded));
                  });
}

void AppOpenAdManager::OnAdLoadFailed(const std::string& message) {
    log("Failed to load the ad. (reason: " + message + "), tier " + std::to_string(tierIndex));
    // Failures at tiers 1 and 2 request 2 and 3. A failure at 3 goes back to 1 and stops until the
    // next LoadAd, so an outage does not cause endless requests.
    tierIndex += 1;
    if (tierIndex > 3) {
        tierIndex = 1;
        return;
    }
    LoadAOA();
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<qb::AppOpenAd> loaded) {
    ad = std::move(loaded);
    tierIndex = 1;
    loadTime = utcNow();
    // While ConfigOpenApp is off the flag stays clear, so a later load can still be the one shown.
    if (!showFirstOpen && ConfigOpenApp) {
        ShowAdIfAvailable();
        showFirstOpen = true;
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    qb::AppOpenAdService* service = adService();
    if (!service) return;
    const uint64_t run = run_;
    // The reports touch only this manager's fields and the log.
    auto mine = [run] { return Instance().run_ == run; };
    ad->onClosed = [mine] {
        if (!mine()) return;
        log("Closed app open ad");
        AppOpenAdManager& m = Instance();
        // Dropping the ad before loading makes IsAdAvailable false until a replacement arrives.
        m.ad.reset();
        m.isShowingAd = false;
        m.LoadAd();
    };
    ad->onFailedToPresent = [mine](const std::string& message) {
        if (!mine()) return;
        log("Failed to present the ad (reason: " + message + ")");
        AppOpenAdManager& m = Instance();
        m.ad.reset();
        m.LoadAd();
    };
    ad->onOpened = [mine] {
        if (!mine()) return;
        log("Displayed app open ad");
        // Set on the service's report, not at the show call, so an ad that never opens leaves it
        // false.
        Instance().isShowingAd = true;
    };
    ad->onImpressionRecorded = [mine] {
        if (mine()) log("Recorded ad impression");
    };
    ad->onPaid = [mine](const qb::AdValue& value) {
        if (mine()) log("Received paid event. (currency: " + value.currencyCode + ", value: " + number(value.value));
    };
    service->show(ad);
}
