/*
 * Turns a recorded match into lines of text and back. The writer puts down a format line, the
 * start settings and "start", then each event as it comes and an "f" line that closes the frame
 * those events belong to. On the way back, readReplay() unpacks the file within fixed bounds and
 * hands the text to parseReplay(), which walks the same order as a small state machine. A refusal
 * travels as a message in ReplayRead::error with no replay beside it. Writer and reader share the
 * line formats, so a change to one side needs the same change in the other.
 */
#include "platform/replay/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace qb {
namespace {

constexpr const char* kMagic = "quorbel-replay";

// The bounds of what a replay may hold. An hour of play is a few megabytes of text; a line is
// at most a stored value in hex.
constexpr std::size_t kMaxText = std::size_t(32) << 20;
constexpr std::size_t kMaxItems = 2'000'000;   // frames and events: some hours of play
constexpr std::size_t kMaxLine = std::size_t(256) << 10;
constexpr std::size_t kMaxKeyName = 64;
constexpr std::size_t kMaxProduct = 200;
// The wall clock's start: local time from 1970 to the end of year 9998, as the game's clock.
constexpr int64_t kLatestLocalSecond = 253370764799;
constexpr Ticks kLongestFrame = kTicksPerSecond * 3600;
constexpr float kFarthestPointer = 1.0e6f;   // pixels off the origin, well beyond any screen
// Input quoted in a message is cut to this many characters.
constexpr std::size_t kQuoted = 24;

// `text` as it may appear in a message: at most kQuoted characters, control and non-ASCII bytes
// as \xNN, "..." when cut.
std::string shown(std::string_view text) {
    // The cut counts input bytes, not output: 24 control bytes become 96 characters of \xNN before
    // the "...".
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7f) {
            char hexByte[5];
            std::snprintf(hexByte, sizeof hexByte, "\\x%02X", c);
            out += hexByte;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kQuoted) out += "...";
    return out;
}

