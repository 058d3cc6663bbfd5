#include "platform/core/JsonText.h"

#include <algorithm>
#include <cstdio>

namespace qb {

namespace {

using Json = nlohmann::json;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Accepts every value and keeps the first problem the parser reports, with its position: the
// library's exceptions carry a position for syntax errors only.
class FirstProblem : public Json::json_sax_t {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& e) override {
        if (!found) {
            found = true;
            this->position = position;
            token = lastToken;
            id = e.id;
            what = e.what();
        }
        return false;
    }

    bool found = false;
    std::size_t position = 0;   // bytes read when the problem was met
    std::string token;          // the token being read, as the library shows it
    int id = 0;
    std::string what;
};

// The library's message without its "[json.exception...] parse error at line L, column C: "
// lead (the caller names the place), with the text it last read cut short.
std::string syntaxText(const std::string& what) {
    std::string text = what;
    if (const auto at = text.find("parse error"); at != std::string::npos)
        if (const auto colon = text.find(": ", at); colon != std::string::npos) text.erase(0, colon + 2);
    const std::string lastRead = "; last read: '";
    if (const auto at = text.find(lastRead); at != std::string::npos) {
        std::string token = text.substr(at + lastRead.size());
        if (!token.empty() && token.back() == '\'') token.pop_back();
        text = text.substr(0, at) + lastRead + excerpt(token) + "'";
    }
    return excerpt(text, 240);
}

JsonTextProblem describe(const FirstProblem& p, std::size_t textSize) {
    JsonTextProblem out;
    if (p.id == 406) {
        // A number beyond a double's range: the position is just past its token.
        out.offset = p.position >= p.token.size() ? p.position - p.token.size() : 0;
        out.problem = "the number " + excerpt(p.token) + " is too large";
    } else {
        // The position counts the byte that broke the syntax (or one past the end).
        out.offset = p.position > 0 ? p.position - 1 : 0;
        out.problem = syntaxText(p.what);
        out.syntax = true;
    }
    out.offset = std::min(out.offset, textSize);
    return out;
}

}  // namespace

std::optional<JsonTextProblem> parseJsonText(std::string_view text, nlohmann::json& out) {
    out = nullptr;
    // The library takes a NUL byte for the end of the text and would read no further.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return JsonTextProblem{nul, "a NUL byte, which a JSON text never holds", true};
    try {
        out = Json::parse(text.begin(), text.end());
        return std::nullopt;
    } catch (const Json::exception& e) {
        out = nullptr;
        // Read again to learn where: the exception alone does not say for every kind.
        FirstProblem first;
        try {
            Json::sax_parse(text.begin(), text.end(), &first);
        } catch (const Json::exception&) {
            // The first problem is already kept.
        }
        if (first.found) return describe(first, text.size());
        return JsonTextProblem{0, excerpt(e.what(), 240), true};
    } catch (const std::exception& e) {
        out = nullptr;
        return JsonTextProblem{0, std::string("the text cannot be read: ") + e.what(), true};
    }
}

TextPlace placeOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPlace p;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    if (lineStart == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") lineStart = std::min<std::size_t>(3, offset);
    for (std::size_t i = lineStart; i < offset; ++i)
        if (!continuationByte(text[i])) ++p.column;
    return p;
}

std::string excerpt(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t count = 0, i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!continuationByte(c)) {
            if (count == characters) break;
            ++count;
        }
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace qb
