// The reminders: every app start clears the app's notifications and schedules three, 1, 3 and
// 7 days ahead, kept in the user's data folder from one start to the next.
#include <fstream>

#include "ServicesFixture.h"

using namespace services_test;

namespace {

// Checks the reminders across app starts that share one data folder. Building an AppRun reads the
// notifications file, while boot() runs the scheduler that replaces what was read, so tests look
// at the state between the two to tell stored reminders from new ones. restart() ends the old run
// before building the next and sets the clock relative to the fixed start time. The later tests
// plant damaged files and expect a log line, a file set aside and a normal schedule afterwards.
class RemindersTest : public ServicesTest {
protected:
    struct Expected {
        const char* title;
        const char* text;
        const char* fireTime;
    };
    void expectReminders(const std::vector<Expected>& expected) {
        const auto& held = run->notices->notifications();
        // An ASSERT, so a wrong count leaves the helper before the loop can index past the shorter
        // list.
        ASSERT_EQ(held.size(), expected.size());
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i].channel, "ID") << i;
            EXPECT_EQ(held[i].notification.title, expected[i].title) << i;
            EXPECT_EQ(held[i].notification.text, expected[i].text) << i;
            EXPECT_EQ(qb::formatIso(held[i].notification.fireTime), expected[i].fireTime) << i;
            EXPECT_FALSE(held[i].notification.shouldAutoCancel) << i;
            EXPECT_EQ(held[i].notification.smallIcon, "") << i;
            EXPECT_EQ(held[i].notification.repeatIntervalSeconds, 0) << i;
        }
    }
    void writeFile(const std::string& text) {
        // Binary mode with truncation puts exactly these bytes in the file, including an embedded
        // NUL, and nothing of the previous content remains.
        std::ofstream(home.path() / qb::LocalNotifications::kFileName, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(RemindersTest, AStartSchedulesThreeRemindersOnTheDefaultChannel) {
    run->boot();
    // Starting on 1 March at 09:30, the 1, 3 and 7 days give 2, 4 and 8 March at the same time.
    // The first title is the name given to qb::App in the fixture; the other two are fixed text.
    expectReminders({{"Quorbel Test", "We missed you!", "2026-03-02T09:30:00"},
                     {"Quorbel", "Hello, It's been a long time to play!", "2026-03-04T09:30:00"},
                     {"Quorbel", "Hello, Here are so many new levels!", "2026-03-08T09:30:00"}});
    ASSERT_EQ(run->notices->channels().size(), 1u);
    const qb::NotificationChannel& c = run->notices->channels().front();
    EXPECT_EQ(c.id, "ID");
    EXPECT_EQ(c.name, "DEFAULT_CHANNEL");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 3);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
    EXPECT_EQ(c.lockScreenVisibility, 0);
}

TEST_F(RemindersTest, TwoStartsLeaveExactlyThreeRemindersTimedFromTheSecond) {
    run->boot();
    restart(2 * 3600 + 15 * 60);   // the same morning, 11:45
    // Checked before boot(), when no scheduler has run in this process yet, so the three can only
    // have come from the file.
    EXPECT_EQ(run->notices->notifications().size(), 3u) << "the first start's reminders were read back";
    run->boot();
    expectReminders({{"Quorbel Test", "We missed you!", "2026-03-02T11:45:00"},
                     {"Quorbel", "Hello, It's been a long time to play!", "2026-03-04T11:45:00"},
                     {"Quorbel", "Hello, Here are so many new levels!", "2026-03-08T11:45:00"}});
    EXPECT_EQ(run->notices->channels().size(), 1u);
    EXPECT_EQ(run->notices->fileError(), "");
}

TEST_F(RemindersTest, AReminderStillInTheTrayGoesAtTheNextStart) {
    run->boot();
    // The clock now reads 3 March 09:30. The reminder due on 2 March has passed and the one due on
    // 4 March has not, which gives exactly one shown.
    restart(2 * 86400);   // two days later: the first reminder has been shown
    EXPECT_EQ(run->notices->shown(run->clock->nowLocal()).size(), 1u);
    run->boot();
    EXPECT_TRUE(run->notices->shown(run->clock->nowLocal()).empty());
    // The new first reminder is one day after this start, so 4 March; the old one for 2 March is
    // gone from the list as well as from the tray.
    EXPECT_EQ(qb::formatIso(run->notices->notifications().front().notification.fireTime), "2026-03-04T09:30:00");
}

TEST_F(RemindersTest, ASecondSchedulerInTheSameRunSchedulesNothing) {
    run->boot();
    // Held through a handle because the duplicate scheduler takes its whole object with it, and a
    // plain pointer would dangle after the frame.
    qb::Handle<qb::GameObject> second = &run->engine.createObject("RemindersAgain");
    second->add<MobileNotificationManager>();
    run->frames(1);
    EXPECT_FALSE(second.isPresent());
    EXPECT_EQ(run->notices->notifications().size(), 3u);
    // The list still ends with id 3 from the first scheduling.
    EXPECT_EQ(run->notices->notifications().back().id, 3);
}

TEST_F(RemindersTest, ABrokenFileIsNamedSetAsideAndTheStartGoesOn) {
    struct Row {
        const char* name;
        std::string text;
        std::string problem;   // part of the one log line
    };
    // Positions count from 1: the first text is 14 characters long, so the error lies at column
    // 15, just past its end, and 1e999 starts at column 39. 18446744073709551615 is 2^64 - 1,
    // above the signed 64-bit maximum. The NUL row passes an explicit length, as a plain literal
    // would end at the NUL and leave a valid empty object. Quoted input is cut after 40
    // characters, which for the syntax error is the opening quote and 39 letters.
    const Row rows[] = {
        {"not json", "{\"channels\": [", "parse error at line 1, column 15"},
        {"not an object", "[1, 2]", "expected an object"},
        {"list of the wrong kind", "{\"notifications\": 3}", "notifications: expected a list"},
        {"fire time not a time", "{\"notifications\": [{\"id\": 1, \"channel\": \"ID\", \"fireTime\": \"tomorrow\"}]}",
         "notifications[0].fireTime: 'tomorrow' is not a local time"},
        {"missing channel", "{\"notifications\": [{\"id\": 1, \"fireTime\": \"2026-03-02T09:30:00\"}]}",
         "notifications[0].channel: is missing"},
        {"flag of the wrong kind", "{\"channels\": [{\"id\": \"ID\", \"enableLights\": \"no\"}]}",
         "channels[0].enableLights: expected true or false"},
        {"number beyond a double's range", "{\"notifications\": [{\"id\": 1, \"color\": 1e999}]}",
         "line 1, column 39: the number 1e999 is too large"},
        {"whole number past the signed range", "{\"notifications\": [{\"id\": 1, \"channel\": \"ID\", \"fireTime\": "
         "\"2026-03-02T09:30:00\", \"color\": 18446744073709551615}]}", "notifications[0].color: expected a whole number"},
        {"content after a NUL byte", std::string("{}\0{\"channels\": 3}", 19), "parse error at line 1, column 3: a NUL byte"},
        {"long text in a syntax error", "{\"channels\": [\"" + std::string(100'000, 'x'),
         "last read: '\"" + std::string(39, 'x') + "...'"},
        {"long text for a time", "{\"notifications\": [{\"id\": 1, \"channel\": \"ID\", \"fireTime\": \"" +
         std::string(100'000, 'x') + "\"}]}", "fireTime: '" + std::string(40, 'x') + "...' is not a local time"},
    };
    for (const Row& row : rows) {
        writeFile(row.text);
        // The file is read while the new run is being built, so its complaint is the first log
        // line and is there before boot().
        restart();
        const std::string file = (home.path() / qb::LocalNotifications::kFileName).string();
        ASSERT_FALSE(run->lines().empty()) << row.name;
        const std::string& line = run->lines().front();
        EXPECT_NE(line.find("notifications file \"" + file + "\": "), std::string::npos) << row.name << ": " << line;
        EXPECT_NE(line.find(row.problem), std::string::npos) << row.name << ": " << line;
        EXPECT_LT(line.size(), 600u) << row.name << ": quoted input is cut short";
        EXPECT_TRUE(std::filesystem::exists(file + ".broken")) << row.name;
        run->boot();
        EXPECT_EQ(run->notices->notifications().size(), 3u) << row.name;
        // Frees the name for the next row; otherwise its file would be set aside as .broken-2 and
        // the check for .broken would prove nothing.
        std::filesystem::remove(file + ".broken");
    }
}

TEST_F(RemindersTest, AFileTooLongToReadIsSetAsideUnread) {
    // The content is well-formed JSON with both lists present, so its length is the one reason to
    // refuse it: the padding alone is 5242880 bytes.
    writeFile("{\"channels\": [], \"notifications\": [], \"padding\": \"" + std::string(5 * 1024 * 1024, ' ') + "\"}");
    restart();
    ASSERT_EQ(run->lines().size(), 1u);
    EXPECT_NE(run->lines().front().find("bytes long, more than the 4 MB a notifications file may be"), std::string::npos)
        << run->lines().front();
    run->boot();
    EXPECT_EQ(run->notices->notifications().size(), 3u);
}

TEST_F(RemindersTest, ASecondBrokenFileKeepsTheFirstOneSetAside) {
    const auto file = home.path() / qb::LocalNotifications::kFileName;
    writeFile("first");
    restart();
    // By now the first file has been moved away, so this creates a new one and does not touch the
    // text set aside.
    writeFile("second");
    restart();
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(file.string() + ".broken"), "first");
    EXPECT_EQ(read(file.string() + ".broken-2"), "second");
    ASSERT_FALSE(run->lines().empty());
    EXPECT_NE(run->lines().front().find(".broken-2"), std::string::npos) << run->lines().front();
}

}  // namespace
