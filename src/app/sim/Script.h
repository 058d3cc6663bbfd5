#pragma once
// Reading a driver script: one command per line, checked whole before anything runs.
//
// Recipe:
//   ScriptParse parsed = parseScript(text);
//   for (auto& e : parsed.errors) err << formatError("play.txt", e) << '\n';
//   for (auto& c : parsed.commands) run(c);
//
// Words are separated by spaces or tabs. A word in double quotes may hold spaces; inside it
// \" stands for a quote and \\ for a backslash (`set-string Name "Big Al"`, `set-string Name ""`).
// Blank lines and lines starting with '#' are skipped; a '#' later in a line is an ordinary
// character. Every command's words are checked here: the count, the numbers, the
// names of controls, characters and ad events. What can only be known while playing (is the
// control on screen, is an ad loaded) is checked when the command runs.
//
// Limits: a script is read in full first; its size is bounded only by memory.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::sim {

enum class Op {
    SetInt, SetString, Delete, Boot, Wait, Frames, Press,
    PointerDown, PointerMove, PointerUp, Place, AdRewarded, AdAppOpen,
    AppPause, AppResume, ClockAdvance, Screen, Dump, Screenshot,
};

// One script line, read. Which fields are set depends on `op`.
struct Command {
    Op op = Op::Dump;
    int line = 0;                    // 1-based line number in the script
    std::string source;              // the line as written, for messages
    std::string name;                // KEY (set-int, set-string, delete), CONTROL (press),
                                     // WHAT (place), EVENT (ad), FILE (screenshot)
    std::string text;                // VALUE of set-string
    int integer = 0;                 // VALUE of set-int
    std::optional<int> arg;          // N of press
    long long frames = 0;            // N of frames, 0..kMaxFrames
    double seconds = 0;              // wait, clock advance: seconds, >= 0
    std::vector<double> numbers;     // pointer: X Y (pixels); place: X Z (world units);
                                     // screen: W H [SAFE_X SAFE_Y SAFE_W SAFE_H] (pixels)
    std::vector<std::string> args;   // ad: the words after EVENT, as written
};

// The most frames one command may run: a bigger number is far more likely a typing slip than
// a wish to play for days.
inline constexpr long long kMaxFrames = 1'000'000'000;

struct ScriptError {
    int line = 0;         // 1-based; 0 for a problem of the whole script
    std::string message;  // without the file and line
};

struct ScriptParse {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // one per bad line, in line order
};

ScriptParse parseScript(std::string_view text);

// "play.txt:12: unknown command 'jump'".
std::string formatError(const std::string& scriptName, const ScriptError& e);

// Splits one line into words (see above); an error message for an unclosed quote.
struct Words {
    std::vector<std::string> words;
    std::string error;
};
Words splitWords(std::string_view line);

}  // namespace qb::sim