// Bytes from 0x80 up pass here, unlike in shown(), so a UTF-8 product name is accepted.
bool plainText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// A key name that a plain "k NAME" line gives back as it is: printable ASCII, no space at
// either end (the reader strips a line's "\r").
bool plainKeyName(const std::string& key) {
    if (key.empty() || key.front() == ' ' || key.back() == ' ') return false;
    for (unsigned char c : key)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

// Two lowercase digits per byte, high half first: "Up" becomes "5570". The result holds no spaces,
// so it stays one word when the line is split.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Undoes hex(), taking uppercase digits as well. An odd length or a non-digit gives nullopt, while
// empty text gives an empty string, which callers that need content must refuse themselves.
std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        // from_chars stops at the first character it cannot use, so "4g" would pass as 4 without
        // the check that both characters were consumed.
        if (ec != std::errc() || p != text.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

// Nine significant digits are enough to tell any two floats apart: 0.1f is written as 0.100000001.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));   // reads back as the same float
    return buf;
}

// Succeeds only when the number fills the whole word, so "12x" is refused, and so is a value that
// does not fit T.
template <class T>
bool whole(std::string_view w, T& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}

// from_chars also accepts "inf" and "nan"; the isfinite test keeps them out of the events.
bool real(std::string_view w, float& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

bool within(std::string_view w, float& out, float limit) { return real(w, out) && std::fabs(out) <= limit; }

// Runs of spaces count as one separator, so no word is ever empty and a blank line gives no words.
// The words are views into the line's text and must not outlive it.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The case of the first letter tells key down (k) from key up (K). A name the plain form could not
// give back goes out in hex: "Up" gives "k Up", but the bytes C3 A9 give "kx c3a9".
std::string eventLine(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown: return "d " + number(e.value.x) + " " + number(e.value.y);
        case K::PointerMove: return "m " + number(e.value.x) + " " + number(e.value.y);
        case K::PointerUp: return "u";
        case K::KeyDown: return plainKeyName(e.key) ? "k " + e.key : "kx " + hex(e.key);
        case K::KeyUp: return plainKeyName(e.key) ? "K " + e.key : "Kx " + hex(e.key);
        case K::Stick: return "s " + number(e.value.x) + " " + number(e.value.y);
        case K::Pause: return "p";
        case K::Resume: return "r";
        // The size was built from whole numbers, so the cast back to int is exact for any size the
        // reader accepts (up to 100000).
        case K::ScreenSize: return "z " + std::to_string(int(e.value.x)) + " " + std::to_string(int(e.value.y));
    }
    return "";
}

// Reads one event line; "" and the event, or what is wrong.
std::string readEvent(std::string_view line, const std::vector<std::string_view>& w, InputEvent& e) {
    using K = InputEvent::Kind;
    // Needs at least one word; parseReplay() skips blank lines before it calls this.
    const std::string_view op = w[0];
    std::string quoted = "'";
    quoted += shown(op);
    quoted += '\'';
    // Shared by "d" and "m". On failure e may already hold one of the numbers, which does no harm
    // because the caller then drops the event and the whole replay.
    auto point = [&](K kind) -> std::string {
        if (w.size() != 3 || !within(w[1], e.value.x, kFarthestPointer) || !within(w[2], e.value.y, kFarthestPointer))
            return quoted + " needs two numbers of pixels, each within 1000000 of the origin";
        e.kind = kind;
        return {};
    };
    if (op == "d") return point(K::PointerDown);
    if (op == "m") return point(K::PointerMove);
    if (op == "s") {
        if (w.size() != 3 || !within(w[1], e.value.x, 1.0f) || !within(w[2], e.value.y, 1.0f))
            return "'s' needs the stick's x and y, each from -1 to 1";
        e.kind = K::Stick;
        return {};
    }
    if (op == "k" || op == "K" || op == "kx" || op == "Kx") {
        const bool inHex = op.size() == 2;
        std::optional<std::string> key;
        // The plain form takes the rest of the line after "k ", not the second word, so a name
        // with a space inside survives: "k Left Shift" gives "Left Shift". The hex form must be
        // exactly one word.
        if (inHex) key = w.size() == 2 ? unhex(w[1]) : std::nullopt;
        else if (line.size() >= 3) key = std::string(line.substr(2));
        if (!key || key->empty()) return quoted + (inHex ? " needs a key name in hex" : " needs a key name");
        if (key->size() > kMaxKeyName) return quoted + " has a key name longer than 64 bytes";
        e.kind = op[0] == 'k' ? K::KeyDown : K::KeyUp;
        e.key = std::move(*key);
        return {};
    }
    if (op == "u" || op == "p" || op == "r") {
        if (w.size() != 1) return quoted + " takes nothing more";
        e.kind = op == "u" ? K::PointerUp : op == "p" ? K::Pause : K::Resume;
        return {};
    }
    if (op == "z") {
        int width = 0, height = 0;
        if (w.size() != 3 || !whole(w[1], width) || !whole(w[2], height) || width < 1 || height < 1 || width > 100000 ||
            height > 100000)
            return "'z' needs a width and a height in pixels";
        e = InputEvent::screenSize(width, height);
        return {};
    }
    return "unknown line " + quoted;
}

}  // namespace

