/*
 * Plays one rewarded-ad slot by turning requests and scripted reports into the same callbacks.
 * Requests change the slot's flags at once, while initialisation, refusals and automatic answers
 * wait in the queue until advance() runs it. Scripted reports skip the queue: report() checks the
 * event against the flags, then calls the deliver method that automatic mode also uses. Those
 * methods update the flags before calling the game, so a callback sees the new state and can ask
 * for the next load or show.
 */
#include "platform/services/SimulatedRewardedAds.h"

#include <memory>

namespace qb {

SimulatedRewardedAds::SimulatedRewardedAds(Engine& engine, Mode mode, uint64_t seed)
    : engine_(engine), mode_(mode), random_(seed) {}

void SimulatedRewardedAds::initialize() {
    // Both modes: the service is up at once; the game hears it in the next systems phase.
    queue_.post(0.0, [this] {
        // A repeated initialize() posts another step, but this flag lets the callback run once.
        // The callback is looked up on delivery, so it may be set after initialize() and before
        // the next advance.
        if (initializedDone_) return;
        initializedDone_ = true;
        if (initialized_) initialized_();
    });
}

void SimulatedRewardedAds::loadRewardedAd(const std::string& unit) {
    ++loadRequests_;
    // Stored even when the load merges, so the single answer names the latest unit: loading "a"
    // then "b" before the answer gives one callback, for "b".
    unit_ = unit;
    if (loadPending_) return;   // merged into the load already under way
    loadPending_ = true;
    if (mode_ != Mode::Automatic) return;
    queue_.post(random_.range(kLoadSecondsMin, kLoadSecondsMax), [this] {
        if (!loadPending_) return;
        // Fill is drawn when the answer falls due, not when the load is asked. All draws share one
        // generator, so moving this one changes the sequence a seed produces.
        if (random_.unit() < kFillShare) deliverLoaded();
        else deliverLoadFailed(kNoFill);
    });
}

void SimulatedRewardedAds::showRewardedAd(const std::string& unit) {
    ++showRequests_;
    // Tested before readiness because another load can fill while an ad is on screen; a ready ad
    // must still not replace the one showing.
    if (onScreen_) return refuseShow(unit, kFullscreenAdAlreadyShowing);
    if (!isRewardedAdReady(unit)) return refuseShow(unit, kFullscreenAdNotReady);
    // Showing uses up the ready ad, so the next show needs a new load.
    ready_ = false;
    onScreen_ = true;
    displayed_ = false;
    // A new show starts fresh debts, replacing whatever the previous ad had left unreported.
    rewardOwed_ = true;
    revenueOwed_ = true;
    // The queued steps carry this number and do nothing once another ad has been shown or this one
    // has left the screen.
    const uint64_t ad = ++shown_;
    if (mode_ != Mode::Automatic) return;
    queue_.post(0.0, [this, ad] {
        if (ad != shown_ || !onScreen_) return;
        deliverDisplayed();
        AdInfo paid = info();
        paid.revenue = random_.range(kRevenueMin, kRevenueMax);
        deliverRevenue(paid);
    });
    queue_.post(kAdSeconds, [this, ad] {
        if (ad != shown_ || !onScreen_) return;
        // The reward goes out before the close, so the game already has it when its hidden
        // callback runs.
        deliverReward();
        deliverHidden();
    });
}

void SimulatedRewardedAds::advance(double /*gameSeconds*/) {
    // An ad on screen runs on real time, also while the game's time is frozen.
    queue_.advance(engine_.unscaledDeltaTime());
}

// Leaves the slot untouched, so an ad already on screen carries on. The details are built from the
// refused unit rather than info(), since that unit can differ from the latest loaded one.
void SimulatedRewardedAds::refuseShow(const std::string& unit, int code) {
    queue_.post(0.0, [this, unit, code] {
        AdInfo refused;
        refused.adUnitIdentifier = unit;
        refused.networkName = kNetworkName;
        if (callbacks_.displayFailed) callbacks_.displayFailed(unit, AdErrorInfo{code}, refused);
    });
}

AdInfo SimulatedRewardedAds::info() const {
    AdInfo i;
    i.adUnitIdentifier = unit_;
    i.networkName = kNetworkName;
    return i;
}

void SimulatedRewardedAds::deliverLoaded() {
    loadPending_ = false;
    ready_ = true;
    if (callbacks_.loaded) callbacks_.loaded(unit_, info());
}

void SimulatedRewardedAds::deliverLoadFailed(int code) {
    // Cleared before the callback so that a retry from inside it starts a new load instead of
    // merging into this finished one. An ad that was already ready stays ready.
    loadPending_ = false;
    if (callbacks_.loadFailed) callbacks_.loadFailed(unit_, AdErrorInfo{code});
}

void SimulatedRewardedAds::deliverDisplayFailed(int code) {
    onScreen_ = false;
    // An ad that failed to display owes nothing, so later reward or revenue reports are refused.
    rewardOwed_ = false;
    revenueOwed_ = false;
    if (callbacks_.displayFailed) callbacks_.displayFailed(unit_, AdErrorInfo{code}, info());
}

void SimulatedRewardedAds::deliverDisplayed() {
    displayed_ = true;
    if (callbacks_.displayed) callbacks_.displayed(unit_, info());
}

void SimulatedRewardedAds::deliverClicked() {
    if (callbacks_.clicked) callbacks_.clicked(unit_, info());
}

void SimulatedRewardedAds::deliverHidden() {
    // The reward and revenue debts are kept, which lets a script report either one after the
    // close, until the next show resets them.
    onScreen_ = false;
    if (callbacks_.hidden) callbacks_.hidden(unit_, info());
}

void SimulatedRewardedAds::deliverReward() {
    rewardOwed_ = false;
    if (callbacks_.receivedReward) callbacks_.receivedReward(unit_, AdReward{"Reward", 1}, info());
}

void SimulatedRewardedAds::deliverRevenue(AdInfo paid) {
    revenueOwed_ = false;
    // The unit comes from the report itself, so a script may name one other than the slot's.
    if (callbacks_.revenuePaid) callbacks_.revenuePaid(paid.adUnitIdentifier, paid);
}

// Returns an empty string when the event can happen now, else the reason it cannot. It changes
// nothing, so report() can ask before delivering.
std::string SimulatedRewardedAds::impossible(const std::string& event) const {
    if (!initializedDone_) return "the rewarded-ad service has not been initialised";
    if (event == "loaded" || event == "load-failed")
        return loadPending_ ? "" : "no rewarded ad load is pending";
    if (event == "displayed" || event == "display-failed") {
        if (!onScreen_) return "no rewarded ad is being shown";
        return displayed_ ? "the rewarded ad on screen has already been displayed" : "";
    }
    if (event == "clicked" || event == "hidden") return onScreen_ ? "" : "no rewarded ad is on screen";
    if (event == "reward") return rewardOwed_ ? "" : "no shown rewarded ad still owes its reward";
    if (event == "revenue") return revenueOwed_ ? "" : "no shown rewarded ad still owes its revenue";
    return "unknown rewarded ad event '" + event + "'";
}

std::string SimulatedRewardedAds::report(const std::string& event, const std::vector<std::string>& args) {
    if (mode_ != Mode::Scripted) return "the rewarded-ad service answers by itself (automatic mode)";
    // An unknown event counts as taking no words, so with arguments it gets the word-count
    // message, and without them impossible() names it as unknown.
    const size_t wanted = event == "load-failed" || event == "display-failed" ? 1 : event == "revenue" ? 4 : 0;
    if (args.size() != wanted)
        return "rewarded ad event '" + event + "' takes " + std::to_string(wanted) + " words, got " +
               std::to_string(args.size());
    if (std::string why = impossible(event); !why.empty()) return why;

    if (event == "loaded") deliverLoaded();
    else if (event == "displayed") deliverDisplayed();
    else if (event == "clicked") deliverClicked();
    else if (event == "hidden") deliverHidden();
    else if (event == "reward") deliverReward();
    else if (event == "load-failed" || event == "display-failed") {
        // Parsed before any delivery, so a malformed code leaves the slot as it was.
        const auto code = reportWholeNumber(args[0]);
        if (!code) return "CODE '" + args[0] + "' is not a whole number";
        if (event == "load-failed") deliverLoadFailed(*code);
        else deliverDisplayFailed(*code);
    } else {
        // Just revenue can reach this branch, since impossible() has already turned unknown events
        // away. An amount of zero is accepted.
        const auto amount = reportNumber(args[0]);
        if (!amount || *amount < 0.0) return "AMOUNT '" + args[0] + "' is not a revenue in US dollars";
        AdInfo paid;
        paid.revenue = *amount;
        paid.networkName = args[1];
        paid.adUnitIdentifier = args[2];
        paid.placement = args[3];
        deliverRevenue(paid);
    }
    return {};
}

SimulatedRewardedAds& installSimulatedRewardedAds(Engine& engine, SimulatedRewardedAds::Mode mode, uint64_t seed) {
    auto ads = std::make_unique<SimulatedRewardedAds>(engine, mode, seed);
    // Taken before the move, which leaves the local pointer empty; the object itself stays at the
    // same address.
    SimulatedRewardedAds& ref = *ads;
    engine.installService<RewardedAdService>(std::move(ads));
    return ref;
}

SimulatedRewardedAds* findSimulatedRewardedAds(Engine& engine) {
    // The cast gives null both for a service of another type and when there is none.
    return dynamic_cast<SimulatedRewardedAds*>(engine.findService<RewardedAdService>());
}

}  // namespace qb
