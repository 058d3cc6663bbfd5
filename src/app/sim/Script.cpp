/*
 * Reads the driver's script language into Commands, one line at a time. parseScript cuts a text at
 * its newlines and hands each piece to readScriptLine, which can also be called alone for a single
 * line. That function splits the line with splitWords and lets LineReader check the words and fill
 * a Command; set-string goes to readSetString instead, because its value is raw text. Within the
 * readers an empty string means success and other text is the error message. A Command may be half
 * filled when an error comes back, and readScriptLine then drops it.
 */
#include "app/sim/Script.h"

#include <algorithm>
#include <array>
#include <climits>

#include "app/sim/Controls.h"
#include "app/sim/Numbers.h"
#include "platform/core/JsonText.h"
#include "platform/services/RewardedAds.h"

namespace qb::sim {
namespace {

// A script's word as a message quotes it: a short excerpt, on one line.
std::string shown(const std::string& word) { return qb::excerpt(word); }

// How ad() treats one argument: an Int or Number is checked but passed on as typed, a Word is
// passed on unchecked, and an ErrorCode is replaced by its number's text.
enum class Kind { Int, Number, Word, ErrorCode };

// The name appears in usage and error messages, the kind picks the check.
struct ArgShape {
    const char* name;
    Kind kind;
};

// An ad report a script may make, with the words that follow it.
struct AdEvent {
    const char* name;
    std::vector<ArgShape> args;
};

// This table drives ad(): the event names, the number of arguments, the usage text and the checks
// come from it, so a new event needs only a new row here to be read. The static lifetime lets ad()
// keep a pointer to a row.
const std::vector<AdEvent>& rewardedEvents() {
    static const std::vector<AdEvent> events{
        {"loaded", {}},
        {"load-failed", {{"CODE", Kind::ErrorCode}}},
        {"display-failed", {{"CODE", Kind::ErrorCode}}},
        {"displayed", {}},
        {"clicked", {}},
        {"hidden", {}},
        {"reward", {}},
        {"revenue", {{"AMOUNT", Kind::Number}, {"NETWORK", Kind::Word}, {"UNIT", Kind::Word}, {"PLACEMENT", Kind::Word}}},
    };
    return events;
}

// The argument order is that of the script line: `ad appopen paid USD 0.5` gives the args "USD"
// and "0.5". The amount comes second here but first in the rewarded `revenue` event.
const std::vector<AdEvent>& appOpenEvents() {
    static const std::vector<AdEvent> events{
        {"loaded", {}},
        {"load-error", {{"MESSAGE", Kind::Word}}},
        {"dismissed", {}},
        {"present-failed", {{"MESSAGE", Kind::Word}}},
        {"presented", {}},
        {"impression", {}},
        {"paid", {{"CURRENCY", Kind::Word}, {"VALUE", Kind::Number}}},
    };
    return events;
}

// The ad service's error codes that have a name ("NoFill" is 204).
constexpr int kNamedErrorCodes[] = {
    RewardedAdService::kUnspecified,     RewardedAdService::kNoFill,
    RewardedAdService::kAdLoadFailed,    RewardedAdService::kAdDisplayFailed,
    RewardedAdService::kNetworkError,    RewardedAdService::kNetworkTimeout,
    RewardedAdService::kNoNetwork,       RewardedAdService::kFullscreenAdAlreadyShowing,
    RewardedAdService::kFullscreenAdNotReady,
};

std::string errorCodeNames() {
    std::string out;
    for (int code : kNamedErrorCodes) out += (out.empty() ? "" : ", ") + errorCodeName(code);
    return out;
}

std::string join(const std::vector<AdEvent>& events) {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

// Reads one line's words into a command; throws nothing, reports through `error`.
class LineReader {
public:
    // Both arguments are kept as references, so they must outlive the reader. The words must hold
    // at least one entry, as read() looks at the first without a check.
    LineReader(const std::vector<std::string>& words, Command& c) : w_(words), c_(c) {}

    // Picks the reader by the first word. Two overloads share the name key: the one with arguments
    // reads a command that takes one KEY, the one without reads the keyboard's `key down` and `key
    // up`.
    std::string read() {
        const std::string& op = w_[0];
        if (op == "set-int") return setInt();
        if (op == "delete") return key(Op::Delete, "delete KEY");
        if (op == "boot") return bare(Op::Boot, "boot");
        if (op == "wait") return seconds(Op::Wait, 1, "wait SECONDS");
        if (op == "frames") return frames();
        if (op == "press") return press();
        if (op == "pointer") return pointer();
        if (op == "place") return place();
        if (op == "ad") return ad();
        if (op == "app") return app();
        if (op == "clock") return clock();
        if (op == "screen") return screen();
        if (op == "dump") return bare(Op::Dump, "dump");
        if (op == "screenshot") return screenshot();
        if (op == "tap") return point(Op::Tap, 1, "tap X Y");
        if (op == "key") return key();
        return "unknown command '" + shown(op) + "\'";
    }

private:
    // The words after the first `skip` must number `n`.
    std::string count(size_t skip, size_t n, const char* usage) const {
        // The subtraction is unsigned and would wrap if skip were larger than the word count, so
        // callers that skip more than one word check for those words first. For `wait` alone, 1 -
        // 1 gives 0 and the message ends in "got 0".
        const size_t got = w_.size() - skip;
        if (got == n) return {};
        return "expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + " (" + usage +
               "), got " + std::to_string(got);
    }
    // Reads word i without checking that it exists, so callers count the words first. On failure
    // `out` keeps its old value.
    std::string number(size_t i, const char* what, double& out) const {
        auto v = parseNumber(w_[i]);
        if (!v) return std::string(what) + " '" + shown(w_[i]) + "\' is not a number";
        out = *v;
        return {};
    }
    // A coordinate within +-kMaxCoordinate; `unit` names what it counts ("screen pixels").
    std::string coordinate(size_t i, const char* what, const char* unit, double& out) const {
        if (auto e = number(i, what, out); !e.empty()) return e;
        if (out >= -kMaxCoordinate && out <= kMaxCoordinate) return {};
        // The limits are written out in this message, so they must be changed together with
        // kMaxCoordinate.
        return std::string(what) + " '" + shown(w_[i]) + "\' is out of range (" + unit + " from -1000000 to 1000000)";
    }
    // An ad error code by its name or its number; `out` is the number's text.
    std::string errorCode(size_t i, const char* what, std::string& out) const {
        // Names are tried before numbers and must match exactly, including case. Script text
        // `NoFill` thus becomes "204".
        for (int code : kNamedErrorCodes)
            if (w_[i] == errorCodeName(code)) {
                out = std::to_string(code);
                return {};
            }
        const auto n = parseWhole(w_[i], INT_MIN, INT_MAX);
        if (!n)
            return std::string(what) + " '" + shown(w_[i]) + "\' is neither an error's name (" + errorCodeNames() +
                   ") nor a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
        // Writing the parsed number out again gives one form for equal inputs: "+204" becomes
        // "204". A code without a name is accepted as long as it fits an int.
        out = std::to_string(*n);
        return {};
    }
    std::string int32(size_t i, const char* what, int& out) const {
        auto v = parseWhole(w_[i], INT_MIN, INT_MAX);
        if (!v) return std::string(what) + " '" + shown(w_[i]) + "\' is not a whole number from " +
                       std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
        // The cast loses nothing, since parseWhole has already refused values outside the int
        // range.
        out = static_cast<int>(*v);
        return {};
    }

    std::string bare(Op op, const char* usage) {
        c_.op = op;
        return count(1, 0, usage);
    }
    std::string key(Op op, const char* usage) {
        c_.op = op;
        if (auto e = count(1, 1, usage); !e.empty()) return e;
        c_.name = w_[1];
        return {};
    }
    std::string setInt() {
        c_.op = Op::SetInt;
        if (auto e = count(1, 2, "set-int KEY VALUE"); !e.empty()) return e;
        c_.name = w_[1];
        return int32(2, "VALUE", c_.integer);
    }
    // `skip` is both the number of words before the value and the value's index: 1 for `wait 2`, 2
    // for `clock advance 2`.
    std::string seconds(Op op, size_t skip, const char* usage) {
        c_.op = op;
        if (auto e = count(skip, 1, usage); !e.empty()) return e;
        if (auto e = number(skip, "SECONDS", c_.seconds); !e.empty()) return e;
        if (c_.seconds < 0) return "SECONDS must not be negative";
        return {};
    }
    std::string frames() {
        c_.op = Op::Frames;
        if (auto e = count(1, 1, "frames N"); !e.empty()) return e;
        auto n = parseWhole(w_[1], 0, kMaxFrames);
        if (!n) return "N '" + shown(w_[1]) + "\' is not a whole number from 0 to " + std::to_string(kMaxFrames);
        c_.frames = *n;
        return {};
    }
    std::string press() {
        c_.op = Op::Press;
        if (w_.size() < 2) return "expected a control (press CONTROL [N])";
        const ControlName* control = findControl(w_[1]);
        if (!control) return "unknown control '" + shown(w_[1]) + "\' (controls: " + controlNameList() + ")";
        c_.name = w_[1];
        // The control's own entry decides whether N is required or refused. Only the int range of
        // N is checked here, not whether the control has such an item.
        if (!control->takesNumber) {
            if (w_.size() != 2) return "control " + w_[1] + " takes no number (press " + w_[1] + ")";
            return {};
        }
        if (w_.size() != 3) return "control " + w_[1] + " needs one number (press " + w_[1] + " N)";
        int n = 0;
        if (auto e = int32(2, "N", n); !e.empty()) return e;
        c_.arg = n;
        return {};
    }
    // X Y in screen pixels after the first `skip` words.
    std::string point(Op op, size_t skip, const char* usage) {
        // Shared by `tap` (skip 1) and `pointer down` or `pointer move` (skip 2). `pointer down 10
        // 20` leaves two words after the skip and stores the numbers 10 and 20.
        c_.op = op;
        if (auto e = count(skip, 2, usage); !e.empty()) return e;
        double x = 0, y = 0;
        if (auto e = coordinate(skip, "X", "screen pixels", x); !e.empty()) return e;
        if (auto e = coordinate(skip + 1, "Y", "screen pixels", y); !e.empty()) return e;
        c_.numbers = {x, y};
        return {};
    }
    std::string pointer() {
        if (w_.size() < 2) return "expected down, move or up (pointer down X Y, pointer move X Y, pointer up)";
        if (w_[1] == "down") return point(Op::PointerDown, 2, "pointer down X Y");
        if (w_[1] == "move") return point(Op::PointerMove, 2, "pointer move X Y");
        if (w_[1] == "up") {
            c_.op = Op::PointerUp;
            return count(2, 0, "pointer up");
        }
        return "unknown pointer action '" + shown(w_[1]) + "\' (down, move or up)";
    }
    std::string place() {
        c_.op = Op::Place;
        if (auto e = count(1, 3, "place WHAT X Z"); !e.empty()) return e;
        const std::string& what = w_[1];
        const bool named = what == "player" || what == "controlled" || what == "autoplayer" || what == "bigenemy";
        // The index starts at offset 6, the length of "agent:". The optional is tested for having
        // a value, so agent:0 passes. parseWhole would accept a leading +, hence the separate test
        // for it. findCharacter in GameHooks.cpp gives the same text to std::stoul, which throws
        // on text that is no number, so this check must stay at least as strict.
        const bool agent = what.rfind("agent:", 0) == 0 && what.size() > 6 && what[6] != '+' &&
                           parseWhole(std::string_view(what).substr(6), 0, INT_MAX);
        if (!named && !agent)
            return "unknown character '" + shown(what) + "\' (player, controlled, autoplayer, bigenemy or agent:I)";
        c_.name = what;
        double x = 0, z = 0;
        if (auto e = coordinate(2, "X", "world units", x); !e.empty()) return e;
        if (auto e = coordinate(3, "Z", "world units", z); !e.empty()) return e;
        // The second number is Z, not Y as in point(); the height is not part of the command.
        c_.numbers = {x, z};
        return {};
    }
    std::string ad() {
        if (w_.size() < 2) return "expected rewarded or appopen (ad rewarded EVENT, ad appopen EVENT)";
        const bool rewarded = w_[1] == "rewarded";
        if (!rewarded && w_[1] != "appopen") return "unknown ad service '" + shown(w_[1]) + "\' (rewarded or appopen)";
        c_.op = rewarded ? Op::AdRewarded : Op::AdAppOpen;
        const auto& events = rewarded ? rewardedEvents() : appOpenEvents();
        if (w_.size() < 3) return "expected an event (" + join(events) + ")";
        const AdEvent* event = nullptr;
        for (const auto& e : events)
            if (w_[2] == e.name) event = &e;
        if (!event) return "unknown " + w_[1] + " ad event '" + shown(w_[2]) + "\' (" + join(events) + ")";
        // The usage is built from the table row, for example "ad rewarded revenue AMOUNT NETWORK
        // UNIT PLACEMENT".
        std::string usage = "ad " + w_[1] + " " + event->name;
        for (const auto& a : event->args) usage += std::string(" ") + a.name;
        // The exact count makes the indexing below valid: word 3 + i and c_.args[i] exist for each
        // shape of the event.
        if (auto e = count(3, event->args.size(), usage.c_str()); !e.empty()) return e;
        c_.name = w_[2];
        c_.args.assign(w_.begin() + 3, w_.end());
        for (size_t i = 0; i < event->args.size(); ++i) {
            const ArgShape& shape = event->args[i];
            // n and d only receive the checked values and are then dropped, because the command
            // carries its arguments as text.
            int n = 0;
            double d = 0;
            if (shape.kind == Kind::Int)
                if (auto e = int32(3 + i, shape.name, n); !e.empty()) return e;
            if (shape.kind == Kind::Number)
                if (auto e = number(3 + i, shape.name, d); !e.empty()) return e;
            if (shape.kind == Kind::ErrorCode)
                if (auto e = errorCode(3 + i, shape.name, c_.args[i]); !e.empty()) return e;
        }
        return {};
    }
    std::string app() {
        if (w_.size() >= 2 && w_[1] == "pause") {
            c_.op = Op::AppPause;
            return count(2, 0, "app pause");
        }
        if (w_.size() >= 2 && w_[1] == "resume") {
            c_.op = Op::AppResume;
            return count(2, 0, "app resume");
        }
        return w_.size() < 2 ? "expected pause or resume (app pause, app resume)"
                             : "unknown app report '" + shown(w_[1]) + "\' (pause or resume)";
    }
    std::string clock() {
        if (w_.size() < 2 || w_[1] != "advance")
            return w_.size() < 2 ? "expected advance (clock advance SECONDS)"
                                 : "unknown clock action '" + shown(w_[1]) + "\' (advance)";
        if (auto e = seconds(Op::ClockAdvance, 2, "clock advance SECONDS"); !e.empty()) return e;
        // seconds() has already refused negative values. This upper bound, about 317 years,
        // applies to the clock only and not to `wait`.
        if (c_.seconds > 1e10) return "SECONDS must be at most 10000000000";
        return {};
    }
    std::string screen() {
        c_.op = Op::Screen;
        const size_t got = w_.size() - 1;
        // The safe area is given whole or not at all. The count of stored numbers, 2 or 6, tells
        // later code whether there was one.
        if (got != 2 && got != 6)
            return "expected 2 or 6 arguments (screen W H [SAFE_X SAFE_Y SAFE_W SAFE_H]), got " + std::to_string(got);
        long long size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            auto v = parseWhole(w_[1 + i], 1, 100000);
            if (!v) return std::string(i == 0 ? "W" : "H") + " '" + shown(w_[1 + i]) + "\' is not a whole number from 1 to 100000";
            size[i] = *v;
        }
        c_.numbers = {double(size[0]), double(size[1])};
        if (got == 2) return {};
        static const char* names[4] = {"SAFE_X", "SAFE_Y", "SAFE_W", "SAFE_H"};
        double safe[4];
        for (int i = 0; i < 4; ++i)
            if (auto e = number(3 + i, names[i], safe[i]); !e.empty()) return e;
        // The safe area may touch the screen's edges but not cross them: on a 1080 x 1920 screen,
        // `0 100 1080 1820` passes because 100 + 1820 is 1920, while a height of 1821 is refused.
        // Unlike W and H, these four may be fractions.
        if (safe[0] < 0 || safe[1] < 0 || safe[2] <= 0 || safe[3] <= 0 || safe[0] + safe[2] > double(size[0]) ||
            safe[1] + safe[3] > double(size[1]))
            return "the safe area must be a non-empty rectangle inside the " + std::to_string(size[0]) + " x " +
                   std::to_string(size[1]) + " screen";
        c_.numbers.insert(c_.numbers.end(), safe, safe + 4);
        return {};
    }
    std::string key() {
        if (w_.size() < 2 || (w_[1] != "down" && w_[1] != "up"))
            return w_.size() < 2 ? "expected down or up (key down NAME, key up NAME)"
                                 : "unknown key action '" + shown(w_[1]) + "\' (down or up)";
        c_.op = w_[1] == "down" ? Op::KeyDown : Op::KeyUp;
        if (auto e = count(2, 1, w_[1] == "down" ? "key down NAME" : "key up NAME"); !e.empty()) return e;
        const auto& names = scriptKeyNames();
        // The match is exact, so `key down w` is refused and the message lists the accepted names.
        if (std::find(names.begin(), names.end(), w_[2]) == names.end()) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : " ") + n;
            return "unknown key '" + shown(w_[2]) + "\' (keys: " + list + ")";
        }
        c_.name = w_[2];
        return {};
    }
    std::string screenshot() {
        c_.op = Op::Screenshot;
        if (auto e = count(1, 1, "screenshot FILE"); !e.empty()) return e;
        // An empty word can get this far, since a pair of quotes with nothing between them counts
        // as a word.
        if (w_[1].empty()) return "FILE is empty";
        c_.name = w_[1];
        return {};
    }

