#include "content/JsonPositions.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace {

// Deeper values are not looked up by any level reader; stopping there keeps a hostile file
// from exhausting the stack.
constexpr int kMaxDepth = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A recursive walk over text nlohmann has already accepted, noting where values begin.
class Scanner {
public:
    Scanner(std::string_view text, std::unordered_map<std::string, std::size_t>& values,
            std::unordered_map<std::string, std::size_t>& keys, std::string& duplicate)
        : t_(text), values_(values), keys_(keys), duplicate_(duplicate) {
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;   // nlohmann skips a UTF-8 mark too
    }

    void run() { value("", 0); }

private:
    char peek() const { return pos_ < t_.size() ? t_[pos_] : '\0'; }
    void skipSpace() {
        while (pos_ < t_.size() && isSpace(t_[pos_])) ++pos_;
    }

    void value(const std::string& pointer, int depth) {
        skipSpace();
        values_.emplace(pointer, pos_);
        switch (peek()) {
            case '{': depth < kMaxDepth ? object(pointer, depth + 1) : skipNested(); break;
            case '[': depth < kMaxDepth ? array(pointer, depth + 1) : skipNested(); break;
            case '"': readString(); break;
            default:
                while (pos_ < t_.size() && !isSpace(t_[pos_]) && t_[pos_] != ',' && t_[pos_] != ']' &&
                       t_[pos_] != '}')
                    ++pos_;
        }
    }

    void object(const std::string& pointer, int depth) {
        ++pos_;   // '{'
        std::unordered_set<std::string> seen;
        for (;;) {
            skipSpace();
            if (peek() != '"') break;   // '}' of an empty object, or nothing readable
            const std::size_t keyAt = pos_;
            const std::string key = readString();
            const std::string member = pointer + "/" + JsonPositions::escape(key);
            if (!seen.insert(key).second && duplicate_.empty()) duplicate_ = member;
            keys_.emplace(member, keyAt);
            skipSpace();
            if (peek() != ':') return;
            ++pos_;
            value(member, depth);
            skipSpace();
            if (peek() != ',') break;
            ++pos_;
        }
        if (peek() == '}') ++pos_;
    }

    void array(const std::string& pointer, int depth) {
        ++pos_;   // '['
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (int i = 0;; ++i) {
            value(pointer + "/" + std::to_string(i), depth);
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
                readString();
                continue;
            }
            ++pos_;
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return;
        }
    }

    // Reads a string token; nlohmann decodes it, so keys compare exactly as it stores them.
    std::string readString() {
        const std::size_t start = pos_++;
        while (pos_ < t_.size() && t_[pos_] != '"') pos_ += (t_[pos_] == '\\') ? 2 : 1;
        pos_ = std::min(pos_ + 1, t_.size());
        const auto decoded = nlohmann::json::parse(t_.substr(start, pos_ - start), nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : std::string();
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    std::unordered_map<std::string, std::size_t>& values_;
    std::unordered_map<std::string, std::size_t>& keys_;
    std::string& duplicate_;
};

}  // namespace

JsonPositions JsonPositions::scan(std::string_view text) {
    JsonPositions out;
    out.text_ = std::string(text);
    out.lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') out.lineStarts_.push_back(i + 1);
    Scanner(out.text_, out.values_, out.keys_, out.duplicate_).run();
    return out;
}

TextPos JsonPositions::value(const std::string& pointer) const {
    auto it = values_.find(pointer);
    return at(it == values_.end() ? 0 : it->second);
}

TextPos JsonPositions::key(const std::string& pointer) const {
    auto it = keys_.find(pointer);
    return it == keys_.end() ? value(pointer) : at(it->second);
}

TextPos JsonPositions::at(std::size_t byteOffset) const {
    if (lineStarts_.empty()) return {};   // nothing scanned
    byteOffset = std::min(byteOffset, text_.size());
    auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), byteOffset);
    const std::size_t lineStart = *(next - 1);
    TextPos p;
    p.line = static_cast<int>(next - lineStarts_.begin());
    // Count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) add nothing.
    for (std::size_t i = lineStart; i < byteOffset; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++p.column;
    if (lineStart == 0 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0 && byteOffset >= 3) --p.column;
    return p;
}

std::string JsonPositions::escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
