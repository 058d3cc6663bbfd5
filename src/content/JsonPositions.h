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
// (nlohmann itself keeps the last silently). Memory grows with the text's length alone (a few
// words per value, each key once), however long its keys or deep its nesting; finding a place
// takes time in proportion to the text, which suits the one place an error message needs.
// Values nested deeper than 64 levels are not indexed (their container's place stands for
// them). Texts up to 4 GB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

    // Pointer of the value that begins at a byte ("" for the root or for no value there).
    std::string pointerAt(std::size_t byteOffset) const;

    // Escapes one key for use in a pointer ("~" -> "~0", "/" -> "~1").
    static std::string escape(std::string_view key);
    // The key one step of a pointer names ("~0" -> "~", "~1" -> "/").
    static std::string unescape(std::string_view step);

    // One value of the text, in the order the text gives them: a container is followed by its
    // members (or items), each followed by its own.
    struct Entry {
        static constexpr std::uint32_t kNoKey = UINT32_MAX;
        std::uint32_t valueAt = 0;     // byte where the value begins
        std::uint32_t keyAt = kNoKey;  // byte where its key begins; kNoKey for an item or the root
        std::uint32_t keyBegin = 0;    // its key, decoded, in keys_
        std::uint32_t keyLength = 0;
        std::uint32_t end = 0;         // index of the first entry after its members
    };

private:
    // The entry a pointer names, or nullptr.
    const Entry* find(const std::string& pointer) const;

    std::string text_;                 // a copy: the positions outlive the caller's buffer
    std::vector<Entry> entries_;
    std::string keys_;                 // every key, decoded, one after the other
    std::string duplicate_;
};
