// News and answers: the order of the hearers, the newest of a kind, hearers that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/News.h"

using namespace qb;

namespace {

// The order of these values is the order of hearing, so moving one changes who hears first.
enum class Place { First, Second, Third };

class Ear : public Component {};

class NewsTest : public ::testing::Test {
protected:
    // Each ear sits on an object of its own, so a test can destroy one hearer without touching the
    // others.
    Ear& ear(const std::string& name) { return engine.createObject(name).add<Ear>(); }
    // A reaction that writes who heard what.
    News<Place, int>::Reaction writes(const std::string& who) {
        // The name is copied into the reaction because it runs long after the argument is gone.
        // The fixture is held by pointer and outlives its news.
        return [this, who](int n) { heard.push_back(who + " " + std::to_string(n)); };
    }

    Engine engine;
    News<Place, int> news;
    std::vector<std::string> heard;
};

TEST_F(NewsTest, HearersHearInTheOrderOfTheirPlacesNotOfTheirComing) {
    news.hear(Place::Third, ear("c"), writes("c"));
    news.hear(Place::First, ear("a"), writes("a"));
    news.hear(Place::Second, ear("b"), writes("b"));
    news.publish(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 7", "b 7", "c 7"}));
}

TEST_F(NewsTest, ThePlaceHoldsTheNewestHearerAndAHearerThatIsGoneIsSkipped) {
    Ear& old = ear("old");
    news.hear(Place::First, old, writes("old"));
    Ear& newer = ear("new");
    news.hear(Place::First, newer, writes("new"));
    Ear& gone = ear("gone");
    news.hear(Place::Second, gone, writes("gone"));
    // The frame after destroy lets the engine free the object, so the publishing below meets a
    // hearer whose memory is really gone.
    engine.destroy(gone.gameObject());
    engine.frame(1.0 / 60);

    news.publish(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"new 1"}));
    EXPECT_TRUE(news.heard(Place::First));
    EXPECT_FALSE(news.heard(Place::Second));
    EXPECT_FALSE(news.heard(Place::Third));

    // Only the hearer in the place takes itself out of it.
    news.forget(Place::First, old);
    // The older hearer lost the place to the newer one, so its request to be forgotten must change
    // nothing. Otherwise a late cleanup would silence its successor.
    EXPECT_TRUE(news.heard(Place::First));
    news.forget(Place::First, newer);
    EXPECT_FALSE(news.heard(Place::First));
}

TEST_F(NewsTest, AReactionThatChangesALaterPlaceIsSeenInTheSamePublishing) {
    Ear& first = ear("first");
    Ear& replaced = ear("replaced");
    Ear& replacing = ear("replacing");
    news.hear(Place::Third, replaced, writes("replaced"));
    news.hear(Place::First, first, [&](int n) {
        heard.push_back("first " + std::to_string(n));
        // Publishing has reached First when this runs, and Third is still to come, so the new
        // hearer gets this same number: "replacing 2", with no "replaced 2".
        news.hear(Place::Third, replacing, writes("replacing"));
        // The place being served is not run again: the new reaction hears 3 first, not 2. The
        // running one is replaced in the middle of its own call, so news must cope with that.
        news.hear(Place::First, first, writes("first again"));   // replaces the running reaction
    });
    news.publish(2);
    news.publish(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "replacing 2", "first again 3", "replacing 3"}));
}

TEST_F(NewsTest, AnAnswerComesFromTheNewestAnswererWhileItExists) {
    Answer<int> answer;
    EXPECT_FALSE(answer.ready());
    // With nobody to answer, ask gives the type's default value, 0 for int, so callers who must
    // tell that from a real 0 have to test ready first.
    EXPECT_EQ(answer.ask(), 0);
    answer.give(ear("one"), [] { return 1; });
    Ear& two = ear("two");
    answer.give(two, [] { return 2; });
    EXPECT_TRUE(answer.ready());
    EXPECT_EQ(answer.ask(), 2);
    engine.destroy(two.gameObject());
    engine.frame(1.0 / 60);
    // The first answerer still exists but was displaced for good by the second; there is no
    // falling back to it.
    EXPECT_FALSE(answer.ready());
    EXPECT_EQ(answer.ask(), 0);
}

}  // namespace
