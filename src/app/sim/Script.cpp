#include "app/sim/Script.h"

#include <array>
#include <climits>

#include "app/sim/Controls.h"
#include "app/sim/Numbers.h"

namespace qb::sim {
namespace {

enum class Kind { Int, Number, Word };

struct ArgShape {
    const char* name;
    Kind kind;
};

// An ad report a script may make, with the words that follow it.
struct AdEvent {
    const char* name;
    std::vector<ArgShape> args;
};

const std::vector<AdEvent>& rewardedEvents() {
    static const std::vector<AdEvent> events{
        {"loaded", {}},
        {"load-failed", {{"CODE", Kind::Int}}},
        {"display-failed", {{"CODE", Kind::Int}}},
        {"displayed", {}},
        {"clicked", {}},
        {"hidden", {}},
        {"reward", {}},
        {"revenue", {{"AMOUNT", Kind::Number}, {"NETWORK", Kind::Word}, {"UNIT", Kind::Word}, {"PLACEMENT", Kind::Word}}},
    };
    return events;
}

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

std::string join(const std::vector<AdEvent>& events) {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

// Reads one line's words into a command; throws nothing, reports through `error`.
class LineReader {
public:
    LineReader(const std::vector<std::string>& words, Command& c) : w_(words), c_(c) {}

    std::string read() {
        const std::string& op = w_[0];
        if (op == "set-int") return setInt();
        if (op == "set-string") return setString();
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
        return "unknown command '" + op + "'";
    }

private:
    // The words after the first `skip` must number `n`.
    std::string count(size_t skip, size_t n, const char* usage) const {
        const size_t got = w_.size() - skip;
        if (got == n) return {};
        return "expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + " (" + usage +
               "), got " + std::to_string(got);
    }
    std::string number(size_t i, const char* what, double& out) const {
        auto v = parseNumber(w_[i]);
        if (!v) return std::string(what) + " '" + w_[i] + "' is not a number";
        out = *v;
        return {};
    }
    std::string int32(size_t i, const char* what, int& out) const {
        auto v = parseWhole(w_[i], INT_MIN, INT_MAX);
        if (!v) return std::string(what) + " '" + w_[i] + "' is not a whole number from " +
                       std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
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
    std::string setString() {
        c_.op = Op::SetString;
        if (auto e = count(1, 2, "set-string KEY VALUE"); !e.empty()) return e;
        c_.name = w_[1];
        c_.text = w_[2];
        return {};
    }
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
        if (!n) return "N '" + w_[1] + "' is not a whole number from 0 to " + std::to_string(kMaxFrames);
        c_.frames = *n;
        return {};
    }
    std::string press() {
        c_.op = Op::Press;
        if (w_.size() < 2) return "expected a control (press CONTROL [N])";
        const ControlName* control = findControl(w_[1]);
        if (!control) return "unknown control '" + w_[1] + "' (controls: " + controlNameList() + ")";
        c_.name = w_[1];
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
    std::string point(Op op, const char* usage) {
        c_.op = op;
        if (auto e = count(2, 2, usage); !e.empty()) return e;
        double x = 0, y = 0;
        if (auto e = number(2, "X", x); !e.empty()) return e;
        if (auto e = number(3, "Y", y); !e.empty()) return e;
        c_.numbers = {x, y};
        return {};
    }
    std::string pointer() {
        if (w_.size() < 2) return "expected down, move or up (pointer down X Y, pointer move X Y, pointer up)";
        if (w_[1] == "down") return point(Op::PointerDown, "pointer down X Y");
        if (w_[1] == "move") return point(Op::PointerMove, "pointer move X Y");
        if (w_[1] == "up") {
            c_.op = Op::PointerUp;
            return count(2, 0, "pointer up");
        }
        return "unknown pointer action '" + w_[1] + "' (down, move or up)";
    }
    std::string place() {
        c_.op = Op::Place;
        if (auto e = count(1, 3, "place WHAT X Z"); !e.empty()) return e;
        const std::string& what = w_[1];
        const bool named = what == "player" || what == "controlled" || what == "autoplayer" || what == "bigenemy";
        const bool agent = what.rfind("agent:", 0) == 0 && what.size() > 6 && what[6] != '+' &&
                           parseWhole(std::string_view(what).substr(6), 0, INT_MAX);
        if (!named && !agent)
            return "unknown character '" + what + "' (player, controlled, autoplayer, bigenemy or agent:I)";
        c_.name = what;
        double x = 0, z = 0;
        if (auto e = number(2, "X", x); !e.empty()) return e;
        if (auto e = number(3, "Z", z); !e.empty()) return e;
        c_.numbers = {x, z};
        return {};
    }
    std::string ad() {
        if (w_.size() < 2) return "expected rewarded or appopen (ad rewarded EVENT, ad appopen EVENT)";
        const bool rewarded = w_[1] == "rewarded";
        if (!rewarded && w_[1] != "appopen") return "unknown ad service '" + w_[1] + "' (rewarded or appopen)";
        c_.op = rewarded ? Op::AdRewarded : Op::AdAppOpen;
        const auto& events = rewarded ? rewardedEvents() : appOpenEvents();
        if (w_.size() < 3) return "expected an event (" + join(events) + ")";
        const AdEvent* event = nullptr;
        for (const auto& e : events)
            if (w_[2] == e.name) event = &e;
        if (!event) return "unknown " + w_[1] + " ad event '" + w_[2] + "' (" + join(events) + ")";
        std::string usage = "ad " + w_[1] + " " + event->name;
        for (const auto& a : event->args) usage += std::string(" ") + a.name;
        if (auto e = count(3, event->args.size(), usage.c_str()); !e.empty()) return e;
        for (size_t i = 0; i < event->args.size(); ++i) {
            const ArgShape& shape = event->args[i];
            int n = 0;
            double d = 0;
            if (shape.kind == Kind::Int)
                if (auto e = int32(3 + i, shape.name, n); !e.empty()) return e;
            if (shape.kind == Kind::Number)
                if (auto e = number(3 + i, shape.name, d); !e.empty()) return e;
        }
        c_.name = w_[2];
        c_.args.assign(w_.begin() + 3, w_.end());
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
                             : "unknown app report '" + w_[1] + "' (pause or resume)";
    }
    std::string clock() {
        if (w_.size() < 2 || w_[1] != "advance")
            return w_.size() < 2 ? "expected advance (clock advance SECONDS)"
                                 : "unknown clock action '" + w_[1] + "' (advance)";
        if (auto e = seconds(Op::ClockAdvance, 2, "clock advance SECONDS"); !e.empty()) return e;
        if (c_.seconds > 1e10) return "SECONDS must be at most 10000000000";
        return {};
    }
    std::string screen() {
        c_.op = Op::Screen;
        const size_t got = w_.size() - 1;
        if (got != 2 && got != 6)
            return "expected 2 or 6 arguments (screen W H [SAFE_X SAFE_Y SAFE_W SAFE_H]), got " + std::to_string(got);
        long long size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            auto v = parseWhole(w_[1 + i], 1, 100000);
            if (!v) return std::string(i == 0 ? "W" : "H") + " '" + w_[1 + i] + "' is not a whole number from 1 to 100000";
            size[i] = *v;
        }
        c_.numbers = {double(size[0]), double(size[1])};
        if (got == 2) return {};
        static const char* names[4] = {"SAFE_X", "SAFE_Y", "SAFE_W", "SAFE_H"};
        double safe[4];
        for (int i = 0; i < 4; ++i)
            if (auto e = number(3 + i, names[i], safe[i]); !e.empty()) return e;
        if (safe[0] < 0 || safe[1] < 0 || safe[2] <= 0 || safe[3] <= 0 || safe[0] + safe[2] > double(size[0]) ||
            safe[1] + safe[3] > double(size[1]))
            return "the safe area must be a non-empty rectangle inside the " + std::to_string(size[0]) + " x " +
                   std::to_string(size[1]) + " screen";
        c_.numbers.insert(c_.numbers.end(), safe, safe + 4);
        return {};
    }
    std::string screenshot() {
        c_.op = Op::Screenshot;
        if (auto e = count(1, 1, "screenshot FILE"); !e.empty()) return e;
        if (w_[1].empty()) return "FILE is empty";
        c_.name = w_[1];
        return {};
    }

    const std::vector<std::string>& w_;
    Command& c_;
};

}  // namespace

Words splitWords(std::string_view line) {
    Words out;
    size_t i = 0;
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < line.size()) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !space(line[i])) word += line[i++];
            out.words.push_back(std::move(word));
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
            if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                word += line[i++];
                continue;
            }
            word += ch;
        }
        if (!closed) {
            out.error = "the quote opened at column " + std::to_string(start + 1) + " is not closed";
            return out;
        }
        if (i < line.size() && !space(line[i])) {
            out.error = "a closing quote must end its word (column " + std::to_string(i) + ")";
            return out;
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

ScriptParse parseScript(std::string_view text) {
    ScriptParse out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        Words words = splitWords(line);
        if (!words.error.empty()) {
            out.errors.push_back({lineNo, words.error});
            continue;
        }
        Command c;
        c.line = lineNo;
        c.source = std::string(line);
        while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ' || c.source.back() == '\t'))
            c.source.pop_back();
        LineReader reader(words.words, c);
        std::string error = reader.read();
        if (!error.empty()) {
            // Name the command in the message unless it is the command itself that is unknown.
            const bool unknown = error.rfind("unknown command", 0) == 0;
            out.errors.push_back({lineNo, unknown ? error : words.words[0] + ": " + error});
            continue;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

std::string formatError(const std::string& scriptName, const ScriptError& e) {
    if (e.line <= 0) return scriptName + ": " + e.message;
    return scriptName + ":" + std::to_string(e.line) + ": " + e.message;
}

}  // namespace qb::sim