ReplayRead parseReplay(const std::string& text, const std::string& name) {
    ReplayRead out;
    // Filled apart from `out` and moved in only at the very end, so that a refused text never
    // returns a half-read replay.
    Replay r;
    int lineNo = 0;
    size_t pos = 0;
    size_t items = 0;
    // The parts follow one another in this order and never go back; a line is judged by the part
    // it stands in.
    enum class Part { Magic, Start, Play, Done } part = Part::Magic;
    // Events read since the last "f" line, waiting for the frame that closes them.
    std::vector<InputEvent> pending;
    auto fail = [&](const std::string& why) {
        out.error = "replay '" + name + "': line " + std::to_string(lineNo) + ": " + why;
        return out;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without a line end is still parsed; pos then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        // Blank lines are counted too, so the number in a message matches what a text editor
        // shows.
        ++lineNo;
        if (line.size() > kMaxLine) return fail("the line is longer than " + std::to_string(kMaxLine) + " bytes");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> w = split(line);
        if (w.empty()) continue;
        if (part == Part::Magic) {
            if (w[0] != kMagic) {
                out.error = "replay '" + name + "': not a Quorbel replay";
                return out;
            }
            int version = 0;
            if (w.size() != 2 || !whole(w[1], version) || version < 1) return fail("the format number is missing");
            if (version > kReplayFormat) {
                out.error = "replay '" + name + "': made by a newer Quorbel (format " + std::to_string(version) +
                            "; this one reads format " + std::to_string(kReplayFormat) + ")";
                return out;
            }
            part = Part::Start;
            continue;
        }
        // Blank lines were skipped above, so they may still follow 'end'.
        if (part == Part::Done) return fail("nothing may follow 'end'");
        // Start lines may come in any order, and one left out keeps the default from ReplayStart
        // (seed 1, for instance). A repeated product, seed or clock replaces the earlier one,
        // while preferences are added up in file order.
        if (part == Part::Start) {
            if (w[0] == "product") {
                // "product " is 8 characters; taking the rest of the line keeps the spaces inside
                // the name, which the split words would lose.
                r.start.product = line.size() > 8 ? std::string(line.substr(8)) : "";
                if (r.start.product.size() > kMaxProduct) return fail("'product' is longer than 200 bytes");
                if (!plainText(r.start.product)) return fail("'product' holds control bytes");
            } else if (w[0] == "seed") {
                if (w.size() != 2 || !whole(w[1], r.start.seed)) return fail("'seed' needs a whole number");
            } else if (w[0] == "clock") {
                // Each value is bounded before the two are added, so the sum cannot overflow. The
                // UTC second may itself be negative: -3600 with an offset of 3600 is local time 0
                // and passes, but with an offset of 0 it is refused.
                if (w.size() != 3 || !whole(w[1], r.start.clockUtc) || !whole(w[2], r.start.clockOffset) ||
                    r.start.clockOffset < -86400 || r.start.clockOffset > 86400 ||
                    r.start.clockUtc < -86400 || r.start.clockUtc > kLatestLocalSecond + 86400 ||
                    r.start.clockUtc + r.start.clockOffset < 0 ||
                    r.start.clockUtc + r.start.clockOffset > kLatestLocalSecond)
                    return fail("'clock' needs the UTC second and the local offset in seconds (at most a day), a "
                                "local time from 1970 to the end of 9998");
            } else if (w[0] == "pref-int" || w[0] == "pref-string") {
                const auto key = w.size() == 3 ? unhex(w[1]) : std::nullopt;
                if (!key) return fail("'" + std::string(w[0]) + "' needs a key (hex) and a value");
                if (w[0] == "pref-int") {
                    int v = 0;
                    if (!whole(w[2], v)) return fail("'pref-int' value '" + shown(w[2]) + "' is not a whole number");
                    r.start.prefs.emplace_back(*key, v);
                } else {
                    // "-" stands for an empty string, because an empty value would leave no third
                    // word on the line.
                    const auto v = unhex(w[2] == "-" ? std::string_view() : w[2]);
                    if (!v) return fail("'pref-string' value is not hex");
                    r.start.prefs.emplace_back(*key, *v);
                }
            } else if (w[0] == "start") {
                if (w.size() != 1) return fail("'start' takes nothing more");
                part = Part::Play;
            } else {
                return fail("unknown line '" + shown(w[0]) + "' before 'start'");
            }
            continue;
        }
        // The match itself.
        if (++items > kMaxItems) return fail("more than " + std::to_string(kMaxItems) + " frames and events");
        if (w[0] == "f") {
            Ticks ticks = 0;
            if (w.size() != 2 || !whole(w[1], ticks) || ticks < 0 || ticks > kLongestFrame)
                return fail("'f' needs the frame's ticks, at most an hour's");
            // The lines "d 5 5", "u", "f 40" make one frame of 40 ticks with two events before it.
            // A moved-from vector has no promised content, hence the clear() that follows.
            r.frames.push_back({ticks, std::move(pending)});
            pending.clear();
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 1) return fail("'end' takes nothing more");
            r.finished = true;
            part = Part::Done;
            continue;
        }
        InputEvent e;
        if (std::string why = readEvent(line, w, e); !why.empty()) return fail(why);
        pending.push_back(std::move(e));
    }
    if (part == Part::Magic) {
        out.error = "replay '" + name + "': empty file";
        return out;
    }
    // A text that breaks off among the start settings is refused; one that breaks off later is
    // accepted, with `finished` left false.
    if (part == Part::Start) return fail("the file ends before 'start'");
    r.after = std::move(pending);
    out.replay = std::move(r);
    return out;
}