    const std::vector<std::string>& w_;
    Command& c_;
};

}  // namespace

// The static list outlives its callers, so the reference stays valid. Its order is the order in
// the unknown-key message.
const std::vector<std::string>& scriptKeyNames() {
    static const std::vector<std::string> names{"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Escape",
                                                "Return", "Space", "F11", "F12", "Tab"};
    return names;
}

// Splits at spaces, tabs and CRs, and stops after maxWords words without looking at what follows,
// so a bad quote further on is no error. `rest` is the offset just past the last word taken;
// readSetString finds the raw value by it.
Words splitWords(std::string_view line, size_t maxWords) {
    Words out;
    size_t i = 0;
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < line.size() && out.words.size() < maxWords) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // Only a quote at the start of a word opens a quoted word. Inside a bare word quotes and
        // backslashes are plain characters, so `a"b` is one word of three characters.
        if (line[i] != '"') {
            while (i < line.size() && !space(line[i])) word += line[i++];
            out.words.push_back(std::move(word));
            out.rest = i;
            continue;
        }
        const size_t start = i++;
        bool closed = false;
        while (i < line.size()) {
            const char ch = line[i++];
            if (ch == '"') {
                closed = true;
                break;
            }
            // A backslash escapes only a quote or another backslash and otherwise stays, so
            // "C:\new" keeps its backslash. In "C:\dir\" the last quote is escaped, which leaves
            // the word unclosed; it has to be written "C:\dir\\".
            if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                word += line[i++];
                continue;
            }
            word += ch;
        }
        if (!closed) {
            // Columns count from 1, offsets from 0: in `wait "1` the quote is at offset 5 and is
            // reported as column 6.
            out.error = "the quote opened at column " + std::to_string(start + 1) + " is not closed";
            return out;
        }
        if (i < line.size() && !space(line[i])) {
            // i is already one past the closing quote, which makes it that quote's column counted
            // from 1: for `"a"b` it is 3.
            out.error = "a closing quote must end its word (column " + std::to_string(i) + ")";
            return out;
        }
        out.words.push_back(std::move(word));
        out.rest = i;
    }
    // With fewer words than allowed the loop has run through the whole line, so `rest` moves past
    // trailing blanks too.
    if (out.words.size() < maxWords) out.rest = line.size();
    return out;
}

