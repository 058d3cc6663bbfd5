// The rewarded-ad controller: loading with growing retry waits, showing, the reward event and
// the revenue records.
#include <fstream>
#include <iterator>

#include "ServicesFixture.h"

using namespace services_test;

namespace {

// Every test starts from a booted game whose first load request is still unanswered. That is why a
// test can open with a "loaded" or "load-failed" report without asking for a load first.
class RewardedAdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        run->boot();
    }
    // Game seconds from now until the controller asks for its next load (at most 100 s).
    double secondsUntilNextLoad() {
        // The end of the wait is found by watching the request count, so this must be called after
        // the failure report and before the retry has run. The limit of 6000 frames lies well
        // beyond the longest wait of 64 s; if no load comes, the result is about 100 s and the
        // caller's upper bound fails.
        const int before = run->rewarded->loadRequests();
        const double start = run->engine.time();
        for (int i = 0; i < 6000 && run->rewarded->loadRequests() == before; ++i) run->frames(1);
        return run->engine.time() - start;
    }
    // A loaded ad, shown and closed with the given reports in between.
    void watch(const std::vector<std::string>& reports) {
        // This answers a load that must already be pending. Reports ending in "hidden" make the
        // controller load again, so watch can be called once more; an empty list leaves the ad
        // shown but not yet displayed.
        rewardedReport("loaded");
        run->ads().ShowRewardedAd();
        for (const auto& r : reports) rewardedReport(r);
    }
};

// Upper slack of the wait checks: a delay that ends between two frames is noticed up to one frame
// late.
constexpr double kFrame = 1.0 / 60;

TEST_F(RewardedAdsTest, StartingInitialisesTheServiceLoadsAndStartsAttributionInTheSandbox) {
    EXPECT_TRUE(run->rewarded->isInitialized());
    EXPECT_TRUE(run->rewarded->hasSdkKey());
    EXPECT_EQ(run->rewarded->loadRequests(), 1);
    EXPECT_EQ(run->rewarded->unit(), BuildSettings::kRewardedAdUnit);
    EXPECT_EQ(run->attribution->starts(), 1);
    EXPECT_TRUE(run->attribution->hasAppToken());
    EXPECT_EQ(run->attribution->environment(), qb::Attribution::Environment::Sandbox);
}

TEST_F(RewardedAdsTest, SevenFailuresInARowWaitTwoToSixtyFourSecondsThenStayAtSixtyFour) {
    // The wait doubles with each attempt: 2 s after the first failure, 64 s after the sixth. The
    // seventh entry proves the cap, since another doubling would give 128 s.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) {
        rewardedReport("load-failed", {"204"});
        EXPECT_EQ(run->ads().rewardedRetryAttempt, i + 1);
        // Besides measuring, this runs the game up to the next request, which the failure report
        // of the next round needs as its pending load.
        const double waited = secondsUntilNextLoad();
        // A delayed call runs in the first frame after its time has passed.
        EXPECT_GE(waited, waits[i] - 1e-9) << "failure " << i + 1;
        EXPECT_LT(waited, waits[i] + kFrame + 1e-9) << "failure " << i + 1;
    }
    EXPECT_EQ(run->linesWith("Rewarded ad failed to load with error code: NoFill"), 7);
}

TEST_F(RewardedAdsTest, ASuccessInBetweenStartsTheWaitsAgainAtTwoSeconds) {
    for (int i = 0; i < 3; ++i) {
        rewardedReport("load-failed", {"-1009"});
        // The returned time is not needed here; the call only brings on the next load so that it
        // can fail too.
        secondsUntilNextLoad();
    }
    EXPECT_EQ(run->ads().rewardedRetryAttempt, 3);
    watch({"displayed", "hidden"});   // loaded resets the count; closing loads again at once
    EXPECT_EQ(run->ads().rewardedRetryAttempt, 0);
    // This fails the load requested by the dismissal. Had the count not gone back to 0, it would
    // be the fourth attempt and the wait would be 16 s instead of 2 s.
    rewardedReport("load-failed", {"-1009"});
    const double waited = secondsUntilNextLoad();
    EXPECT_GE(waited, 2.0 - 1e-9);
    EXPECT_LT(waited, 2.0 + kFrame + 1e-9);
    EXPECT_EQ(run->linesWith("Rewarded ad failed to load with error code: NoNetwork"), 4);
}

TEST_F(RewardedAdsTest, RetryWaitsStandStillWhileGameTimeIsFrozen) {
    rewardedReport("load-failed", {"204"});
    run->engine.setTimeScale(0.0f);
    // At normal speed 600 frames are 10 s, five times the wait of the first retry.
    run->frames(600);
    EXPECT_EQ(run->rewarded->loadRequests(), 1);
    run->engine.setTimeScale(1.0f);
    // No game time passed during the freeze, so the full 2 s are still to come, not a remainder.
    EXPECT_NEAR(secondsUntilNextLoad(), 2.0, kFrame + 1e-9);
}

TEST_F(RewardedAdsTest, ADisplayFailureLoadsAgainAtOnceWithoutCountingAnAttempt) {
    EXPECT_EQ(run->rewarded->report("display-failed", {"-4205"}), "no rewarded ad is being shown");
    // An ad is now shown with no report about it yet, the state in which a display failure can be
    // reported.
    watch({});
    rewardedReport("display-failed", {"-4205"});
    EXPECT_EQ(run->rewarded->loadRequests(), 2) << "loaded again in the same call";
    EXPECT_EQ(run->ads().rewardedRetryAttempt, 0);
    EXPECT_EQ(run->linesWith("Rewarded ad failed to display with error code: AdDisplayFailed"), 1);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds) << "only a dismissal clears it";
}

