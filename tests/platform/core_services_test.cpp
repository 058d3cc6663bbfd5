// Services are installed at set-up; asking for one never installed stops the program, saying
// what to install. Every engine has its log; causes that could repeat are told once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Expect.h"

using namespace qb;

namespace {

// Exercises the engine's services and its log through short-lived engines, one to a test. Services
// are installed and asked for by type, and the outcome is read back from the log or from counters
// that the test owns. The two death tests run their statement in a child process, so the stop does
// not end the test run. The last test uses a log on its own, without an engine.
struct NeverInstalled {};

class Ticker : public EngineSystem {
public:
    explicit Ticker(int* advances) : advances_(advances) {}
    SystemOrder systemOrder() const override { return SystemOrder::Tweens; }
    void advance(double) override { ++*advances_; }

private:
    // Not owned: the counter is the test's and must be alive whenever a frame runs, since advance
    // writes through it.
    int* advances_;
};

TEST(EngineServicesDeathTest, AskingForAServiceNeverInstalledStopsAndSaysWhatToInstall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the child's stderr. It holds this file's name, so the message
    // must give the caller's place, and renaming the file breaks the match.
    EXPECT_DEATH(
        {
            Engine engine;
            engine.service<NeverInstalled>();
        },
        "core_services_test.cpp:[0-9]+: expected the service is installed: no .*NeverInstalled is installed: "
        "install it at set-up");
}

TEST(EngineServicesDeathTest, AFailedExpectationNamesThePlaceTheConditionAndTheFix) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int stores = 0;
    // The condition's own text is part of the message, so renaming the local means changing the
    // pattern too.
    EXPECT_DEATH(QB_EXPECT(stores > 0, "install a store first"),
                 "core_services_test.cpp:[0-9]+: expected stores > 0: install a store first");
}

TEST(EngineServices, EveryEngineHasItsLogFromTheStart) {
    Engine engine;
    ASSERT_NE(engine.findService<Log>(), nullptr);
    logLine("to the running engine");
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"to the running engine"});
}

TEST(EngineServices, ReplacingASystemLeavesOnlyTheNewOneInTheFrame) {
    Engine engine;
    int first = 0, second = 0;
    engine.installService(std::make_unique<Ticker>(&first));
    engine.installService(std::make_unique<Ticker>(&second));   // the first is destroyed here
    engine.frame(1.0 / 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(engine.systems().size(), 1u);
}

TEST(EngineServices, InstallingOnceKeepsWhatIsThere) {
    Engine engine;
    int advances = 0;
    Ticker& mine = engine.installService(std::make_unique<Ticker>(&advances));
    struct Plain {
        int n = 7;
    };
    // The first call makes a Plain with n at 7. The 8 written next survives the second call, where
    // a freshly made one would read 7 again.
    EXPECT_EQ(engine.installServiceOnce<Plain>().n, 7);
    engine.service<Plain>().n = 8;
    EXPECT_EQ(engine.installServiceOnce<Plain>().n, 8);
    EXPECT_EQ(&engine.service<Ticker>(), &mine);
}

TEST(EngineServices, AnUnknownOperationIsLoggedOncePerNameAndObject) {
    Engine engine;
    Component& b = engine.createObject("Door").add<Component>();
    for (int i = 0; i < 3; ++i) b.invoke("Open", 0.5);
    b.invoke("Close", 0.5);
    EXPECT_EQ(engine.log().lines(),
              (std::vector<std::string>{
                  "invoke: no operation named \"Open\" on \"Door\"; bind it with bindOperation before invoking it",
                  "invoke: no operation named \"Close\" on \"Door\"; bind it with bindOperation before invoking it"}));
}

TEST(Log, ALineGivenOnceIsKeptOnceAndOthersStillCome) {
    Log log;
    log.lineOnce("the crowd is full");
    log.lineOnce("the crowd is full");
    // The plain call does not look at what was given once: one line from the pair above and one
    // from here make two.
    log.line("the crowd is full");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"the crowd is full", "the crowd is full"}));
}

}  // namespace
