#pragma once
// A stand-in for the app-open ad service, answered by a script or by itself.
//
// Recipe:
//   auto& ads = qb::installSimulatedAppOpenAds(engine, qb::SimulatedAppOpenAds::Mode::Scripted);
//   ... the game initialises, loads, shows ...
//   std::string why = ads.report("load-error", {"NoFill"});   // "" when made, else why not
//   ads.loadRequests();                                         // the unit of every load asked
//
// Two modes:
// - Scripted (tests and the driver): initialisation completes by itself (at the next advance);
//   every other answer comes from report(EVENT, ARGS), made at once, between frames. EVENT is
//   one of loaded, load-error MESSAGE (answers the oldest pending load), presented,
//   present-failed MESSAGE (an ad shown and not yet presented), dismissed, impression,
//   paid CURRENCY VALUE (an ad on screen). A report the network could not make at that moment
//   is refused with the reason.
// - Automatic (the desktop game): a load answers after about a second (0.8 to 1.2 s), with an
//   ad most of the time (85 %, else the error "No fill."); a shown ad is presented at once,
//   records its impression and its pay (USD), and closes after 3 s. Real seconds.
// In both modes, showing an ad that was shown before does nothing, and showing one while
// another is on screen is refused with a present failure at the next advance.
//
// Limits: the answers come in request order. The automatic network's choices come from its own
// seeded generator, so a run is repeatable.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AppOpenAds.h"
#include "platform/services/ReportQueue.h"

namespace qb {

class SimulatedAppOpenAds : public AppOpenAdService {
public:
    enum class Mode { Scripted, Automatic };

    static constexpr double kFillShare = 0.85;        // share of automatic loads that fill
    static constexpr double kLoadSecondsMin = 0.8;    // automatic load time, real seconds
    static constexpr double kLoadSecondsMax = 1.2;
    static constexpr double kAdSeconds = 3.0;         // automatic ad length, real seconds
    static constexpr const char* kNoFillMessage = "No fill.";

    explicit SimulatedAppOpenAds(Engine& engine, Mode mode = Mode::Scripted, uint64_t seed = 1);

    // --- AppOpenAdService ---
    void initialize(InitDone done) override;
    void load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request, LoadDone done) override;
    void show(const std::shared_ptr<AppOpenAd>& ad) override;
    void advance(double gameSeconds) override;

    // --- scripted reports ---
    std::string report(const std::string& event, const std::vector<std::string>& args);

    // --- what the service has seen ---
    Mode mode() const { return mode_; }
    int initializations() const { return initializations_; }
    const std::vector<std::string>& loadRequests() const { return loadRequests_; }   // units, in order
    size_t pendingLoads() const { return pending_.size(); }
    bool isAdOnScreen() const { return onScreen_ != nullptr; }
    ScreenOrientation lastOrientation() const { return lastOrientation_; }

    // Advances the automatic network by real seconds without an engine frame (tests).
    void update(double realSeconds) { queue_.advance(realSeconds); }

private:
    struct PendingLoad {
        uint64_t id = 0;
        std::string unit;
        LoadDone done;
    };
    void answerLoad(uint64_t id, bool filled, const std::string& message);
    void deliverPresented();
    void deliverPresentFailed(const std::string& message);
    void deliverDismissed();
    void deliverImpression();
    void deliverPaid(const AdValue& value);
    std::string impossible(const std::string& event) const;

    Engine& engine_;
    Mode mode_;
    StandInRandom random_;
    ReportQueue queue_;
    int initializations_ = 0;
    std::vector<std::string> loadRequests_;
    std::deque<PendingLoad> pending_;
    uint64_t nextLoad_ = 1;
    ScreenOrientation lastOrientation_ = ScreenOrientation::Portrait;
    std::shared_ptr<AppOpenAd> onScreen_;   // shown and not yet dismissed or failed
    bool presented_ = false;
};

// Installs a simulated service as the engine's AppOpenAdService and returns it.
SimulatedAppOpenAds& installSimulatedAppOpenAds(Engine& engine, SimulatedAppOpenAds::Mode mode, uint64_t seed = 1);
// The engine's AppOpenAdService when it is a simulated one, else nullptr.
SimulatedAppOpenAds* findSimulatedAppOpenAds(Engine& engine);

}  // namespace qb
