// Reminders across two starts on one phone: each start clears what the last one scheduled (also
// reminders already due) and schedules three, 1, 3 and 7 calendar days from its own local time.
#include <gtest/gtest.h>

#include <string>

#include "StoryRun.h"
#include "services/BuildSettings.h"

namespace stories {
namespace {

struct Reminder {
    std::string title, text, fireTime;
};

struct TwoStarts {
    const char* name;
    const char* first;    // the wall clock at each start, local time
    const char* second;
    Reminder expected[3];
};

void PrintTo(const TwoStarts& c, std::ostream* os) { *os << c.name; }

const char* kProduct = BuildSettings::kProductName;

class Reminders : public testing::TestWithParam<TwoStarts> {};

TEST_P(Reminders, TwoStartsLeaveExactlyThreeTimedFromTheSecond) {
    const TwoStarts c = GetParam();
    Device phone;
    Script s;
    s.boot().to(5).dump();
    const Story first = play(s, Launch("two").home(phone.path()).clock(c.first));
    const Story second = play(s, Launch("two").home(phone.path()).clock(c.second));

    ASSERT_EQ(first.at(5)["notifications"].size(), 3u);
    EXPECT_EQ(first.at(5)["notifications"][0]["fireTime"].get<std::string>().substr(11), std::string(c.first).substr(11))
        << "the first start's own reminders come at its time of day";
    const json& left = second.at(5)["notifications"];
    ASSERT_EQ(left.size(), 3u) << left.dump();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(left[i]["channel"], "ID") << "reminder " << i + 1;
        EXPECT_EQ(left[i]["title"], c.expected[i].title) << "reminder " << i + 1;
        EXPECT_EQ(left[i]["text"], c.expected[i].text) << "reminder " << i + 1;
        EXPECT_EQ(left[i]["fireTime"], c.expected[i].fireTime) << "reminder " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, Reminders,
    testing::Values(
        // Twice within a day, the second start on the last day of February.
        TwoStarts{"SameDay",
                  "2026-02-27T08:00:00",
                  "2026-02-27T23:59:59",
                  {{kProduct, "We missed you!", "2026-02-28T23:59:59"},
                   {"Quorbel", "Hello, It's been a long time to play!", "2026-03-02T23:59:59"},
                   {"Quorbel", "Hello, Here are so many new levels!", "2026-03-06T23:59:59"}}},
        // Back after nine days, when all three of the first start's reminders have come.
        TwoStarts{"NineDaysLater",
                  "2026-03-01T09:30:00",
                  "2026-03-10T18:45:10",
                  {{kProduct, "We missed you!", "2026-03-11T18:45:10"},
                   {"Quorbel", "Hello, It's been a long time to play!", "2026-03-13T18:45:10"},
                   {"Quorbel", "Hello, Here are so many new levels!", "2026-03-17T18:45:10"}}}),
    [](const testing::TestParamInfo<TwoStarts>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stories
