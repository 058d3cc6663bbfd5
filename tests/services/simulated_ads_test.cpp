// The simulated ad services: scripted reports refused when the network could not make them,
// answers never inside the request, and the automatic network of the desktop game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"

namespace {

using Rewarded = qb::SimulatedRewardedAds;
using AppOpen = qb::SimulatedAppOpenAds;

// What a caller of the rewarded service heard, in order.
struct RewardedEar {
    // Reports that reached the callbacks; a refused report must leave no entry here.
    std::vector<std::string> heard;
    qb::RewardedAdService::Callbacks callbacks() {
        // The handlers hold a pointer to this object, so it must stay alive and in place for as
        // long as the service may report.
        qb::RewardedAdService::Callbacks c;
        c.loaded = [this](const std::string&, const qb::AdInfo&) { heard.push_back("loaded"); };
        c.loadFailed = [this](const std::string&, const qb::AdErrorInfo& e) { heard.push_back("load-failed " + qb::errorCodeName(e.code)); };
        c.displayFailed = [this](const std::string&, const qb::AdErrorInfo& e, const qb::AdInfo&) {
            heard.push_back("display-failed " + qb::errorCodeName(e.code));
        };
        c.displayed = [this](const std::string&, const qb::AdInfo&) { heard.push_back("displayed"); };
        c.clicked = [this](const std::string&, const qb::AdInfo&) { heard.push_back("clicked"); };
        c.hidden = [this](const std::string&, const qb::AdInfo&) { heard.push_back("hidden"); };
        c.receivedReward = [this](const std::string&, const qb::AdReward&, const qb::AdInfo&) { heard.push_back("reward"); };
        // Zero revenue gets its own word, so a test expecting "revenue" also proves that the
        // amount was positive.
        c.revenuePaid = [this](const std::string&, const qb::AdInfo& i) { heard.push_back(i.revenue > 0 ? "revenue" : "revenue 0"); };
        return c;
    }
};

TEST(SimulatedRewardedAds, ScriptedReportsTheNetworkCouldNotMakeAreRefusedWithTheReason) {
    qb::Engine engine;
    Rewarded& ads = qb::installSimulatedRewardedAds(engine, Rewarded::Mode::Scripted);
    RewardedEar ear;
    EXPECT_EQ(ads.report("loaded", {}), "the rewarded-ad service has not been initialised");
    ads.initialize();
    // Initialisation gets a frame to finish. The first row then shows the refusal changing from
    // "not initialised" to "no load is pending".
    engine.frame(1.0 / 60);
    ads.setRewardedCallbacks(ear.callbacks());
    struct Row {
        const char* event;
        std::vector<std::string> args;
        const char* refusal;   // "" when the report is made
    };
    // One story, step by step: the refusals come where a real network could not answer.
    const Row rows[] = {
        {"loaded", {}, "no rewarded ad load is pending"},
        {"displayed", {}, "no rewarded ad is being shown"},
        {"reward", {}, "no shown rewarded ad still owes its reward"},
        {"load-failed", {"204", "extra"}, "rewarded ad event 'load-failed' takes 1 words, got 2"},
        {"loaded", {}, ""},             // after the load below
        {"hidden", {}, "no rewarded ad is on screen"},
        {"displayed", {}, ""},          // after the show below
        {"displayed", {}, "the rewarded ad on screen has already been displayed"},
        {"revenue", {"-1", "N", "U", "P"}, "AMOUNT '-1' is not a revenue in US dollars"},
        {"revenue", {"0.01", "N", "U", "P"}, ""},
        {"revenue", {"0.01", "N", "U", "P"}, "no shown rewarded ad still owes its revenue"},
        {"hidden", {}, ""},
        {"reward", {}, ""},             // after the close: the network may do so
        {"reward", {}, "no shown rewarded ad still owes its reward"},
        {"clicked", {}, "no rewarded ad is on screen"},
    };
    for (const Row& row : rows) {
        // An accepted "loaded" needs a pending load and an accepted "displayed" needs a show, so
        // these two lines make the request just before the report. Rows that expect a refusal get
        // no such help.
        if (std::string(row.event) == "loaded" && row.refusal[0] == '\0') ads.loadRewardedAd("unit");
        if (std::string(row.event) == "displayed" && row.refusal[0] == '\0') ads.showRewardedAd("unit");
        EXPECT_EQ(ads.report(row.event, row.args), row.refusal) << row.event;
    }
    // Five of the rows are accepted, and exactly these five are heard.
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden", "reward"}));
}

TEST(SimulatedRewardedAds, AShowWithNoReadyAdIsRefusedAtTheNextFrameNotInsideTheCall) {
    qb::Engine engine;
    Rewarded& ads = qb::installSimulatedRewardedAds(engine, Rewarded::Mode::Scripted);
    RewardedEar ear;
    ads.setRewardedCallbacks(ear.callbacks());
    ads.showRewardedAd("unit");
    // Checked before a frame runs, because a caller may not be ready for an answer while it is
    // still inside its own request.
    EXPECT_TRUE(ear.heard.empty());
    engine.frame(1.0 / 60);
    EXPECT_EQ(ear.heard, std::vector<std::string>{"display-failed FullscreenAdNotReady"});
}

TEST(SimulatedRewardedAds, TheAutomaticNetworkLoadsInAboutASecondAndAShownAdRewardsThenCloses) {
    qb::Engine engine;
    Rewarded& ads = qb::installSimulatedRewardedAds(engine, Rewarded::Mode::Automatic, 7);
    RewardedEar ear;
    ads.setRewardedCallbacks(ear.callbacks());
    EXPECT_NE(ads.report("loaded", {}), "") << "no script in automatic mode";
    // Loads until one fills: each answer comes 0.8 to 1.2 s after its request.
    int frames = 0;
    // A load that does not fill is simply requested again. The frame count restarts with each
    // request, so the limit of 3600 frames, or 60 s, applies to a single answer and not to the
    // whole search.
    while (!ads.hasReadyAd() && frames < 60 * 60) {
        if (!ads.isLoadPending()) {
            ads.loadRewardedAd("unit");
            frames = 0;
        }
        engine.frame(1.0 / 60);
        ++frames;
        if (!ads.isLoadPending()) {
            // 0.8 s is 48 frames and 1.2 s is 72 frames at 60 per second; the upper bound adds one
            // frame for an answer whose time passes between frames.
            EXPECT_GE(frames, 48) << "answered after " << frames << " frames";
            EXPECT_LE(frames, 73) << "answered after " << frames << " frames";
        }
    }
    ASSERT_TRUE(ads.hasReadyAd());
    // The loads above left "loaded" and perhaps some failures, which would spoil the exact
    // comparisons below.
    ear.heard.clear();
    engine.setTimeScale(0.0f);   // an ad on screen runs on real time
    ads.showRewardedAd("unit");
    engine.frame(1.0 / 60);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"displayed", "revenue"}));
    // These 240 frames are 4 s of real time. With the time scale at zero, an ad timed by game time
    // would never reach its reward or its close.
    for (int i = 0; i < 4 * 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
}

