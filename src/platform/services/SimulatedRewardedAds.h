#pragma once
// A stand-in for the rewarded-video ad service: one ad slot, answered by a script or by itself.
//
// Recipe:
//   auto& ads = qb::installSimulatedRewardedAds(engine, qb::SimulatedRewardedAds::Mode::Scripted);
//   ... the game initialises, loads, shows ...
//   std::string why = ads.report("loaded", {});          // "" when made, else why it cannot be
//   ads.report("revenue", {"0.012", "Network", "unit", "placement"});
//   if (auto* sim = qb::findSimulatedRewardedAds(engine)) sim->loadRequests();
//
// Two modes:
// - Scripted (tests and the driver): initialisation completes by itself (at the next advance);
//   every other report comes from report(EVENT, ARGS), which makes it at once, between frames.
//   EVENT is one of loaded, load-failed CODE, display-failed CODE, displayed, clicked, hidden,
//   reward, revenue AMOUNT NETWORK UNIT PLACEMENT. A report the network could not make at that
//   moment is refused with the reason: a load result needs a load pending; displayed and
//   display-failed need a shown ad not yet displayed; clicked and hidden need an ad on screen;
//   reward and revenue come once per shown ad, while it is on screen or after it has closed.
// - Automatic (the desktop game): a load answers after about a second (0.8 to 1.2 s), filled
//   most of the time (85 %, else NoFill); a shown ad is displayed and paid at once, grants its
//   reward after 4 s and closes right after. Times are real seconds (frames' unscaled time).
// In both modes a show with no ready ad, or while one is on screen, is refused by the service
// itself with a display failure (FullscreenAdNotReady, FullscreenAdAlreadyShowing) at the next
// advance. Loads asked while one is pending merge into it (one answer); a ready ad stays ready
// until shown. Every answer is delivered on the main thread (see RewardedAds.h).
//
// Limits: one unit at a time (the unit of the latest load); the SDK key is only kept to know
// that one was set, and is never shown. The automatic network's choices come from its own
// seeded generator, so a run is repeatable.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/ReportQueue.h"
#include "platform/services/RewardedAds.h"

namespace qb {

class SimulatedRewardedAds : public RewardedAdService {
public:
    enum class Mode { Scripted, Automatic };

    static constexpr const char* kNetworkName = "SimulatedNetwork";
    static constexpr double kFillShare = 0.85;        // share of automatic loads that fill
    static constexpr double kLoadSecondsMin = 0.8;    // automatic load time, real seconds
    static constexpr double kLoadSecondsMax = 1.2;
    static constexpr double kAdSeconds = 4.0;         // automatic ad length, real seconds
    static constexpr double kRevenueMin = 0.005;      // automatic revenue per impression, USD
    static constexpr double kRevenueMax = 0.03;

    explicit SimulatedRewardedAds(Engine& engine, Mode mode = Mode::Scripted, uint64_t seed = 1);

    // --- RewardedAdService ---
    void setInitializedCallback(std::function<void()> done) override { initialized_ = std::move(done); }
    void setSdkKey(const std::string& key) override { hasSdkKey_ = !key.empty(); }
    void initialize() override;
    void setRewardedCallbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void loadRewardedAd(const std::string& unit) override;
    bool isRewardedAdReady(const std::string& unit) const override { return ready_ && unit == unit_; }
    void showRewardedAd(const std::string& unit) override;
    void advance(double gameSeconds) override;

    // --- scripted reports ---
    std::string report(const std::string& event, const std::vector<std::string>& args);

    // --- what the service has seen ---
    Mode mode() const { return mode_; }
    bool isInitialized() const { return initializedDone_; }
    bool hasSdkKey() const { return hasSdkKey_; }
    int loadRequests() const { return loadRequests_; }     // loads asked so far
    int showRequests() const { return showRequests_; }     // shows asked so far
    bool isLoadPending() const { return loadPending_; }
    bool hasReadyAd() const { return ready_; }
    bool isAdOnScreen() const { return onScreen_; }
    const std::string& unit() const { return unit_; }      // the unit of the latest load

    // Advances the automatic network by real seconds without an engine frame (tests).
    void update(double realSeconds) { queue_.advance(realSeconds); }

private:
    // Each applies the report to the slot and tells the game.
    void deliverLoaded();
    void deliverLoadFailed(int code);
    void deliverDisplayFailed(int code);
    void deliverDisplayed();
    void deliverClicked();
    void deliverHidden();
    void deliverReward();
    void deliverRevenue(AdInfo info);
    void refuseShow(const std::string& unit, int code);
    AdInfo info() const;
    std::string impossible(const std::string& event) const;

    Engine& engine_;
    Mode mode_;
    StandInRandom random_;
    ReportQueue queue_;
    Callbacks callbacks_;
    std::function<void()> initialized_;
    bool hasSdkKey_ = false;
    bool initializedDone_ = false;

    std::string unit_;
    int loadRequests_ = 0;
    int showRequests_ = 0;
    bool loadPending_ = false;
    bool ready_ = false;
    bool onScreen_ = false;       // shown and not yet closed or failed
    bool displayed_ = false;      // the ad on screen has been reported displayed
    bool rewardOwed_ = false;     // the last shown ad may still grant its reward
    bool revenueOwed_ = false;    // the last shown ad may still report its revenue
    uint64_t shown_ = 0;          // shows so far, so that a late automatic step knows its ad
};

// Installs a simulated service as the engine's RewardedAdService and returns it.
SimulatedRewardedAds& installSimulatedRewardedAds(Engine& engine, SimulatedRewardedAds::Mode mode, uint64_t seed = 1);
// The engine's RewardedAdService when it is a simulated one, else nullptr.
SimulatedRewardedAds* findSimulatedRewardedAds(Engine& engine);

}  // namespace qb
