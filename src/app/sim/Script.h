#pragma once
// Reading a driver script: one command per line.
//
// Recipe (a whole file, checked before anything runs):
//   ScriptParse parsed = parseScript(text);
//   for (auto& e : parsed.errors) err << formatError("play.txt", e) << '\n';
//   for (auto& c : parsed.commands) run(c);
// Recipe (a line at a time, as it arrives through a pipe):
//   LineRead r = readScriptLine(line, ++lineNo);
//   if (r.error) stop(*r.error); else if (r.command) run(*r.command);
//
// Words are separated by spaces or tabs. A word in double quotes may hold spaces; inside it
// \" stands for a quote and \\ for a backslash (`delete "Skin Name"`). The VALUE of set-string
// is not a word: it is the rest of the line after KEY and one space or tab, as written, spaces
// and quotes included (`set-string Name Big Al` stores "Big Al"; `set-string Name ` stores "").
// Blank lines and lines starting with '#' are skipped; a '#' later in a line is an ordinary
// character. Every command's words are checked here: the count, the numbers and their ranges,
// the names of controls, characters, ad events and ad error codes. What can only be known while
// playing (is the control on screen, is an ad loaded) is checked when the command runs.
//
// Limits: screen coordinates (pointer, tap) and world coordinates (place) are refused beyond
// +-1000000, which no screen or level comes near and a float still holds to a fraction; a line
// ending in CR (a script written on Windows) loses that CR.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::sim {

enum class Op {
    SetInt, SetString, Delete, Boot, Wait, Frames, Press,
    PointerDown, PointerMove, PointerUp, Place, AdRewarded, AdAppOpen,
    AppPause, AppResume, ClockAdvance, Screen, Dump, Screenshot,
    Tap, KeyDown, KeyUp,
};

// One script line, read. Which fields are set depends on `op`.
struct Command {
    Op op = Op::Dump;
    int line = 0;                    // 1-based line number in the script
    std::string source;              // the line as written, for messages
    std::string name;                // KEY (set-int, set-string, delete), CONTROL (press),
                                     // WHAT (place), EVENT (ad), FILE (screenshot), NAME (key)
    std::string text;                // VALUE of set-string
    int integer = 0;                 // VALUE of set-int
    std::optional<int> arg;          // N of press
    long long frames = 0;            // N of frames, 0..kMaxFrames
    double seconds = 0;              // wait, clock advance: seconds, >= 0
    std::vector<double> numbers;     // pointer, tap: X Y (pixels); place: X Z (world units);
                                     // screen: W H [SAFE_X SAFE_Y SAFE_W SAFE_H] (pixels)
    std::vector<std::string> args;   // ad: the words after EVENT, as written, except that an
                                     // error CODE given by name is given as its number
};

// The most frames one command may run: a bigger number is far more likely a typing slip than
// a wish to play for days.
inline constexpr long long kMaxFrames = 1'000'000'000;
// The farthest a script may put a pointer, a tap (screen pixels) or a character (world units)
// from the origin.
inline constexpr double kMaxCoordinate = 1'000'000.0;

struct ScriptError {
    int line = 0;         // 1-based; 0 for a problem of the whole script
    std::string message;  // without the file and line
};

struct ScriptParse {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // one per bad line, in line order
};

ScriptParse parseScript(std::string_view text);

// One line of a script: a command, an error, or neither (a blank line or a comment).
struct LineRead {
    std::optional<Command> command;
    std::optional<ScriptError> error;
};
LineRead readScriptLine(std::string_view line, int lineNo);
// The keys `key down NAME` / `key up NAME` know, by SDL's names.
const std::vector<std::string>& scriptKeyNames();

// "play.txt:12: unknown command 'jump'".
std::string formatError(const std::string& scriptName, const ScriptError& e);

// Splits one line into words (see above); an error message for an unclosed quote. At most
// `maxWords` words are read; `rest` is where the text after the last word read begins.
struct Words {
    std::vector<std::string> words;
    std::string error;
    size_t rest = 0;
};
Words splitWords(std::string_view line, size_t maxWords = SIZE_MAX);

}  // namespace qb::sim
