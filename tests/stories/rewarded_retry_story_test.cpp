// The rewarded ad's loads when the network keeps failing: each failure asks again after 2, 4,
// 8, 16, 32 and then 64 seconds for good; a load that succeeds starts the waits again at 2 s.
// Played at 10 frames a second so that the three minutes of waiting stay quick; the waits are
// whole seconds, so every request falls on a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr double kFps = 10;
constexpr long kAnswerAfter = 3;   // frames between a request and the network's answer

struct Failure {
    int code;
    const char* name;   // as the log line names it
    int delay;          // seconds until the next request
};

const std::vector<Failure> kFailures = {
    {204, "NoFill", 2},          {-1009, "NoNetwork", 4},    {-1001, "NetworkTimeout", 8},
    {-1000, "NetworkError", 16}, {-5001, "AdLoadFailed", 32}, {-1, "Unspecified", 64},
    {204, "NoFill", 64},
};

std::string failedLine(const char* name) { return std::string("Rewarded ad failed to load with error code: ") + name; }

TEST(RewardedRetryStory, RepeatedLoadFailuresWaitLongerUpTo64Seconds) {
    // The first request comes with the first frame, when the ad service has initialised.
    constexpr long kFirst = 1;
    Script s;
    s.dump().boot().to(kFirst).dump();
    std::vector<long> requests{kFirst}, failures;
    for (const Failure& f : kFailures) {
        const long failed = requests.back() + kAnswerAfter;
        s.to(failed).ad("rewarded", "load-failed " + std::to_string(f.code)).dump();
        failures.push_back(failed);
        const long next = failed + long(f.delay * kFps);
        s.dumpEach(next - 1, next);
        requests.push_back(next);
    }
    // A load that fills: the count starts again. The ad is shown and fails to display, which
    // asks again at once without counting; the next failure waits 2 s.
    const long loaded = requests.back() + kAnswerAfter;
    s.to(loaded).ad("rewarded", "loaded").dump();
    s.press("WatchAd").to(loaded + 1).dump().ad("rewarded", "display-failed -4205").dump();
    const long refailed = loaded + 1 + kAnswerAfter;
    s.to(refailed).ad("rewarded", "load-failed 204").dump().dumpEach(refailed + 19, refailed + 20);
    const Story story = play(s, Launch("two").fps(kFps));

    const json& beforeBoot = story.dumps.front();
    if (beforeBoot.contains("ads")) {
        EXPECT_EQ(beforeBoot["ads"]["rewardedLoadRequests"], 0) << "nothing asked before the start";
    }
    EXPECT_EQ(story.at(kFirst)["ads"]["rewardedLoadRequests"], 1);
    for (size_t i = 0; i < kFailures.size(); ++i) {
        const Failure& f = kFailures[i];
        const json& atFailure = story.at(failures[i]);
        EXPECT_EQ(atFailure["ads"]["rewardedRetryAttempt"], int(i) + 1) << "failure " << i + 1;
        EXPECT_EQ(atFailure["log"].back(), failedLine(f.name)) << "failure " << i + 1;
        EXPECT_EQ(story.at(requests[i + 1] - 1)["ads"]["rewardedLoadRequests"], int(i) + 1)
            << "not yet " << f.delay << " s after failure " << i + 1;
        EXPECT_EQ(story.at(requests[i + 1])["ads"]["rewardedLoadRequests"], int(i) + 2)
            << f.delay << " s after failure " << i + 1;
    }

    const json& filled = story.at(loaded);
    EXPECT_EQ(filled["ads"]["rewardedRetryAttempt"], 0);
    EXPECT_TRUE(filled["ads"]["rewardedReady"]);
    EXPECT_EQ(filled["log"].back(), "Rewarded ad loaded");
    const json& shown = story.dumps[story.dumps.size() - 5];   // the ad on screen, before its report
    ASSERT_EQ(shown["frame"], loaded + 1);
    EXPECT_TRUE(shown["network"]["rewardedOnScreen"]);
    const json& displayFailed = story.at(loaded + 1);
    EXPECT_EQ(displayFailed["log"].back(), "Rewarded ad failed to display with error code: AdDisplayFailed");
    EXPECT_EQ(displayFailed["ads"]["rewardedLoadRequests"], int(requests.size()) + 1) << "asked again at once";
    EXPECT_EQ(displayFailed["ads"]["rewardedRetryAttempt"], 0) << "a display failure is not counted";
    EXPECT_EQ(story.at(refailed)["ads"]["rewardedRetryAttempt"], 1);
    EXPECT_EQ(story.at(refailed + 19)["ads"]["rewardedLoadRequests"], int(requests.size()) + 1);
    EXPECT_EQ(story.at(refailed + 20)["ads"]["rewardedLoadRequests"], int(requests.size()) + 2)
        << "the waits start again at 2 s";
}

}  // namespace
}  // namespace stories