namespace {

// set-string KEY VALUE: KEY is a word, VALUE the rest of the line after one space or tab.
std::string readSetString(std::string_view line, Command& c) {
    // Works on the raw line, so the value keeps its quotes, backslashes and trailing blanks, while
    // KEY follows the quoting rules of splitWords.
    c.op = Op::SetString;
    const Words head = splitWords(line, 2);
    if (!head.error.empty()) return head.error;
    // A separator after the key is what marks a value as given. `set-string k` is refused with
    // "got 1", but the same line with one space after the k stores an empty value.
    const bool separated = head.words.size() == 2 && head.rest < line.size() &&
                           (line[head.rest] == ' ' || line[head.rest] == '\t');
    if (!separated)
        return "expected 2 arguments (set-string KEY VALUE), got " + std::to_string(head.words.size() - 1);
    c.name = head.words[1];
    // Just one separator is skipped; with two spaces after the key, the value begins with a space.
    c.text = std::string(line.substr(head.rest + 1));
    return {};
}

}  // namespace

// The result holds a command, an error, or neither when the line is blank or a comment. The number
// given is used as it is in the command and in errors.
LineRead readScriptLine(std::string_view line, int lineNo) {
    LineRead out;
    // A CR before the line's end is the end of a line written on Windows.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t\r");
    // A # starts a comment only as the first non-blank character: `wait 1 # x` is read as three
    // arguments and refused.
    if (first == std::string_view::npos || line[first] == '#') return out;
    // Only the first word is split off at first, because the value of set-string may hold an
    // unmatched quote that a full split would refuse. Testing the error before words[0] matters,
    // since a failed split may leave no words.
    Words words = splitWords(line, 1);
    const bool setString = words.error.empty() && words.words[0] == "set-string";
    if (!setString) words = splitWords(line);
    if (!words.error.empty()) {
        out.error = ScriptError{lineNo, words.error};
        return out;
    }
    Command c;
    c.line = lineNo;
    // Trailing blanks are cut from this copy alone; `line` keeps them for readSetString, where
    // they belong to the value.
    c.source = std::string(line);
    while (!c.source.empty() && (c.source.back() == ' ' || c.source.back() == '\t')) c.source.pop_back();
    std::string error;
    if (setString) {
        error = readSetString(line, c);
    } else {
        LineReader reader(words.words, c);
        error = reader.read();
    }
    if (!error.empty()) {
        // Name the command in the message unless it is the command itself that is unknown.
        const bool unknown = error.rfind("unknown command", 0) == 0;
        // The prefix turns "SECONDS must not be negative" into "wait: SECONDS must not be
        // negative".
        out.error = ScriptError{lineNo, unknown ? error : shown(words.words[0]) + ": " + error};
        return out;
    }
    out.command = std::move(c);
    return out;
}

// Reading goes on after a bad line, so one pass gathers the errors of all lines in order. Good
// commands are returned beside them, which means a caller has to check `errors` before running
// anything.
ScriptParse parseScript(std::string_view text) {
    ScriptParse out;
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets an empty last line through, which adds nothing. For "boot\n", of size 5, the
    // second round starts at 5 and reads an empty piece, then pos becomes 6 and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // The number goes up for each line, blank ones and comments included, so it matches the
        // line in an editor.
        LineRead r = readScriptLine(text.substr(pos, end - pos), ++lineNo);
        pos = end + 1;
        if (r.error) out.errors.push_back(std::move(*r.error));
        if (r.command) out.commands.push_back(std::move(*r.command));
    }
    return out;
}

std::string formatError(const std::string& scriptName, const ScriptError& e) {
    // A line of 0 or less means the error belongs to no single line, so only the script's name is
    // put in front. Otherwise the result looks like "run.txt:3: wait: SECONDS must not be
    // negative".
    if (e.line <= 0) return scriptName + ": " + e.message;
    return scriptName + ":" + std::to_string(e.line) + ": " + e.message;
}

}  // namespace qb::sim
