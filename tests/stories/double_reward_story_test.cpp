// The double reward after a won match: the player taps the skip offer and the double-reward
// offer while no ad is ready, then the double reward again once one has loaded; the watched ad
// pays 10 gold once, for the offer tapped last, records its revenue, and the next level loads.
// The network may grant the reward before or after the ad closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "StoryRun.h"
#include "platform/services/Attribution.h"

namespace stories {
namespace {

// The "two" levels: a Hide match of 3 s with a gold pickup at (10, -10). Set up at 61, taken
// at 101 or 102, won at 241, the completion panel 3 s later.
constexpr long kSetUp = 61;
constexpr long kTake = 100;
constexpr long kPanel = kSetUp + 3 * 60 + 3 * 60;
constexpr long kSkipTap = kPanel + 4, kDoubleTap = kPanel + 6;   // taken in the frames after
constexpr long kLoaded = kPanel + 9;                               // the tap that shows comes next
constexpr long kDisplayed = kLoaded + 5, kFirstReport = kLoaded + 10, kSecondReport = kLoaded + 15;
constexpr long kNextLevel = kSecondReport + 100;

struct Order {
    const char* name;
    bool rewardFirst;   // the reward is granted before the ad closes
    int storedGold;     // the balance before the match
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class DoubleReward : public testing::TestWithParam<Order> {};

TEST_P(DoubleReward, PaysTenGoldOnceAndLoadsTheNextLevel) {
    const Order order = GetParam();
    const long rewarded = order.rewardFirst ? kFirstReport : kSecondReport;
    const long hidden = order.rewardFirst ? kSecondReport : kFirstReport;
    const int before = order.storedGold + 1;   // with the pickup's gold
    const int after = int(std::min<long long>(before + 10LL, std::numeric_limits<int>::max()));
    Script s;
    s.setInt("Gold", order.storedGold).boot().to(kSetUp - 1).press("Hide").to(kTake).place("controlled", 10, -10);
    s.to(kSkipTap).press("WatchAd").to(kDoubleTap).press("WatchAdDoubleReward").to(kLoaded).dump();
    s.ad("rewarded", "loaded").press("WatchAdDoubleReward").to(kLoaded + 1).dump();
    s.to(kDisplayed).ad("rewarded", "displayed").ad("rewarded", "revenue 0.0125 TestNetwork unit-7 result-screen").dump();
    for (long f = kFirstReport; f <= kSecondReport; f += kSecondReport - kFirstReport)
        s.to(f).ad("rewarded", f == rewarded ? "reward" : "hidden").dump();
    s.to(kNextLevel).dump();
    const Story story = play(s, Launch("two"));

    const json& waiting = story.at(kLoaded);
    EXPECT_TRUE(waiting["hud"]["completionShown"]);
    EXPECT_EQ(waiting["hud"]["gold"], "1") << "the match's gold, in plain decimal";
    EXPECT_EQ(waiting["wallet"]["gold"], before);
    EXPECT_EQ(logCount(waiting, "Ad not ready"), 2) << "both taps found no ad";
    EXPECT_EQ(waiting["network"]["rewardedShows"], 0);

    const json& showing = story.at(kLoaded + 1);
    EXPECT_TRUE(showing["network"]["rewardedOnScreen"]);
    EXPECT_EQ(showing["network"]["rewardedShows"], 1);
    EXPECT_TRUE(showing["ads"]["resumeFromAds"]) << "the app-open ad must not follow this one";

    const json& paid = story.at(kDisplayed);
    ASSERT_EQ(paid["attribution"].size(), 1u);
    const json& record = paid["attribution"][0];
    EXPECT_EQ(record["source"], qb::Attribution::kSourceAppLovinMax);
    EXPECT_EQ(record["revenue"], 0.0125);
    EXPECT_EQ(record["currency"], "USD");
    EXPECT_EQ(record["network"], "TestNetwork");
    EXPECT_EQ(record["unit"], "unit-7");
    EXPECT_EQ(record["placement"], "result-screen");

    const json& granted = story.at(rewarded);
    EXPECT_EQ(granted["wallet"]["gold"], after) << "10 from the ad, capped at the largest balance";
    EXPECT_EQ(granted["prefs"]["Gold"], after);
    EXPECT_EQ(granted["wallet"]["levelGold"], 11);
    EXPECT_EQ(granted["prefs"]["LevelNumber"], 2);
    EXPECT_EQ(granted["hud"]["gold"], "1") << "the panel is left as it was";
    EXPECT_EQ(logCount(granted, "OnWatchAdSuccessForDoubleReward"), 1);

    const json& closed = story.at(hidden);
    EXPECT_FALSE(closed["ads"]["resumeFromAds"]);
    EXPECT_EQ(closed["ads"]["rewardedLoadRequests"], 2) << "the next ad is asked for at once";

    const json& next = story.at(kNextLevel);
    EXPECT_EQ(next["scenes"], (json{"GamePlay", "Level2"}));
    EXPECT_EQ(next["game"]["level"], 2) << "one step on: only the offer tapped last paid";
    EXPECT_EQ(next["wallet"]["gold"], after) << "paid once";
    EXPECT_EQ(next["wallet"]["levelGold"], 0) << "a new match";
    EXPECT_EQ(logCount(next, "OnWatchAdSuccessForDoubleReward"), 1);
    EXPECT_EQ(next["attribution"].size(), 1u);
    EXPECT_FALSE(next["hud"]["completionShown"]);
}

INSTANTIATE_TEST_SUITE_P(Stories, DoubleReward,
                         testing::Values(Order{"RewardThenClose", true, 0}, Order{"CloseThenReward", false, 0},
                                         Order{"NearTheLargestBalance", true, std::numeric_limits<int>::max() - 5}),
                         [](const testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stories
