// A level's idea on the line under its number: shown, as its file says it, while the match is
// chosen, on its pill; gone once the match is set up, leaving the row to the time and the
// count; and no empty pill for a level that says nothing.
#include <gtest/gtest.h>

#include "StoryRun.h"

namespace stories {
namespace {

constexpr long kChoice = 120;
constexpr long kSetUp = 121;   // the tap of the choice is taken here

const json* element(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(LevelIdeaStory, TheIdeaShowsWithTheChoiceAndGoesWithIt) {
    struct Row {
        int level;
        const char* idea;   // nullptr: the level says none
    };
    for (const Row& row : {Row{1, "Rooms joined by doors: listen, run!"}, Row{2, nullptr}}) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        Script s;
        s.setInt("LevelNumber", row.level).boot().to(kChoice).dump().press("Hide").to(kSetUp + 5).dump();
        const Story story = play(s, "idea");
        ASSERT_EQ(story.status, 0) << story.errors;
        const json& choice = story.at(kChoice);
        const json* line = element(choice, "LevelIdea");
        const json* pill = element(choice, "LevelIdeaPlate");
        if (row.idea) {
            ASSERT_TRUE(line && pill);
            EXPECT_EQ((*line)["text"], row.idea);
            EXPECT_EQ((*line)["panel"], json()) << "part of the top row, not of a panel";
        } else {
            EXPECT_EQ(line, nullptr);
            EXPECT_EQ(pill, nullptr) << "no empty pill";
        }
        const json& match = story.at(kSetUp + 5);
        EXPECT_EQ(element(match, "LevelIdea"), nullptr);
        EXPECT_EQ(element(match, "LevelIdeaPlate"), nullptr);
        EXPECT_NE(element(match, "TimePanel"), nullptr) << "the match's row is there instead";
    }
}

}  // namespace
}  // namespace stories
