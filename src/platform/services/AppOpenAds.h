#pragma once
// The app-open ad service, as the game sees it: initialise, load an ad for a unit (the answer
// is the ad or an error), then show the loaded ad and hear five kinds of report about it.
//
// Recipe (the caller):
//   auto* service = engine().findService<qb::AppOpenAdService>();
//   service->initialize([](const qb::AppOpenInitStatus&) { ... });
//   service->load(unit, qb::ScreenOrientation::Portrait, qb::AdRequest{},
//                 [](std::shared_ptr<qb::AppOpenAd> ad, const qb::AppOpenLoadError* error) { ... });
//   ad->onClosed = [] { ... };  ...                // the five callbacks of a loaded ad
//   service->show(ad);
// Installing an implementation: engine.installService<qb::AppOpenAdService>(std::make_unique<...>());
// it must be installed under this interface type, which is how callers find it.
//
// Every answer and report is delivered on the main thread: in the engine's systems phase of a
// frame (advance) or between frames when a script makes it; never inside the request itself.
//
// Limits: an ad can be shown once; showing it again while it is on screen, or after it closed,
// does nothing. Setting a callback replaces the one before (there is one of each kind).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace qb {

enum class ScreenOrientation { Portrait, Landscape };

// The ad request's options; the game only ever sends the default request.
struct AdRequest {};

struct AppOpenInitStatus {
    bool ready = true;
};

struct AppOpenLoadError {
    std::string message;
};

// What a paid impression earned.
struct AdValue {
    std::string currencyCode;   // e.g. "USD"
    double value = 0.0;         // in the network's unit (micros of the currency), as reported
};

// One loaded app-open ad with its five callbacks.
class AppOpenAd {
public:
    explicit AppOpenAd(std::string unit) : unit_(std::move(unit)) {}

    std::function<void()> onClosed;                               // dismissed by the player
    std::function<void(const std::string& message)> onFailedToPresent;
    std::function<void()> onOpened;                               // presented on screen
    std::function<void()> onImpressionRecorded;
    std::function<void(const AdValue&)> onPaid;

    const std::string& unit() const { return unit_; }

    // For services: an ad is shown at most once.
    bool hasBeenShown() const { return shown_; }
    void markShown() { shown_ = true; }

private:
    std::string unit_;
    bool shown_ = false;
};

class AppOpenAdService : public EngineSystem {
public:
    SystemOrder systemOrder() const override { return SystemOrder::AppOpenAds; }

    using InitDone = std::function<void(const AppOpenInitStatus&)>;
    // Exactly one of the two is set: the ad, or the error (then the ad is null).
    using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const AppOpenLoadError* error)>;

    virtual void initialize(InitDone done) = 0;
    virtual void load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                      LoadDone done) = 0;
    virtual void show(const std::shared_ptr<AppOpenAd>& ad) = 0;
};

}  // namespace qb
