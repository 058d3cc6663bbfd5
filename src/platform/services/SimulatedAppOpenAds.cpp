/*
 * Plays the part of an app-open ad service without a network. In automatic mode, load and show
 * post their own answers to a queue that advance() drives; in scripted mode those answers come
 * from report(). Both modes end in the same answerLoad and deliver methods. Pending loads wait in
 * a list, while a single pointer holds the ad on screen, and the deliver methods need that pointer
 * set, so callers check it first.
 */
#include "platform/services/SimulatedAppOpenAds.h"

#include <algorithm>

namespace qb {

SimulatedAppOpenAds::SimulatedAppOpenAds(Engine& engine, Mode mode, uint64_t seed)
    : engine_(engine), mode_(mode), random_(seed) {}

void SimulatedAppOpenAds::initialize(InitDone done) {
    ++initializations_;
    // Queued in both modes, so initialization completes at a later advance even when ads are
    // scripted.
    queue_.post(0.0, [done = std::move(done)] {
        if (done) done(AppOpenInitStatus{});
    });
}

void SimulatedAppOpenAds::load(const std::string& unit, ScreenOrientation orientation, const AdRequest& /*request*/,
                               LoadDone done) {
    loadRequests_.push_back(unit);
    lastOrientation_ = orientation;
    const uint64_t id = nextLoad_++;
    pending_.push_back(PendingLoad{id, unit, std::move(done)});
    if (mode_ != Mode::Automatic) return;
    // The delay is drawn now but the fill chance only when the answer is due, so the order of
    // loads and answers affects what a seed produces.
    queue_.post(random_.range(kLoadSecondsMin, kLoadSecondsMax), [this, id] {
        answerLoad(id, random_.unit() < kFillShare, kNoFillMessage);
    });
}

void SimulatedAppOpenAds::show(const std::shared_ptr<AppOpenAd>& ad) {
    if (!ad || ad->hasBeenShown()) return;
    // A refused ad is not marked as shown, so it can be offered again later. The weak pointer
    // means no report comes if the caller drops the ad first.
    if (onScreen_) {
        std::weak_ptr<AppOpenAd> refused = ad;
        queue_.post(0.0, [refused] {
            if (auto a = refused.lock(); a && a->onFailedToPresent) a->onFailedToPresent("Another ad is on screen.");
        });
        return;
    }
    ad->markShown();
    onScreen_ = ad;
    presented_ = false;
    if (mode_ != Mode::Automatic) return;
    std::weak_ptr<AppOpenAd> shown = ad;
    queue_.post(0.0, [this, shown] {
        // The second test matters when the ad is gone and the screen is empty: both pointers are
        // then null and compare equal.
        if (shown.lock() != onScreen_ || !onScreen_) return;
        deliverPresented();
        deliverImpression();
        // The casts drop the fraction, so the value is a whole number from 1000 to 19999; a draw
        // of 0.5 gives 10500.
        deliverPaid(AdValue{"USD", static_cast<double>(static_cast<long long>(random_.range(1000.0, 20000.0)))});
    });
    queue_.post(kAdSeconds, [this, shown] {
        if (shown.lock() != onScreen_ || !onScreen_) return;
        deliverDismissed();
    });
}

void SimulatedAppOpenAds::advance(double /*gameSeconds*/) {
    // Ads run on real time, also while the game's time is frozen.
    queue_.advance(engine_.unscaledDeltaTime());
}

// Loads are matched by id, not by unit, so two loads of the same unit get separate answers. An id
// no longer pending is ignored.
void SimulatedAppOpenAds::answerLoad(uint64_t id, bool filled, const std::string& message) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingLoad& p) { return p.id == id; });
    if (it == pending_.end()) return;
    PendingLoad load = std::move(*it);
    pending_.erase(it);   // before the answer: the caller may load again from inside it
    if (!load.done) return;
    if (filled) {
        load.done(std::make_shared<AppOpenAd>(load.unit), nullptr);
    } else {
        const AppOpenLoadError error{message};
        load.done(nullptr, &error);
    }
}

