// `key down NAME` / `key up NAME`: SDL's key names only, each key down once before its up.
#include <gtest/gtest.h>

#include "SimRun.h"
#include "app/sim/Script.h"

namespace qb::sim::test {
namespace {

TEST(KeyCommands, BadWordsAreNamedBeforeAnythingRuns) {
    // These messages are compared in full, including the list of keys, so adding a key to the
    // driver means changing the text here. Names are matched with their case: "w" is refused
    // although W is a key.
    const struct {
        const char* line;
        const char* says;
    } rows[] = {
        {"key down Q", "key: unknown key 'Q' (keys: W A S D Up Down Left Right Escape Return Space F11 F12 Tab)"},
        {"key down w", "key: unknown key 'w' (keys: W A S D Up Down Left Right Escape Return Space F11 F12 Tab)"},
        {"key down", "key: expected 1 argument (key down NAME), got 0"},
        {"key up W S", "key: expected 1 argument (key up NAME), got 2"},
        {"key press W", "key: unknown key action 'press' (down or up)"},
        {"key", "key: expected down or up (key down NAME, key up NAME)"},
    };
    for (const auto& r : rows) {
        const ScriptParse parsed = parseScript(r.line);
        // Exactly one error for each line: a bad word must not cause a second complaint, and the
        // next check reads entry 0.
        ASSERT_EQ(parsed.errors.size(), 1u) << r.line;
        EXPECT_EQ(parsed.errors[0].message, r.says);
    }
    // Parsing looks at each line alone. Leaving Return down at the end is therefore no error, as
    // the parser does not follow which keys are held.
    const ScriptParse good = parseScript("key down Left\nkey up Left\nkey down Return\n");
    ASSERT_TRUE(good.errors.empty());
    EXPECT_EQ(good.commands[0].op, Op::KeyDown);
    EXPECT_EQ(good.commands[0].name, "Left");
    EXPECT_EQ(good.commands[1].op, Op::KeyUp);
}

TEST(KeyCommands, AKeyGoesDownOnceAndUpOnce) {
    TempDir dir;
    const SimResult twice = runSimBinary({dir.write("a.txt", "key down W\nkey down W\n")});
    EXPECT_EQ(twice.status, 1);
    // find is used and not a prefix test, because the message starts with the full path of the
    // temporary directory.
    EXPECT_NE(twice.err.find("a.txt:2: key down W: the key is already down (key up first)"), std::string::npos) << twice.err;
    const SimResult notDown = runSimBinary({dir.write("b.txt", "key down W\nkey up W\nkey up W\n")});
    EXPECT_EQ(notDown.status, 1);
    EXPECT_NE(notDown.err.find("b.txt:3: key up W: the key is not down"), std::string::npos) << notDown.err;
}

}  // namespace
}  // namespace qb::sim::test