TEST_F(RewardedAdsTest, ShowingWithNoAdReadyOnlyLogsAndKeepsTheHandlers) {
    auto& owner = run->engine.createObject("Screen").add<qb::Component>();
    int rewards = 0;
    // The handler captures the local counter by reference, so all reports that may pay it must be
    // made within this test.
    run->ads().onRewardedVideoResult.add(owner, "OnReward", [&] { ++rewards; });
    run->ads().ShowRewardedAd();
    EXPECT_EQ(run->lines().back(), "Ad not ready");
    EXPECT_EQ(run->rewarded->showRequests(), 0);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(run->ads().onRewardedVideoResult.count(), 1);
    watch({"displayed", "reward", "hidden"});
    EXPECT_EQ(rewards, 1) << "the kept handler is paid by the next ad";
}

TEST_F(RewardedAdsTest, OnlyTheRewardReportPaysAndAHandlerAddedTwiceIsPaidTwice) {
    auto& owner = run->engine.createObject("Screen").add<qb::Component>();
    int rewards = 0;
    run->ads().onRewardedVideoResult.add(owner, "OnReward", [&] { ++rewards; });
    run->ads().onRewardedVideoResult.add(owner, "OnReward", [&] { ++rewards; });
    // The dismissal at the end also requests the load that the second watch answers.
    watch({"displayed", "clicked", "hidden"});
    EXPECT_EQ(rewards, 0) << "closed early: no reward";
    watch({"displayed", "hidden", "reward"});   // the network may reward after the close
    EXPECT_EQ(rewards, 2);
    const std::vector<std::string> expected{"Rewarded ad loaded", "Rewarded ad displayed", "Rewarded ad dismissed",
                                            "Rewarded ad received reward"};
    const auto& lines = run->lines();
    // Only the last four lines are compared because the first watch logged its own. They must be
    // adjacent, so the load requested between the dismissal and the reward may not log a line.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lines.end() - 4));
}

TEST_F(RewardedAdsTest, ResumeFromAdsIsSetByTheShowAndClearedByTheDismissal) {
    rewardedReport("loaded");
    run->ads().ShowRewardedAd();
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    rewardedReport("displayed");
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    rewardedReport("hidden");
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    // One request came from the boot and one from the dismissal.
    EXPECT_EQ(run->rewarded->loadRequests(), 2);
}

TEST_F(RewardedAdsTest, EveryPaidImpressionSendsOneRevenueRecordAndTheTokenIsNeverWritten) {
    watch({"displayed"});
    // The words are the amount, the network, the unit and the placement, in that order, as the
    // checks below read them back. The recorded unit is the one in this report, not the one the
    // load was requested with.
    rewardedReport("revenue", {"0.0125", "AppLovin", "0123456789abcdef", "result-screen"});
    rewardedReport("hidden");
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(run->attribution->adRevenues().size(), 1u);
    const auto& r = run->attribution->adRevenues().front();
    EXPECT_EQ(r.source, qb::Attribution::kSourceAppLovinMax);
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "AppLovin");
    EXPECT_EQ(r.unit, "0123456789abcdef");
    EXPECT_EQ(r.placement, "result-screen");
    EXPECT_FALSE(r.beforeStart);
    EXPECT_EQ(run->linesWith("Rewarded ad revenue paid"), 1);

    // The service is still running when the file is read, so a record must reach the file when it
    // is made and not wait for a shutdown.
    std::ifstream file(run->attribution->filePath());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "{\"record\":\"start\",\"environment\":\"sandbox\"}\n"
              "{\"record\":\"adRevenue\",\"source\":\"applovin_max_sdk\",\"revenue\":0.0125,\"currency\":\"USD\","
              "\"network\":\"AppLovin\",\"unit\":\"0123456789abcdef\",\"placement\":\"result-screen\"}\n");
    EXPECT_EQ(text.find(BuildSettings::kAttributionAppToken), std::string::npos);
    for (const auto& line : run->lines()) {
        EXPECT_EQ(line.find(BuildSettings::kAttributionAppToken), std::string::npos) << line;
        EXPECT_EQ(line.find(BuildSettings::kAdSdkKey), std::string::npos) << line;
    }
}

TEST_F(RewardedAdsTest, ASecondControllerRemovesItsWholeObjectAndTheFirstKeepsServing) {
    MaxMediationController* first = &run->ads();
    qb::GameObject& again = run->engine.createObject("AdsAgain");
    // The handle is taken while the object exists, so the test can later ask whether it is gone
    // without touching the reference, which is no longer valid then.
    qb::Handle<qb::GameObject> secondObject = &again;
    again.add<MaxMediationController>();
    // The removal need not happen inside add; it must be complete after one frame.
    run->frames(1);
    EXPECT_FALSE(secondObject.isPresent());
    EXPECT_EQ(MaxMediationController::Instance.get(), first);
    EXPECT_EQ(run->rewarded->loadRequests(), 1) << "the second one started nothing";
}

}  // namespace
