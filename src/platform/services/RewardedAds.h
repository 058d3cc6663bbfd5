#pragma once
// The rewarded-video ad service, as the game sees it: initialise with an SDK key, load an ad
// for a unit, ask whether one is ready, show it, and hear eight kinds of report about it.
//
// Recipe (the caller):
//   auto* ads = engine().findService<qb::RewardedAdService>();
//   ads->setInitializedCallback([] { ... });
//   ads->setSdkKey(key);
//   ads->initialize();                            // the callback follows, on the main thread
//   ads->setRewardedCallbacks(callbacks);         // loaded, load failed, ... revenue paid
//   ads->loadRewardedAd(unit);
//   if (ads->isRewardedAdReady(unit)) ads->showRewardedAd(unit);
// Installing an implementation (the app, the driver, a test):
//   engine.installService<qb::RewardedAdService>(std::make_unique<qb::SimulatedRewardedAds>(...));
// It must be installed under this interface type, which is how callers find it.
//
// Every report reaches its callback on the main thread, in the engine's systems phase of a frame
// (advance), or between frames when a script makes the report; never inside the caller's own
// request. Error codes are the service's numbers; errorCodeName() gives the service's name for one.
//
// Limits: one callback of each kind (setting callbacks again replaces them). Revenue is in US
// dollars. The reward's label and amount are the network's and are passed on as they come.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace qb {

// What the service tells about the ad a report is about.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;   // US dollars, for a paid impression
};

struct AdErrorInfo {
    int code = -1;   // the service's error code
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The service's name for an error code ("NoFill" for 204); a code it has no name for is
// written in decimal.
std::string errorCodeName(int code);

class RewardedAdService : public EngineSystem {
public:
    SystemOrder systemOrder() const override { return SystemOrder::RewardedAds; }

    struct Callbacks {
        std::function<void(const std::string& unit, const AdInfo&)> loaded;
        std::function<void(const std::string& unit, const AdErrorInfo&)> loadFailed;
        std::function<void(const std::string& unit, const AdErrorInfo&, const AdInfo&)> displayFailed;
        std::function<void(const std::string& unit, const AdInfo&)> displayed;
        std::function<void(const std::string& unit, const AdInfo&)> clicked;
        std::function<void(const std::string& unit, const AdInfo&)> hidden;
        std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> receivedReward;
        std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    };

    // Well-known codes of the service.
    static constexpr int kUnspecified = -1;
    static constexpr int kNoFill = 204;
    static constexpr int kAdLoadFailed = -5001;
    static constexpr int kAdDisplayFailed = -4205;
    static constexpr int kNetworkError = -1000;
    static constexpr int kNetworkTimeout = -1001;
    static constexpr int kNoNetwork = -1009;
    static constexpr int kFullscreenAdAlreadyShowing = -23;
    static constexpr int kFullscreenAdNotReady = -24;

    virtual void setInitializedCallback(std::function<void()> done) = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual void setRewardedCallbacks(Callbacks callbacks) = 0;
    virtual void loadRewardedAd(const std::string& unit) = 0;
    virtual bool isRewardedAdReady(const std::string& unit) const = 0;
    virtual void showRewardedAd(const std::string& unit) = 0;
};

}  // namespace qb
