#pragma once
// Where each value of a JSON text stands: line and column of every value and every object key,
// by JSON pointer ("/agents/2/position"), so that a level file's content errors can name the
// line a designer has to fix.
//
// Recipe:
//     nlohmann::json doc = nlohmann::json::parse(text);     // first: the text is valid JSON
//     JsonPositions where = JsonPositions::scan(text);
//     TextPos p = where.value("/agents/2/position");       // where that value begins
//     TextPos k = where.key("/agents/2/colour");            // where that member's key begins
//     TextPos b = where.at(byteOffset);                      // any byte of the text
//
// Limits: scan() expects text that nlohmann has already accepted (it does not report syntax
// errors, it only stops early on what it cannot read). Lines and columns count from 1; columns
// count characters (UTF-8 sequences), a tab as one. A pointer that names nothing gives the
// start of the text. The first key that appears twice in one object is kept in duplicateKey()
// (nlohmann itself keeps the last silently).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TextPos {
    int line = 1;     // from 1
    int column = 1;   // from 1, in characters
};

class JsonPositions {
public:
    static JsonPositions scan(std::string_view text);

    TextPos value(const std::string& pointer) const;
    TextPos key(const std::string& pointer) const;
    TextPos at(std::size_t byteOffset) const;

    // Pointer of the first member whose key repeats an earlier key of its object; "" if none.
    const std::string& duplicateKey() const { return duplicate_; }

    // Escapes one key for use in a pointer ("~" -> "~0", "/" -> "~1").
    static std::string escape(std::string_view key);

private:
    std::string text_;                     // a copy: the positions outlive the caller's buffer
    std::vector<std::size_t> lineStarts_;  // byte offset of the first byte of every line
    std::unordered_map<std::string, std::size_t> values_;   // pointer -> byte offset
    std::unordered_map<std::string, std::size_t> keys_;
    std::string duplicate_;
};
