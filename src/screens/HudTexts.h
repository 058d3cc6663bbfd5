#pragma once
// The words and figures the gameplay screen shows, worked out from the match's numbers: the
// level label, the catch line, the objective line, the gold figure and the failure message.
//
// Recipe:
//     label->text = hud::levelLabel(3);         // "LEVEL 3"
//     gold->text = hud::goldFigure(7.9f);       // "07"
#include <string>

namespace hud {

// "LEVEL " + the level number.
std::string levelLabel(int level);
// count + " / " + total.
std::string catchLine(int count, int total);
// The objective shown once a Seek match runs.
std::string objectiveLine(int winningCatches);
// The value cut to a whole number; "0" in front when that is a single character. NaN reads as 0
// and values beyond an int stop at its ends.
std::string goldFigure(float gold);
// What a lost match says: time ran out (Seek) or the hider was caught (Hide).
std::string failureMessage(bool seek);

}  // namespace hud
