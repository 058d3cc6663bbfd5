// The game's tunable numbers (data/tunables.json): the shipped file reads, a value out of its
// range, of the wrong kind or missing is refused in one line naming the file, the line, the
// column and what the value must be, and a folder of its own brings its numbers to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../support/ScratchFolder.h"
#include "../support/SetUpEngine.h"
#include "camera/CameraTuning.h"
#include "characters/CharacterTuning.h"
#include "content/DesignData.h"
#include "content/GameScenes.h"
#include "content/TunablesFile.h"
#include "platform/core/Engine.h"
#include "screens/ScreenTuning.h"

namespace {

// Edits the text of the shipped tunables.json and watches what the reader, and then a whole
// engine, makes of it. The first two tests replace one piece of text and pass the result straight
// to parseTunables, so they see the value or the error line directly. The last one writes the text
// into a scratch folder, lets registerGameScenes pick it up, and reads the numbers back from the
// engine's tuning services and its log. The edits are found by exact spelling, so a reformatted or
// retuned shipped file needs the matching strings here changed too.
std::string shippedTunables() {
    std::ifstream in(std::filesystem::path(QB_DATA_DIR) / "tunables.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "line L, column C" of `offset` in `text`, counted as the reader counts (from 1).
std::string placeOf(const std::string& text, std::size_t offset) {
    // The search starts one before the offset, so it finds the newline that ends the previous
    // line. In "a\nbc" the 'c' is at offset 3 and the newline at 1, which gives column 2. On the
    // first line there is no newline, and the column is the offset plus 1.
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    std::size_t line = 1;
    // The comparison binds tighter than +=, so the count goes up by 1 for a newline and by 0
    // otherwise.
    for (std::size_t i = 0; i < offset; ++i) line += text[i] == '\n';
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

TEST(TunablesFile, AValueOutOfReasonIsRefusedWithItsPlaceAndWhatItMustBe) {
    const struct {
        const char* what;
        std::string from, to;   // the first `from` of the shipped file becomes `to`
        std::string at;         // the text the message's place points at (the start of `to` when empty)
        // Matched as a part of the message, so a row may leave out the tail: the 1e30 row stops
        // before the refused number is printed.
        std::string says;
    } rows[] = {
        {"a hider who cannot move", "\"hideSpeed\": 3.0", "\"hideSpeed\": 0", "0",
         "player.hideSpeed: must be from 0.1 to 50, not 0"},
        {"a seeker faster than any frame", "\"seekSpeed\": 6.0", "\"seekSpeed\": 1e9", "1e9",
         "player.seekSpeed: must be from 0.1 to 50, not 1000000000.0"},
        {"a burst of negative length", "\"burstSeconds\": 5.0", "\"burstSeconds\": -1", "-1",
         "player.burstSeconds: must be from 0 to 60, not -1"},
        {"no drag gives full throttle", "\"fullThrottleShare\": 8", "\"fullThrottleShare\": 0", "0",
         "player.fullThrottleShare: must be a whole number from 1 to 100, not 0"},
        {"a share of the screen that is no whole number", "\"fullThrottleShare\": 8", "\"fullThrottleShare\": 2.5",
         "2.5", "player.fullThrottleShare: expected a whole number"},
        {"a patrol that never arrives", "\"stallSeconds\": 1.0", "\"stallSeconds\": 0", "0",
         "patrol.stallSeconds: must be from 0.01 to 60, not 0"},
        {"a flat cage", "\"cage\": [0.5, 0.9, 0.5]", "\"cage\": [0.5, 0, 0.5]", "0,",
         "catches.cage[1]: must be from 0.05 to 10, not 0"},
        {"a cage of two numbers", "\"cage\": [0.5, 0.9, 0.5]", "\"cage\": [0.5, 0.9]", "[0.5, 0.9]",
         "catches.cage: expected three numbers"},
        {"a camera looking up", "\"pitch\": 41.0", "\"pitch\": -10", "-10", "camera.pitch: must be from 0 to 90, not -10"},
        {"a pitch given as text", "\"pitch\": 41.0", "\"pitch\": \"41\"", "\"41\"", "camera.pitch: expected a number"},
        {"a trap that never swings", "\"tiltRate\": 30.0", "\"tiltRate\": 0", "0",
         "levelObjects.tyre.tiltRate: must be from 0.1 to 3600, not 0"},
        {"a count that never starts", "\"counterStart\": 4", "\"counterStart\": 0", "0",
         "screens.counterStart: must be a whole number from 1 to 10, not 0"},
        {"a catch paying more than a wallet should", "\"cash\": 50", "\"cash\": 5000000", "5000000",
         "catches.cash: must be a whole number from 0 to 1000000, not 5000000"},
        {"a loading bar that never fills", "\"loadBarFillPerSecond\": 2.0", "\"loadBarFillPerSecond\": 0", "0",
         "screens.loadBarFillPerSecond: must be from 0.01 to 100, not 0"},
        {"a hint that never fades", "\"fadeFor\": 1.0", "\"fadeFor\": 0", "0",
         "screens.hideHint.fadeFor: must be from 0.01 to 60, not 0"},
        {"a shop that slides off the screen", "\"skinPanelOpenHeight\": 1700.0", "\"skinPanelOpenHeight\": 1e30", "1e30",
         "screens.skinPanelOpenHeight: must be from 0 to 3840"},
        {"a field the game does not know", "\"gravity\": 0.5", "\"gravity\": 0.5, \"jump\": 2", "\"jump\"",
         "player: unknown field \"jump\""},
        {"a field said twice", "\"gravity\": 0.5", "\"gravity\": 0.5, \"gravity\": 0.6", "\"gravity\": 0.5",
         "player: field \"gravity\" appears twice"},
    };
    const std::string shipped = shippedTunables();
    // The unedited file has to read first; otherwise a row's refusal could come from the shipped
    // file and not from its edit.
    ASSERT_TRUE(parseTunables(shipped, "tunables.json").value) << parseTunables(shipped, "tunables.json").error;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string text = shipped;
        const std::size_t at = text.find(row.from);
        // Stops the whole test, later rows included, when the shipped file no longer holds this
        // text.
        ASSERT_NE(at, std::string::npos) << row.from;
        text.replace(at, row.from.size(), row.to);
        // Looks from the edit onwards, in the edited text, so an equal piece earlier in the file
        // is not taken. The flat cage searches for "0," because a bare "0" would hit the start of
        // 0.5 first. In the row with a field said twice this is the first of the two.
        const std::size_t pointed = text.find(row.at, at);
        ASSERT_NE(pointed, std::string::npos) << row.at;
        const JsonRead<Tunables> read = parseTunables(text, "tunables.json");
        ASSERT_FALSE(read.value.has_value());
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the place. The closing ": " keeps column 1 from passing for column 12.
        EXPECT_EQ(read.error.rfind("tunables.json, " + placeOf(text, pointed) + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(row.says), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
}

TEST(TunablesFile, AMissingGroupOrFieldIsNamed) {
    // Renaming "camera" both removes a known group and adds an unknown one, and the unknown one is
    // what gets reported. The seekSpeed row takes its trailing comma along, so the text stays
    // valid JSON and only the field is gone.
    const struct {
        const char* what;
        std::string from, to;
        std::string says;
    } rows[] = {
        {"no camera", "\"camera\": {", "\"lens\": {", "unknown field \"lens\""},
        {"no seek speed", "\"seekSpeed\": 6.0, ", "", "player: missing field \"seekSpeed\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string text = shippedTunables();
        const std::size_t at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, row.from.size(), row.to);
        const JsonRead<Tunables> read = parseTunables(text, "tunables.json");
        ASSERT_FALSE(read.value.has_value());
        // Only the start of the place is checked, as a missing field has no text of its own to
        // point at.
        EXPECT_EQ(read.error.rfind("tunables.json, line ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(row.says), std::string::npos) << read.error;
    }
}

// The numbers a data folder brings are the ones the behaviours are given; without its own file
// the game plays the shipped one, and a refused one is played as the built-in copy.
TEST(TunablesFile, TheDataFoldersNumbersAreTheOnesTheGamePlaysWith) {
    // Declared before the engines, so it is destroyed after them.
    const test_support::ScratchFolder scratch{"quorbel-tunables"};
    const std::filesystem::path folder = scratch.path();
    std::filesystem::create_directories(folder / "levels");
    // An empty string writes nothing and leaves the folder as it is. The file from an earlier call
    // stays there, so the run on the shipped numbers has to come first.
    const auto scenesOf = [&](const std::string& tunables) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scenes are registered. Opening it truncates what an earlier call
        // wrote.
        if (!tunables.empty()) std::ofstream(folder / "tunables.json", std::ios::binary) << tunables;
        auto engine = std::make_unique<test_support::SetUpEngine>();
        registerGameScenes(*engine, folder);
        return engine;
    };
    std::string own = shippedTunables();
    // 16, 22 and 13 are the lengths of the searched texts, quotes included. If one is not found,
    // replace throws std::out_of_range and the test fails here.
    own.replace(own.find("\"hideSpeed\": 3.0"), 16, "\"hideSpeed\": 4.5");
    own.replace(own.find("\"doubleRewardGold\": 10"), 22, "\"doubleRewardGold\": 25");
    own.replace(own.find("\"pitch\": 41.0"), 13, "\"pitch\": 50.0");

    const auto shipped = scenesOf("");
    EXPECT_EQ(shipped->service<CharacterTuning>().player.hideSpeed, 3.0f);
    EXPECT_EQ(shipped->service<ScreenTuning>().doubleRewardGold, 10);

    const auto changed = scenesOf(own);
    EXPECT_EQ(changed->service<CharacterTuning>().player.hideSpeed, 4.5f);
    EXPECT_EQ(changed->service<CharacterTuning>().player.seekSpeed, 6.0f) << "the others as shipped";
    EXPECT_EQ(changed->service<ScreenTuning>().doubleRewardGold, 25);
    EXPECT_EQ(changed->service<CameraTuning>().pitch, 50.0f);

    std::string broken = own;
    // Starts from the changed text, so doubleRewardGold is still 25 in the refused file. Getting
    // 10 back below shows that one bad value drops the file as a whole.
    broken.replace(broken.find("\"hideSpeed\": 4.5"), 16, "\"hideSpeed\": -4");
    const auto refused = scenesOf(broken);
    EXPECT_EQ(refused->service<CharacterTuning>().player.hideSpeed, 3.0f) << "the built-in copy, not a mix";
    EXPECT_EQ(refused->service<ScreenTuning>().doubleRewardGold, 10);
    const auto& lines = refused->log().lines();
    const std::string named = (folder / "tunables.json").string() + ", line ";
    // Exactly one log line must both begin with the file's path and line and say what is played
    // instead.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                                return l.rfind(named, 0) == 0 &&
                                       l.find("(the built-in tunables.json is played instead)") != std::string::npos;
                            }),
              1);
}

}  // namespace