// Forty loads in a row: the frame count of each answer and whether it filled.
std::vector<std::pair<int, bool>> automaticLoads(uint64_t seed) {
    qb::Engine engine;
    Rewarded& ads = qb::installSimulatedRewardedAds(engine, Rewarded::Mode::Automatic, seed);
    std::vector<std::pair<int, bool>> answers;
    for (int i = 0; i < 40; ++i) {
        ads.loadRewardedAd("unit");
        int frames = 0;
        // The limit of 120 frames is 2 s, above the 1.2 s of the slowest answer, so it only stops
        // a load that is never answered.
        while (ads.isLoadPending() && frames < 120) {
            engine.frame(1.0 / 60);
            ++frames;
        }
        answers.emplace_back(frames, ads.hasReadyAd());
        if (ads.hasReadyAd()) ads.showRewardedAd("unit");   // makes room for the next load
        // The shown ad is waited out for at most 5 s, so that the next round starts with a free
        // screen. After a load that did not fill, the loop ends at once.
        for (int f = 0; f < 5 * 60 && ads.isAdOnScreen(); ++f) engine.frame(1.0 / 60);
    }
    return answers;
}

TEST(SimulatedRewardedAds, TheSameSeedGivesTheSameNetworkAndMostLoadsFill) {
    const auto first = automaticLoads(5);
    // Each call builds its own engine, so equality means that both the answer times and the fills
    // depend on the seed alone.
    EXPECT_EQ(first, automaticLoads(5));
    const auto filled = std::count_if(first.begin(), first.end(), [](const auto& a) { return a.second; });
    // The seed is fixed, so these bounds give the same result in every run and cannot fail by
    // chance.
    EXPECT_GT(filled, 25);
    EXPECT_LT(filled, 40) << "some loads do not fill";
}

