/*
 * Maps JSON Pointers to places in the text and back. The scan keeps a copy of the text and walks
 * it once, adding an entry for each value it reads, a parent before its children. An entry's end
 * is the index just past its last descendant, so the first child of entry i is i + 1 and the next
 * sibling of c is entries_[c].end. Lookups in both directions descend by those jumps, and byte
 * offsets become line and column only when a place is asked for.
 */
#include "content/JsonPositions.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace {

using Entry = JsonPositions::Entry;

// Deeper values are not looked up by any level reader; stopping there keeps a hostile file
// from exhausting the stack.
constexpr int kMaxDepth = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Clamps before narrowing, so an offset too large for 32 bits stops at UINT32_MAX - 1 rather than
// wrapping round to a small, plausible one.
std::uint32_t offset32(std::size_t at) { return static_cast<std::uint32_t>(std::min<std::size_t>(at, UINT32_MAX - 1)); }

// A recursive walk over text nlohmann has already accepted, noting where values begin.
class Scanner {
public:
    Scanner(std::string_view text, std::vector<Entry>& entries, std::string& keys, std::string& duplicate)
        : t_(text), entries_(entries), keys_(keys), duplicate_(duplicate) {
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;   // nlohmann skips a UTF-8 mark too
        // Decoded keys are never longer than the text they are written in: reserving it all
        // keeps the views into keys_ valid while they are compared.
        keys_.reserve(t_.size());
    }

    void run() { value(Entry::kNoKey, {}, 0); }

private:
    char peek() const { return pos_ < t_.size() ? t_[pos_] : '\0'; }
    void skipSpace() {
        while (pos_ < t_.size() && isSpace(t_[pos_])) ++pos_;
    }

    // Appends the entry before reading the contents and fills in its end afterwards, through an
    // index because nested calls may reallocate entries_. For [10,{"a":5}] the ends are 4, 2, 4,
    // 4: the root, 10, the object, 5.
    void value(std::uint32_t keyAt, std::string_view key, int depth) {
        skipSpace();
        const std::size_t index = entries_.size();
        Entry e;
        e.valueAt = offset32(pos_);
        e.keyAt = keyAt;
        e.keyBegin = offset32(key.data() ? static_cast<std::size_t>(key.data() - keys_.data()) : 0);
        e.keyLength = offset32(key.size());
        entries_.push_back(e);
        path_.push_back(index);
        switch (peek()) {
            // The root is at depth 0, so containers at depths 0 to 63 are opened; one at depth 64
            // gets its own entry but no children.
            case '{': depth < kMaxDepth ? object(depth + 1) : skipNested(); break;
            case '[': depth < kMaxDepth ? array(depth + 1) : skipNested(); break;
            case '"': skipString(); break;
            default:
                while (pos_ < t_.size() && !isSpace(t_[pos_]) && t_[pos_] != ',' && t_[pos_] != ']' &&
                       t_[pos_] != '}')
                    ++pos_;
        }
        path_.pop_back();
        entries_[index].end = static_cast<std::uint32_t>(entries_.size());
    }

    void object(int depth) {
        ++pos_;   // '{'
        std::unordered_set<std::string_view> seen;
        for (;;) {
            skipSpace();
            if (peek() != '"') break;   // '}' of an empty object, or nothing readable
            const std::size_t keyAt = pos_;
            const std::string_view key = readKey();
            // Only the first repeat is recorded: a pointer has at least its leading slash, so
            // duplicate_ is not empty afterwards, even for an empty key. This must come before
            // value() pushes the member, while path_ still ends at this object.
            if (!seen.insert(key).second && duplicate_.empty()) duplicate_ = pointerTo(key);
            skipSpace();
            if (peek() != ':') return;
            ++pos_;
            value(offset32(keyAt), key, depth);
            skipSpace();
            if (peek() != ',') break;
            ++pos_;
        }
        if (peek() == '}') ++pos_;
    }

    void array(int depth) {
        ++pos_;   // '['
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            value(Entry::kNoKey, {}, depth);
            skipSpace();
            if (peek() != ',') break;
            ++pos_;
        }
        if (peek() == ']') ++pos_;
    }

    // Skips a container too deep to index, strings and all.
    void skipNested() {
        int depth = 0;
        while (pos_ < t_.size()) {
            const char c = t_[pos_];
            if (c == '"') {
                skipString();
                continue;
            }
            ++pos_;
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return;
        }
    }

    // Moves past a string token; returns its text with the quotes.
    std::string_view skipString() {
        const std::size_t start = pos_++;
        while (pos_ < t_.size() && t_[pos_] != '"') pos_ += (t_[pos_] == '\\') ? 2 : 1;
        // A backslash as the last character can carry pos_ past the end; this brings it back to
        // the text's length.
        pos_ = std::min(pos_ + 1, t_.size());
        return t_.substr(start, pos_ - start);
    }

    // Reads a key into keys_; nlohmann decodes it, so keys compare exactly as it stores them.
    std::string_view readKey() {
        const std::string_view token = skipString();
        const std::size_t begin = keys_.size();
        if (token.find('\\') == std::string_view::npos) {
            keys_.append(token.substr(1, token.size() >= 2 ? token.size() - 2 : 0));
        } else {
            // Parsing without exceptions: a token that fails gives a discarded value, which is not
            // a string, and the key stays empty.
            const auto decoded = nlohmann::json::parse(token, nullptr, false);
            if (decoded.is_string()) keys_.append(decoded.get_ref<const std::string&>());
        }
        return std::string_view(keys_).substr(begin);
    }

    // The pointer of a member of the innermost open object, built once for the message.
    std::string pointerTo(std::string_view key) const {
        std::string pointer;
        for (std::size_t k = 1; k < path_.size(); ++k) {   // the root has no name
            const Entry& e = entries_[path_[k]];
            if (e.keyAt != Entry::kNoKey) {
                pointer += "/" + JsonPositions::escape(std::string_view(keys_).substr(e.keyBegin, e.keyLength));
            } else {
                // An item: its number is how many items of its array come before it.
                std::size_t n = 0;
                for (std::size_t c = path_[k - 1] + 1; c < path_[k]; c = entries_[c].end) ++n;
                pointer += "/" + std::to_string(n);
            }
        }
        return pointer + "/" + JsonPositions::escape(key);
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    std::vector<Entry>& entries_;
    std::string& keys_;
    std::string& duplicate_;
    std::vector<std::size_t> path_;   // entries enclosing the value being read
};


}  // namespace

