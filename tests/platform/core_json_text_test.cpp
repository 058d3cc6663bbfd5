// Parsing JSON with every failure of the library placed, and the short excerpts messages quote.
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonText, EveryFailureComesBackWithItsPlace) {
    struct Row {
        const char* what;
        std::string text;
        std::size_t offset;
        bool syntax;
        std::string says;
    };
    const Row rows[] = {
        {"number past a double's range", "[1, 1e309]", 4, false, "the number 1e309 is too large"},
        {"negative one", "{\"a\": -1e400}", 6, false, "the number -1e400 is too large"},
        {"unfinished", "{\"channels\": [", 14, true, "unexpected end of input"},
        {"NUL byte with more after it", std::string("{}\0{}", 5), 2, true, "a NUL byte"},
        {"long unfinished string", "[\"" + std::string(5000, 'x'), 5002, true,
         "last read: '\"" + std::string(39, 'x') + "...'"},
    };
    for (const Row& row : rows) {
        // The document starts as 5 so that the null check at the end of the loop proves a failed
        // parse clears the caller's value instead of leaving the old one.
        nlohmann::json doc = 5;
        const auto bad = qb::parseJsonText(row.text, doc);
        ASSERT_TRUE(bad.has_value()) << row.what;
        // Offsets are byte positions from 0. In "[1, 1e309]" the number starts at byte 4; the
        // unfinished "{\"channels\": [" is 14 bytes long, so its failure sits at 14, one past the
        // last byte.
        EXPECT_EQ(bad->offset, row.offset) << row.what;
        EXPECT_EQ(bad->syntax, row.syntax) << row.what;
        EXPECT_NE(bad->problem.find(row.says), std::string::npos) << row.what << ": " << bad->problem;
        // The long row holds 5002 bytes, so this bound shows that a message quotes an excerpt and
        // not the whole text.
        EXPECT_LT(bad->problem.size(), 300u) << row.what;
        EXPECT_TRUE(doc.is_null()) << row.what;
    }
    nlohmann::json doc;
    EXPECT_FALSE(qb::parseJsonText("{\"a\": [1e308]}", doc).has_value());
    EXPECT_EQ(doc["a"][0], 1e308);
}

TEST(JsonText, PlacesCountLinesAndCharacters) {
    const std::string text = "\xEF\xBB\xBF{\"\xC3\xA9\": 1,\n\t\"b\": 2}";
    EXPECT_EQ(qb::placeOf(text, 3).column, 1) << "the UTF-8 mark takes no column";
    EXPECT_EQ(qb::placeOf(text, 9).column, 6) << "a two-byte character counts once";
    const qb::TextPlace b = qb::placeOf(text, text.find('b') - 1);
    EXPECT_EQ(b.line, 2);
    EXPECT_EQ(b.column, 2) << "a tab counts once";
    EXPECT_EQ(qb::placeOf(text, 10'000).line, 2) << "past the end: the end";
}

TEST(JsonText, ExcerptsAreShortWholeCharactersOnOneLine) {
    EXPECT_EQ(qb::excerpt("short"), "short");
    EXPECT_EQ(qb::excerpt(std::string(41, 'k')), std::string(40, 'k') + "...");
    EXPECT_EQ(qb::excerpt(std::string(40, 'k')), std::string(40, 'k'));
    // The limit counts characters, not bytes: a limit of 2 keeps four bytes here, and the dots
    // come on top of it.
    EXPECT_EQ(qb::excerpt("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...") << "a character is never split";
    EXPECT_EQ(qb::excerpt("a\nb\tc\x1b"), "a\\nb\\tc\\u001b");
}

}  // namespace