TEST(SimulatedAppOpenAds, ScriptedReportsNeedAPendingLoadOrAnAdOnScreen) {
    qb::Engine engine;
    AppOpen& ads = qb::installSimulatedAppOpenAds(engine, AppOpen::Mode::Scripted);
    std::vector<std::string> heard;
    std::shared_ptr<qb::AppOpenAd> kept;
    auto load = [&] {
        ads.load("unit", qb::ScreenOrientation::Portrait, {}, [&](std::shared_ptr<qb::AppOpenAd> ad, const qb::AppOpenLoadError* e) {
            // A non-null error marks a failed load and is tested first, because only a successful
            // answer has an ad to ask for its unit.
            heard.push_back(e ? "error " + e->message : "ad " + ad->unit());
            // A failed load stores its empty pointer here as well, so the last answer decides what
            // is kept.
            kept = ad;
        });
    };
    EXPECT_EQ(ads.report("loaded", {}), "no app-open ad load is pending");
    EXPECT_EQ(ads.report("presented", {}), "no app-open ad is on screen");
    load();
    // Two loads may be pending together, and each report answers one of them. The failure is
    // reported first and the success second, which leaves the ad in kept.
    load();
    EXPECT_EQ(ads.report("load-error", {"NoFill"}), "");
    EXPECT_EQ(ads.report("loaded", {}), "");
    ASSERT_TRUE(kept);
    // The handlers belong to the ad itself and are set before the show, so that none of its
    // reports is missed.
    kept->onOpened = [&] { heard.push_back("opened"); };
    kept->onPaid = [&](const qb::AdValue& v) { heard.push_back("paid " + v.currencyCode); };
    kept->onClosed = [&] { heard.push_back("closed"); };
    ads.show(kept);
    // The refused value leaves the ad on screen and its payment open, as the accepted "paid" below
    // shows.
    EXPECT_EQ(ads.report("paid", {"USD", "x"}), "VALUE 'x' is not a number");
    EXPECT_EQ(ads.report("presented", {}), "");
    // A failure to present can come only in place of the presentation, not after it.
    EXPECT_EQ(ads.report("present-failed", {"late"}), "the app-open ad on screen has already been presented");
    EXPECT_EQ(ads.report("paid", {"USD", "1200"}), "");
    EXPECT_EQ(ads.report("dismissed", {}), "");
    ads.show(kept);   // shown before: nothing happens
    EXPECT_FALSE(ads.isAdOnScreen());
    EXPECT_EQ(heard, (std::vector<std::string>{"error NoFill", "ad unit", "opened", "paid USD", "closed"}));
}

TEST(SimulatedAppOpenAds, TheAutomaticNetworkPresentsAtOnceAndClosesAfterThreeSeconds) {
    qb::Engine engine;
    AppOpen& ads = qb::installSimulatedAppOpenAds(engine, AppOpen::Mode::Automatic, 3);
    std::shared_ptr<qb::AppOpenAd> kept;
    // A load may fail to fill, which leaves kept empty, so up to 20 are tried.
    for (int attempt = 0; attempt < 20 && !kept; ++attempt) {
        ads.load("unit", qb::ScreenOrientation::Portrait, {}, [&](std::shared_ptr<qb::AppOpenAd> ad, const qb::AppOpenLoadError*) { kept = ad; });
        // 75 frames are 1.25 s, just past the latest answer at 1.2 s, or 72 frames.
        for (int i = 0; i < 75; ++i) engine.frame(1.0 / 60);
        EXPECT_EQ(ads.pendingLoads(), 0u) << "every load is answered within 1.2 s";
    }
    ASSERT_TRUE(kept);
    std::vector<std::string> heard;
    kept->onOpened = [&] { heard.push_back("opened"); };
    kept->onImpressionRecorded = [&] { heard.push_back("impression"); };
    kept->onPaid = [&](const qb::AdValue&) { heard.push_back("paid"); };
    kept->onClosed = [&] { heard.push_back("closed"); };
    ads.show(kept);
    EXPECT_TRUE(heard.empty()) << "never inside the request";
    engine.frame(1.0 / 60);
    // All three reports arrive in the single frame after the show, in this order.
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid"}));
    // 180 frames are the 3 s the ad stays open, counted from the frame that presented it.
    for (int i = 0; i < 3 * 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(heard.back(), "closed");
}

}  // namespace