JsonPositions JsonPositions::scan(std::string_view text) {
    JsonPositions out;
    // The scanner must view the copy owned by the result. Entries hold offsets, not pointers, so
    // they stay right when the result is moved.
    out.text_ = std::string(text);
    Scanner(out.text_, out.entries_, out.keys_, out.duplicate_).run();
    return out;
}

const JsonPositions::Entry* JsonPositions::find(const std::string& pointer) const {
    if (entries_.empty()) return nullptr;
    std::size_t at = 0;   // the root
    // The position just after a slash. An empty pointer skips the loop and yields the root, while
    // "/" runs it once with an empty step and looks for an empty key.
    std::size_t from = 1;
    while (from <= pointer.size()) {
        if (pointer[from - 1] != '/') return nullptr;
        const std::size_t next = std::min(pointer.find('/', from), pointer.size());
        const std::string step = JsonPositions::unescape(std::string_view(pointer).substr(from, next - from));
        // An item's number must be written as to_string writes it: "1" matches the second item,
        // "01" matches none.
        const bool digits = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
        // 0 can mean "not found" because entry 0 is the root, which is no entry's child.
        std::size_t n = 0, found = 0;
        for (std::size_t c = at + 1; c < entries_[at].end; c = entries_[c].end, ++n) {
            const Entry& e = entries_[c];
            const bool match = e.keyAt != Entry::kNoKey
                                   ? std::string_view(keys_).substr(e.keyBegin, e.keyLength) == step
                                   : digits && std::to_string(n) == step;
            if (match) {
                found = c;
                break;
            }
        }
        if (found == 0) return nullptr;
        at = found;
        from = next + 1;
    }
    return &entries_[at];
}

// Finds the entry starting exactly at the offset, then walks down to it from the root. In
// [10,{"a":5}] the 5 is at offset 9 and is entry 3: item 0 ends at 2 and is passed, item 1 ends at
// 4 and holds it, giving "/1", then "/a". An offset where no value starts gives "", which is also
// the root's pointer.
std::string JsonPositions::pointerAt(std::size_t byteOffset) const {
    std::size_t target = 0;
    while (target < entries_.size() && entries_[target].valueAt != byteOffset) ++target;
    if (target == entries_.size()) return "";
    std::string pointer;
    for (std::size_t at = 0; at != target;) {
        std::size_t n = 0, c = at + 1;
        while (entries_[c].end <= target) {   // the member holding the target, or the target
            c = entries_[c].end;
            ++n;
        }
        const Entry& e = entries_[c];
        pointer += "/" + (e.keyAt != Entry::kNoKey ? escape(std::string_view(keys_).substr(e.keyBegin, e.keyLength))
                                                   : std::to_string(n));
        at = c;
    }
    return pointer;
}

// An unknown pointer falls back to offset 0, the start of the text.
TextPos JsonPositions::value(const std::string& pointer) const {
    const Entry* e = find(pointer);
    return at(e ? e->valueAt : 0);
}

// The root and array items have no key, so the place of their value is given.
TextPos JsonPositions::key(const std::string& pointer) const {
    const Entry* e = find(pointer);
    if (!e) return at(0);
    return at(e->keyAt != Entry::kNoKey ? e->keyAt : e->valueAt);
}

TextPos JsonPositions::at(std::size_t byteOffset) const {
    const qb::TextPlace p = qb::placeOf(text_, byteOffset);
    return {p.line, p.column};
}

// A slash inside a key would otherwise read as the start of a new step: "a/b~" becomes "a~1b~0".
std::string JsonPositions::escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string JsonPositions::unescape(std::string_view step) {
    // One pass, taking both characters of an escape together, so "~01" gives "~1"; replacing "~0"
    // first and "~1" after it would give "/". A tilde at the very end is kept.
    std::string out;
    for (std::size_t i = 0; i < step.size(); ++i) {
        if (step[i] == '~' && i + 1 < step.size()) {
            out += step[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            out += step[i];
        }
    }
    return out;
}
