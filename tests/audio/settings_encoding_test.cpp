// The mute and silent switches: how they are stored and read back.
#include <functional>
#include <optional>

#include "AudioFixture.h"

using namespace audio_test;

namespace {

// Checks how two boolean switches map to strings in the preferences store. A Switch bundles a
// store key with the getter and setter of the object that owns it, so the same steps run over
// both. The tests either write the store directly and read through the getter, or write through
// the setter and look at the stored string.
struct Switch {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
};

struct StoredCase {
    std::optional<std::string> stored;   // nothing: the key is absent
    bool reads;
};

class SwitchEncodingTest : public AudioTest {
protected:
    // The lambdas look up Instance when they are called, not when the list is built, so boot() has
    // to come before the first read or write.
    std::vector<Switch> switches() {
        return {{"isMuted", [] { return Sounds::Instance->isMuted(); }, [](bool v) { Sounds::Instance->isMuted(v); }},
                {"isSilent", [] { return Vibrations::Instance->isSilent(); },
                 [](bool v) { Vibrations::Instance->isSilent(v); }}};
    }
};

TEST_F(SwitchEncodingTest, OnlyExactlyUpperCaseTReadsAsSwitchedOn) {
    // The last case gives its length explicitly to keep the zero byte: a comparison that stopped
    // at that byte would take it for "T".
    const std::vector<StoredCase> cases = {
        {std::nullopt, false}, {"T", true},     {"F", false},  {"t", false},  {"true", false},
        {"TRUE", false},       {"1", false},    {"", false},   {"T ", false}, {" T", false},
        {"TT", false},         {std::string("T\0", 2), false},
    };
    boot();
    for (const Switch& sw : switches()) {
        for (const StoredCase& c : cases) {
            if (c.stored) prefs->setString(sw.key, *c.stored);
            else prefs->deleteKey(sw.key);
            EXPECT_EQ(sw.read(), c.reads) << sw.key << " stored as \"" << c.stored.value_or("<absent>") << "\"";
        }
        // A number under the key is not the string "T".
        prefs->setInt(sw.key, 1);
        EXPECT_FALSE(sw.read()) << sw.key << " stored as the int 1";
    }
}

TEST_F(SwitchEncodingTest, WritesStoreTAndFAndEveryReadAsksTheStore) {
    boot();
    for (const Switch& sw : switches()) {
        EXPECT_FALSE(prefs->hasKey(sw.key)) << "nothing is written before the player switches";
        sw.write(true);
        // The fallback "?" is neither "T" nor "F", so a key that was never written cannot pass.
        EXPECT_EQ(prefs->getString(sw.key, "?"), "T") << sw.key;
        EXPECT_TRUE(sw.read());
        sw.write(false);
        EXPECT_EQ(prefs->getString(sw.key, "?"), "F") << sw.key;
        // Another writer (an earlier run, the driver) changes the store: the next read sees it.
        prefs->setString(sw.key, "T");
        EXPECT_TRUE(sw.read()) << sw.key << " must not be cached";
        // The store holds "T" here: the first toggle reads true and writes "F", the second reads
        // false and writes "T".
        sw.write(!sw.read());
        sw.write(!sw.read());
        EXPECT_EQ(prefs->getString(sw.key, "?"), "T") << "two toggles return to the first state";
    }
}

TEST_F(SwitchEncodingTest, EachSwitchIsItsOwnKey) {
    boot();
    Sounds::Instance->isMuted(true);
    EXPECT_FALSE(Vibrations::Instance->isSilent());
    EXPECT_FALSE(prefs->hasKey("isSilent"));
    Vibrations::Instance->isSilent(true);
    Sounds::Instance->isMuted(false);
    EXPECT_TRUE(Vibrations::Instance->isSilent());
    EXPECT_EQ(prefs->getString("isSilent", "?"), "T");
    EXPECT_EQ(prefs->getString("isMuted", "?"), "F");
}

}  // namespace
