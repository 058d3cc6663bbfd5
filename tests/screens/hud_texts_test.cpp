// The HUD's texts: the level label, the catch display, the time display and the gold figure.
#include <cmath>
#include <limits>

#include "HudFixture.h"

using namespace screens_test;

namespace {

TEST_F(HudTest, TheLevelLabelShowsTheStoredLevel) {
    startGamePlay();
    EXPECT_EQ(text(&GamePlayUIController::LevelNumberText).text, "LEVEL 1") << "first launch";
    prefs->setInt("LevelNumber", 3);
    // A stored number reaches the label only when the scene starts again, whereas SetLevel below
    // changes it at once.
    startGamePlay();
    EXPECT_EQ(text(&GamePlayUIController::LevelNumberText).text, "LEVEL 3");
    game().SetLevel(2);
    EXPECT_EQ(text(&GamePlayUIController::LevelNumberText).text, "LEVEL 2");
}

TEST_F(HudTest, TheCatchDisplayIsCountSlashTotal) {
    startGamePlay();
    // A count above the total or below zero is written as it is, with no clamping.
    const std::vector<std::pair<std::pair<int, int>, std::string>> rows = {
        {{0, 5}, "0 / 5"}, {{2, 5}, "2 / 5"}, {{12, 10}, "12 / 10"}, {{-1, 4}, "-1 / 4"}};
    for (const auto& [counts, shownText] : rows) {
        hud().UpdateCatches(counts.first, counts.second);
        EXPECT_EQ(text(&GamePlayUIController::CaughtPersons).text, shownText);
    }
    hud().UpdateRemainingTime("100 : 00");
    EXPECT_EQ(text(&GamePlayUIController::RemainingTime).text, "100 : 00");
}

TEST_F(HudTest, TheGoldFigureIsCutToAWholeNumberWithALeadingZeroForOneCharacter) {
    startGamePlay();
    // The fraction is cut, then a zero is put before a single character: 9.99 becomes 9 and "09",
    // and -0.5 becomes 0 and "00". "-3" already has two characters and gets none. Values an int
    // cannot hold need their own rule, because converting them is undefined in C++: 1e10 gives the
    // largest int, and NaN counts as 0.
    const std::vector<std::pair<float, std::string>> rows = {
        {5.9f, "05"},  {123.0f, "123"}, {0.0f, "00"},   {9.99f, "09"},  {10.0f, "10"},
        {99.5f, "99"}, {-0.5f, "00"},   {-3.0f, "-3"},  {1e10f, "2147483647"},
        {std::numeric_limits<float>::quiet_NaN(), "00"}};
    for (const auto& [value, shownText] : rows) {
        hud().UpdateGoldValue(value);
        EXPECT_EQ(text(&GamePlayUIController::GoldText).text, shownText) << value;
    }
}

}  // namespace
