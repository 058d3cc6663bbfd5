// App-open ads: the first one that loads is shown at once, the next one is kept and shown when
// the app comes back to the foreground; not when the player comes back from a rewarded ad (until
// that ad has closed), not while one is on screen, and not once the kept ad is 4 hours old.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"
#include "services/BuildSettings.h"

namespace stories {
namespace {

bool onScreen(const json& d) { return d["network"]["appOpenOnScreen"].get<bool>(); }
size_t loads(const json& d) { return d["ads"]["appOpenLoadRequests"].size(); }

// The start of every story here: the first ad shown at once and closed, the next one loaded and
// kept by frame 15.
// A return while it is on screen shows nothing more.
Script startShowingTheFirstAd() {
    Script s;
    s.boot().to(1).dump().to(5).ad("appopen", "loaded").dump().ad("appopen", "presented").dump();
    s.to(6).appPause().to(8).appResume().to(9).dump();
    s.to(10).ad("appopen", "dismissed").dump().to(15).ad("appopen", "loaded").dump();
    return s;
}

// The dumps of frame `frame`, in the order taken.
std::vector<json> dumpsAt(const Story& story, long frame) {
    std::vector<json> out;
    for (const json& d : story.dumps)
        if (d["frame"] == frame) out.push_back(d);
    return out;
}

TEST(AppOpenStory, ShownAtStartAndOnEveryReturnButNotFromARewardedAd) {
    Script s = startShowingTheFirstAd();
    s.to(20).appPause().to(30).appResume().dump().ad("appopen", "presented").to(35).ad("appopen", "dismissed");
    s.to(40).ad("appopen", "loaded").dump();
    // A rewarded ad: the app goes to the background for it and comes back before the network
    // reports it closed; an app-open ad comes only on a return after that.
    s.to(45).ad("rewarded", "loaded").press("WatchAd").to(46).ad("rewarded", "displayed").dump();
    s.to(50).appPause().to(60).appResume().dump();
    s.to(65).ad("rewarded", "hidden").dump();
    s.to(70).appPause().to(80).appResume().dump();
    const Story story = play(s, Launch("two"));

    const json& boot = story.at(1);
    ASSERT_EQ(loads(boot), 1u);
    EXPECT_EQ(boot["ads"]["appOpenLoadRequests"][0], BuildSettings::kAppOpenAdUnitTier1);
    EXPECT_EQ(boot["log"].back(), "Start request Open App Ads Tier 1");

    const std::vector<json> first = dumpsAt(story, 5);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(onScreen(first[0])) << "the first ad of the run is shown as it loads";
    EXPECT_TRUE(first[1]["ads"]["appOpenShowing"]);
    EXPECT_EQ(first[1]["log"].back(), "Displayed app open ad");
    const json& again = story.at(9);
    EXPECT_TRUE(again["ads"]["appOpenShowing"]) << "a return while it shows changes nothing";
    EXPECT_EQ(loads(again), 1u);
    EXPECT_EQ(logCount(again, "Displayed app open ad"), 1);
    for (const json& line : again["log"])
        EXPECT_EQ(line.get<std::string>().rfind("Failed to present", 0), std::string::npos) << line;
    const json& closed = story.at(10);
    EXPECT_FALSE(closed["ads"]["appOpenShowing"]);
    EXPECT_FALSE(onScreen(closed));
    EXPECT_EQ(logCount(closed, "Closed app open ad"), 1);
    EXPECT_EQ(loads(closed), 2u) << "the next one is asked for at once";
    const json& kept = story.at(15);
    EXPECT_FALSE(onScreen(kept)) << "only the first load of a run shows at once";
    EXPECT_TRUE(kept["ads"]["appOpenAvailable"]);

    EXPECT_TRUE(onScreen(story.at(30))) << "shown on the return to the foreground";
    EXPECT_EQ(loads(story.at(40)), 3u);
    EXPECT_TRUE(story.at(40)["ads"]["appOpenAvailable"]);

    EXPECT_TRUE(story.at(46)["ads"]["resumeFromAds"]);
    const json& fromRewarded = story.at(60);
    EXPECT_FALSE(onScreen(fromRewarded)) << "not on the return from a rewarded ad";
    EXPECT_TRUE(fromRewarded["ads"]["appOpenAvailable"]) << "the ad is kept for later";
    EXPECT_FALSE(story.at(65)["ads"]["resumeFromAds"]);
    EXPECT_TRUE(onScreen(story.at(80))) << "the next return, after the rewarded ad closed, shows it";
}

struct AgeCase {
    long seconds;   // the wall clock's step between the load and the return
    bool shown;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class AppOpenAge : public testing::TestWithParam<AgeCase> {};

TEST_P(AppOpenAge, AKeptAdIsShownOnlyUnderFourHoursOld) {
    const AgeCase c = GetParam();
    Script s = startShowingTheFirstAd();
    s.to(20).appPause().clockAdvance(c.seconds).to(30).appResume().dump();
    const Story story = play(s, Launch("two").clock("2026-03-01T09:30:00"));

    const json& back = story.at(30);
    EXPECT_EQ(onScreen(back), c.shown);
    EXPECT_EQ(back["ads"]["appOpenAvailable"], c.shown);
    EXPECT_EQ(loads(back), 2u) << "an old ad is not replaced either";
}

INSTANTIATE_TEST_SUITE_P(Stories, AppOpenAge,
                         testing::Values(AgeCase{4 * 3600 - 1, true}, AgeCase{4 * 3600, false},
                                         AgeCase{4 * 3600 + 600, false}),
                         [](const testing::TestParamInfo<AgeCase>& info) {
                             return std::to_string(info.param.seconds) + "s";
                         });

}  // namespace
}  // namespace stories