ReplayRead readReplay(const std::filesystem::path& file) {
    ReplayRead out;
    const std::string name = file.string();
    auto refuse = [&](const std::string& why) {
        out.error = "replay '" + name + "': " + why;
        return out;
    };
    // Without blocking, and only a plain file: a FIFO would wait for ever, a device never end.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse("cannot be read");
    // Zeroed so that st_mode can be tested below even when fstat fails; the answer is then "is not
    // a plain file".
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(st.st_mode) ? "is a folder" : "is not a plain file");
    }
    // From here on gz owns the descriptor and gzclose() closes it; only when gzdopen() fails must
    // it be closed by hand.
    gzFile gz = gzdopen(fd, "rb");   // plain text reads through unchanged
    if (!gz) {
        ::close(fd);
        return refuse("cannot be read");
    }
    std::string text;
    char buf[65536];
    int n = 0;
    bool tooLong = false;
    while ((n = gzread(gz, buf, sizeof buf)) > 0) {
        // Checked on the unpacked size before appending, so a small file that unpacks to a huge
        // one stops here instead of filling memory.
        if (text.size() + size_t(n) > kMaxText) {
            tooLong = true;
            break;
        }
        text.append(buf, size_t(n));
    }
    int code = Z_OK;
    const char* why = gzerror(gz, &code);
    // A file cut short (the game stopped while writing) keeps what was whole.
    const bool cut = code == Z_BUF_ERROR;
    const bool broken = n < 0 && !cut;
    // The message belongs to gz and is gone after gzclose(), so it is copied first.
    const std::string reason = why ? why : "";
    gzclose(gz);
    if (tooLong) return refuse("holds more than " + std::to_string(kMaxText >> 20) + " MB of text; no replay is that long");
    if (broken) return refuse("cannot be read (" + reason + ")");
    // Drops an unfinished last line, since "f 12" could be the beginning of "f 1234". A plain text
    // file therefore needs a line end after its last line, or that line is not read.
    if (cut || (!text.empty() && text.back() != '\n')) text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    return parseReplay(text, name);
}

ReplayWriter::ReplayWriter(const std::filesystem::path& file, const ReplayStart& start, std::string& error)
    : file_(file) {
    // When this fails gz_ stays null, and each later write, flush or finish does nothing.
    gz_ = gzopen(file.string().c_str(), "wb6");
    if (!gz_) {
        error = "the replay '" + file.string() + "' cannot be written";
        return;
    }
    line(std::string(kMagic) + " " + std::to_string(kReplayFormat));
    // An empty name gets no line; the reader then leaves the product empty as well.
    if (!start.product.empty()) {
        // Cut to the reader's own limit and rid of control bytes below, because parseReplay()
        // refuses the whole file for either.
        std::string product = start.product.substr(0, kMaxProduct);   // informative: kept readable
        for (char& c : product)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        line("product " + product);
    }
    line("seed " + std::to_string(start.seed));
    line("clock " + std::to_string(start.clockUtc) + " " + std::to_string(start.clockOffset));
    for (const auto& [key, value] : start.prefs) {
        if (const int* i = std::get_if<int>(&value)) line("pref-int " + hex(key) + " " + std::to_string(*i));
        else {
            const std::string& s = std::get<std::string>(value);
            line("pref-string " + hex(key) + " " + (s.empty() ? "-" : hex(s)));
        }
    }
    // Ends the settings: the reader takes whatever follows as events and frames.
    line("start");
}

ReplayWriter::~ReplayWriter() {
    // Closing without finish() leaves out "end", so the file reads back as not finished.
    if (gz_) gzclose(static_cast<gzFile>(gz_));
}

void ReplayWriter::line(const std::string& text) {
    if (!gz_) return;
    gzwrite(static_cast<gzFile>(gz_), text.data(), unsigned(text.size()));
    gzwrite(static_cast<gzFile>(gz_), "\n", 1);
}

void ReplayWriter::event(const InputEvent& e) { line(eventLine(e)); }

// Call this after the events that came before the frame; the reader gives a frame the events
// written ahead of its line.
void ReplayWriter::frame(Ticks ticks) { line("f " + std::to_string(ticks)); }

void ReplayWriter::flush() {
    // A finished gzip member: the file is a complete stream now (the next write starts another
    // member, which gzip and zlib read on as one text).
    if (gz_) gzflush(static_cast<gzFile>(gz_), Z_FINISH);
}

void ReplayWriter::finish() {
    if (!gz_) return;
    line("end");
    gzclose(static_cast<gzFile>(gz_));
    // With gz_ null a second finish() or a late event is ignored, and the destructor does not
    // close the file twice.
    gz_ = nullptr;
}

}  // namespace qb
