#pragma once
// Parsing a JSON text so that no failure of the JSON library gets past the reader: a syntax
// error, a number beyond a double's range ("1e309"), a NUL byte with more text after it (the
// library would stop there and ignore the rest), each comes back as one problem with the byte
// where it stands, for a message naming the line and the column.
//
// Recipe:
//     nlohmann::json doc;
//     if (auto bad = qb::parseJsonText(text, doc)) {
//         const qb::TextPlace at = qb::placeOf(text, bad->offset);
//         log(name + ", line " + std::to_string(at.line) + ...": " + bad->problem);
//     }
//     std::string shown = qb::excerpt(someKey);   // at most 40 characters, one line
//
// Limits: the problem is the first one the library meets. Problems quote the text they found
// only as a short excerpt, so a message stays one short line whatever the file holds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qb {

struct JsonTextProblem {
    std::size_t offset = 0;   // the byte the problem stands at (the text's size: at its end)
    std::string problem;      // "syntax error while parsing value - ...", "the number 1e309 is too large"
    bool syntax = false;      // the text is not JSON at all (rather than a value it cannot hold)
};

// Parses `text` into `out`; on any failure leaves `out` null and says what and where.
std::optional<JsonTextProblem> parseJsonText(std::string_view text, nlohmann::json& out);

// Where a byte of a text stands: lines and columns from 1, columns in characters (a UTF-8
// sequence counts once, a tab once); a UTF-8 mark at the very start takes no column.
struct TextPlace {
    int line = 1;
    int column = 1;
};
TextPlace placeOf(std::string_view text, std::size_t offset);

// `text` cut for a message: at most `characters` characters (whole UTF-8 sequences) followed by
// "..." when longer; control characters written as escapes (\n, \t, \u001b) so the message
// stays on one line.
std::string excerpt(std::string_view text, std::size_t characters = 40);

}  // namespace qb
