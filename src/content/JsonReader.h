#pragma once
// Reading authored JSON with errors that say where: every value read through a JsonNode knows
// its line, its column and a readable name ("agents[2].position"), and every problem becomes one
// message "<file>, line L, column C: <name>: <problem>".
//
// Recipe:
//     JsonFile file = JsonFile::parse(text, "Level3.json");      // syntax errors land here
//     if (!file.ok()) return file.error();
//     try {
//         JsonNode root = file.root();
//         root.allowOnly({"version", "agents"});                  // an unknown field is refused
//         int version = root.field("version").asInt();            // missing / wrong type refused
//         for (std::size_t i = 0; i < root.field("agents").size(); ++i) ...
//         if (bad) node.fail("is outside the ground");
//     } catch (const ContentError& e) { return file.message(e); }
//
//     // Or the whole of it at once, from disk: the first problem of any kind as one line.
//     JsonRead<Skins> r = readJsonDocument<Skins>(JsonFile::load(path), [](const JsonNode& root) {
//         return readSkins(root);                                  // throws ContentError
//     });
//     if (!r.value) log(r.error);
//
// Limits: a ContentError is thrown by the readers and must be caught by whoever reads the file;
// it never leaves the loader. Numbers must be finite; whole numbers must fit an int. A text of
// more than 4 MB is refused whole, as is one holding a NUL byte; every failure of the JSON
// library becomes a message with its place. Quoted input in messages is cut to a short excerpt.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/JsonPositions.h"

// The first problem of a file being read.
struct ContentError {
    TextPos pos;
    std::string problem;   // already prefixed with the value's name
};

class JsonNode {
public:
    JsonNode(const JsonPositions& where, const nlohmann::json& value, std::string pointer,
             std::string name);

    const std::string& name() const { return name_; }
    TextPos pos() const { return where_->value(pointer_); }
    const nlohmann::json& json() const { return *value_; }

    // Objects. allowOnly refuses any other member (reported at its key); field refuses a missing
    // one (reported at the object).
    void allowOnly(std::initializer_list<std::string_view> fields) const;
    void allowOnly(const std::vector<std::string_view>& fields) const;
    bool has(std::string_view key) const;
    JsonNode field(std::string_view key) const;
    std::optional<JsonNode> optionalField(std::string_view key) const;

    // Arrays.
    std::size_t size() const;
    JsonNode item(std::size_t i) const;

    int asInt() const;
    std::string asText() const;   // a string
    float asNumber() const;
    glm::vec2 asVec2() const;   // [a, b]
    glm::vec3 asVec3() const;   // [a, b, c]

    [[noreturn]] void fail(const std::string& problem) const;

private:
    void expectObject() const;
    void expectArray() const;
    [[noreturn]] void failExpected(const std::string& what) const;

    const JsonPositions* where_;
    const nlohmann::json* value_;
    std::string pointer_;
    std::string name_;
};

// The longest text a JsonFile reads: far beyond any authored file, small enough to read at once.
inline constexpr std::size_t kMaxJsonFileBytes = 4 * 1024 * 1024;

// A parsed file: its document and positions, or its syntax error.
class JsonFile {
public:
    // "the file is N bytes long, more than the 4 MB this game reads", for a reader that learns
    // the size before reading the text.
    static std::string tooLongProblem(std::size_t bytes);

    static JsonFile parse(std::string_view text, std::string fileName);
    // Reads and parses a file from disk, named in messages by its path. A file over the limit
    // is refused before it is read; one that cannot be read is an error naming it.
    static JsonFile load(const std::filesystem::path& path);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& fileName() const { return fileName_; }

    JsonNode root() const;
    // "<file>, line L, column C: <problem>"
    std::string message(const ContentError& e) const;
    std::string message(TextPos pos, const std::string& problem) const;
    // The first key repeated within one object, as a ContentError ("" problem when none).
    std::optional<ContentError> duplicateKey() const;

private:
    std::string fileName_;
    std::string error_;
    nlohmann::json doc_;
    std::shared_ptr<JsonPositions> where_;   // shared: nodes keep pointers into it
};

// "a string", "an object", ... for messages.
std::string describeJsonType(const nlohmann::json& v);

// A whole document read: the value, or the one line saying what is wrong and where.
template <class T>
struct JsonRead {
    std::optional<T> value;
    std::string error;
};

// Reads `file` with `read(root)`, which throws ContentError at the first problem, after the
// syntax and a key given twice are checked; never throws.
template <class T, class Read>
JsonRead<T> readJsonDocument(const JsonFile& file, Read&& read) {
    JsonRead<T> out;
    if (!file.ok()) {
        out.error = file.error();
        return out;
    }
    try {
        if (auto dup = file.duplicateKey()) throw *dup;
        out.value = read(file.root());
    } catch (const ContentError& e) {
        out.value.reset();
        out.error = file.message(e);
    } catch (const nlohmann::json::exception& e) {
        // Not expected once the text has parsed; kept so that reading never throws.
        out.value.reset();
        out.error = file.message(TextPos{}, std::string("unreadable content: ") + e.what());
    }
    return out;
}
