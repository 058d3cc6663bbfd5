// The engine's own end: every object is torn down, also those that destroy calls make while the
// engine goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace qb;

namespace {

std::vector<std::string>* gLog = nullptr;

class Noted : public Component {
public:
    std::string tag;
    void onDestroy() override {
        if (gLog) gLog->push_back(tag);
    }
};

// Leaves something behind as it goes (a mark, a spawned effect): more objects than the engine's
// list has room for, so the list must grow under the teardown.
class LeavesMarks : public Component {
public:
    int marks = 0;
    void onDestroy() override {
        for (int i = 0; i < marks; ++i) {
            GameObject& mark = engine().createObject("Mark" + std::to_string(i));
            mark.add<Noted>().tag = "mark";
        }
        if (gLog) gLog->push_back("leaver");
    }
};

TEST(EngineTeardown, ObjectsMadeByDestroyCallsAreTornDownToo) {
    std::vector<std::string> log;
    gLog = &log;
    int marks = 0;
    {
        Engine engine;
        // The leaver first: the objects after it are reached once the list has grown.
        auto& leaver = engine.createObject("Leaver").add<LeavesMarks>();
        for (int i = 0; i < 8; ++i) engine.createObject("Filler").add<Noted>().tag = "filler";
        marks = static_cast<int>(engine.objects().size()) * 4 + 16;
        leaver.marks = marks;
        engine.frame(1.0 / 60);
        EXPECT_TRUE(log.empty());
    }
    gLog = nullptr;
    EXPECT_EQ(std::count(log.begin(), log.end(), "filler"), 8);
    EXPECT_EQ(std::count(log.begin(), log.end(), "leaver"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "mark"), marks) << "each mark hears its own end";
}

}  // namespace