void SimulatedAppOpenAds::deliverPresented() {
    presented_ = true;
    // This copy keeps the ad alive while its own callback runs, even if the screen pointer changes
    // meanwhile.
    std::shared_ptr<AppOpenAd> ad = onScreen_;
    if (ad->onOpened) ad->onOpened();
}

void SimulatedAppOpenAds::deliverPresentFailed(const std::string& message) {
    std::shared_ptr<AppOpenAd> ad = std::move(onScreen_);
    onScreen_.reset();
    if (ad->onFailedToPresent) ad->onFailedToPresent(message);
}

void SimulatedAppOpenAds::deliverDismissed() {
    // The screen is emptied before the callback, so onClosed can show the next ad at once without
    // being refused.
    std::shared_ptr<AppOpenAd> ad = std::move(onScreen_);
    onScreen_.reset();
    if (ad->onClosed) ad->onClosed();
}

void SimulatedAppOpenAds::deliverImpression() {
    std::shared_ptr<AppOpenAd> ad = onScreen_;
    if (ad->onImpressionRecorded) ad->onImpressionRecorded();
}

void SimulatedAppOpenAds::deliverPaid(const AdValue& value) {
    std::shared_ptr<AppOpenAd> ad = onScreen_;
    if (ad->onPaid) ad->onPaid(value);
}

// Returns the reason an event cannot happen now, or an empty string when it can. The screen check
// comes before the name check, so an unknown event with no ad showing is answered with "no
// app-open ad is on screen".
std::string SimulatedAppOpenAds::impossible(const std::string& event) const {
    if (event == "loaded" || event == "load-error") return pending_.empty() ? "no app-open ad load is pending" : "";
    if (!onScreen_) return "no app-open ad is on screen";
    if ((event == "presented" || event == "present-failed") && presented_)
        return "the app-open ad on screen has already been presented";
    if (event == "presented" || event == "present-failed" || event == "dismissed" || event == "impression" ||
        event == "paid")
        return "";
    return "unknown app-open ad event '" + event + "'";
}

// Empty means the event was delivered; other text says why nothing was. Checks run in order: mode,
// word count, then state, so the deliver methods below find an ad on screen.
std::string SimulatedAppOpenAds::report(const std::string& event, const std::vector<std::string>& args) {
    if (mode_ != Mode::Scripted) return "the app-open ad service answers by itself (automatic mode)";
    const size_t wanted = event == "load-error" || event == "present-failed" ? 1 : event == "paid" ? 2 : 0;
    if (args.size() != wanted)
        return "app-open ad event '" + event + "' takes " + std::to_string(wanted) + " words, got " +
               std::to_string(args.size());
    if (std::string why = impossible(event); !why.empty()) return why;

    // Scripted answers go to the oldest pending load first.
    if (event == "loaded") answerLoad(pending_.front().id, true, {});
    else if (event == "load-error") answerLoad(pending_.front().id, false, args[0]);
    else if (event == "presented") deliverPresented();
    else if (event == "present-failed") deliverPresentFailed(args[0]);
    else if (event == "dismissed") deliverDismissed();
    else if (event == "impression") deliverImpression();
    else {
        // Parsed before delivery, so a bad number leaves the ad untouched: "USD" with "0.012" is
        // paid out, "USD" with "abc" is refused.
        const auto value = reportNumber(args[1]);
        if (!value) return "VALUE '" + args[1] + "' is not a number";
        deliverPaid(AdValue{args[0], *value});
    }
    return {};
}

SimulatedAppOpenAds& installSimulatedAppOpenAds(Engine& engine, SimulatedAppOpenAds::Mode mode, uint64_t seed) {
    auto ads = std::make_unique<SimulatedAppOpenAds>(engine, mode, seed);
    // Taken before the move: ownership passes to the engine, but the object stays where it is, so
    // the reference holds while the engine keeps the service.
    SimulatedAppOpenAds& ref = *ads;
    engine.installService<AppOpenAdService>(std::move(ads));
    return ref;
}

SimulatedAppOpenAds* findSimulatedAppOpenAds(Engine& engine) {
    // Gives null when no service is installed or when the installed one is another implementation.
    return dynamic_cast<SimulatedAppOpenAds*>(engine.findService<AppOpenAdService>());
}

}  // namespace qb
