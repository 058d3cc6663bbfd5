/*
 * Turns JSON text into a document whose values can be read with checks, and turns each failed
 * check into a message with a line and column. JsonFile parses the text and indexes its positions;
 * root() then hands out a JsonNode, and field() and item() step down from it, extending a pointer
 * for lookups and a name for messages. Readers throw ContentError at the first problem, and
 * JsonFile::message makes the final line of it. Nodes point into the JsonFile's document, so the
 * file must outlive them.
 */
#include "content/JsonReader.h"

#include "platform/core/PlainFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/JsonText.h"

namespace {

std::string joinName(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// The library's syntax message as a level designer reads it.
std::string syntaxProblem(const std::string& text) {
    // The lead is dropped so that the message does not say "syntax error" twice: "syntax error
    // while parsing value" becomes "JSON syntax error: parsing value".
    const std::string lead = "syntax error while ";
    return "JSON syntax error: " + (text.compare(0, lead.size(), lead) == 0 ? text.substr(lead.size()) : text);
}

// The name in messages of a pointer: "/agents/2/position" reads "agents[2].position".
std::string pointerName(const std::string& pointer) {
    std::string name;
    // Starts past the leading slash. For "/agents/2/position" the steps are "agents", "2" and
    // "position", and the name grows from "agents" to "agents[2]" to "agents[2].position".
    std::size_t at = 1;
    while (at <= pointer.size() && !pointer.empty()) {
        const auto next = std::min(pointer.find('/', at), pointer.size());
        const std::string step = JsonPositions::unescape(pointer.substr(at, next - at));
        // Only the text of the step is looked at, so an object key made of digits also reads as an
        // index.
        const bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
        name += index ? "[" + step + "]" : (name.empty() ? step : "." + step);
        at = next + 1;
    }
    return name;
}

}  // namespace

std::string describeJsonType(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: {
            const std::string& text = v.get_ref<const std::string&>();
            // Short texts are quoted to help find the value; one of more than 24 bytes is only
            // called "a text".
            return text.size() <= 24 ? "the text \"" + qb::excerpt(text) + "\"" : "a text";
        }
        case nlohmann::json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::number_float: return "the number " + v.dump();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the number " + v.dump();
        default: return "a value of another kind";
    }
}

// --- JsonNode ---------------------------------------------------------------------------------

JsonNode::JsonNode(const JsonPositions& where, const nlohmann::json& value, std::string pointer,
                   std::string name)
    : where_(&where), value_(&value), pointer_(std::move(pointer)), name_(std::move(name)) {}

// The position is looked up here, not when a node is made, because finding it costs time in
// proportion to the text. The root has an empty name, so its problems carry no prefix.
void JsonNode::fail(const std::string& problem) const {
    throw ContentError{pos(), name_.empty() ? problem : name_ + ": " + problem};
}

void JsonNode::failExpected(const std::string& what) const {
    fail("expected " + what + ", found " + describeJsonType(*value_));
}

void JsonNode::expectObject() const {
    if (!value_->is_object()) failExpected("an object");
}

void JsonNode::expectArray() const {
    if (!value_->is_array()) failExpected("an array");
}

void JsonNode::allowOnly(std::initializer_list<std::string_view> fields) const {
    allowOnly(std::vector<std::string_view>(fields));
}

void JsonNode::allowOnly(const std::vector<std::string_view>& fields) const {
    expectObject();
    // The library keeps object members sorted by key, so with several unknown fields the one
    // reported is first by name, not first in the file.
    for (const auto& [key, v] : value_->items()) {
        bool known = false;
        for (std::string_view f : fields) known = known || f == key;
        if (known) continue;
        std::string list;
        for (std::string_view f : fields) list += (list.empty() ? "" : ", ") + std::string(f);
        const std::string where = name_.empty() ? "" : name_ + ": ";
        // Thrown directly instead of through fail(), which would give the place of the whole
        // object; this gives the place of the unknown key.
        throw ContentError{where_->key(pointer_ + "/" + JsonPositions::escape(key)),
                           where + "unknown field \"" + qb::excerpt(key) + "\" (known fields: " + list + ")"};
    }
}

bool JsonNode::has(std::string_view key) const {
    expectObject();
    return value_->contains(key);
}

// A missing field is reported at this object, since the field itself has no place in the text. The
// new node refers to the value inside the document and copies nothing but its pointer and name.
JsonNode JsonNode::field(std::string_view key) const {
    if (!has(key)) fail("missing field \"" + std::string(key) + "\"");
    return JsonNode(*where_, value_->at(std::string(key)),
                    pointer_ + "/" + JsonPositions::escape(key), joinName(name_, key));
}

// A member written as null counts as present, so it is passed on and refused by whichever typed
// reader is called on it.
std::optional<JsonNode> JsonNode::optionalField(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return field(key);
}

std::size_t JsonNode::size() const {
    expectArray();
    return value_->size();
}

JsonNode JsonNode::item(std::size_t i) const {
    expectArray();
    return JsonNode(*where_, value_->at(i), pointer_ + "/" + std::to_string(i),
                    name_ + "[" + std::to_string(i) + "]");
}

int JsonNode::asInt() const {
    // A number written with a decimal point is a float to the library, so 5.0 is refused here even
    // though its value is whole.
    if (!value_->is_number_integer()) failExpected("a whole number");
    // Unsigned values are compared as unsigned: read as signed, 18446744073709551615 would wrap to
    // -1 and pass. The largest number accepted is 2147483647.
    if (value_->is_number_unsigned() ? value_->get<unsigned long long>() > INT_MAX
                                     : (value_->get<long long>() > INT_MAX || value_->get<long long>() < INT_MIN))
        fail("the number " + value_->dump() + " is too large");
    return value_->get<int>();
}

std::string JsonNode::asText() const {
    if (!value_->is_string()) failExpected("a text");
    return value_->get<std::string>();
}

float JsonNode::asNumber() const {
    if (!value_->is_number()) failExpected("a number");
    const double d = value_->get<double>();
    // The bound of 1e30 is well inside the range of a float (about 3.4e38), so the narrowing below
    // cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) fail("the number " + value_->dump() + " is too large");
    return static_cast<float>(d);
}

glm::vec2 JsonNode::asVec2() const {
    // The count is checked first, so item() stays in range; a bad component is then named by
    // itself, as in "position[1]".
    if (!value_->is_array() || value_->size() != 2) failExpected("two numbers [x, z]");
    return {item(0).asNumber(), item(1).asNumber()};
}

glm::vec3 JsonNode::asVec3() const {
    if (!value_->is_array() || value_->size() != 3) failExpected("three numbers [x, y, z]");
    return {item(0).asNumber(), item(1).asNumber(), item(2).asNumber()};
}

// --- JsonFile ---------------------------------------------------------------------------------

JsonFile JsonFile::parse(std::string_view text, std::string fileName) {
    JsonFile f;
    f.fileName_ = std::move(fileName);
    f.where_ = std::make_shared<JsonPositions>();
    // Checked before parsing, so an oversized text costs neither a parse nor a position index.
    if (text.size() > kMaxJsonFileBytes) {
        f.error_ = f.fileName_ + ": " + tooLongProblem(text.size());
        return f;
    }
    if (auto bad = qb::parseJsonText(text, f.doc_)) {
        const qb::TextPlace at = qb::placeOf(text, bad->offset);
        std::string problem = bad->syntax ? syntaxProblem(bad->problem) : bad->problem;
        if (!bad->syntax) {
            // A value the text holds but a number cannot: name it like any other bad value. The
            // text up to it is good JSON, so its place can be found.
            const std::string name = qb::excerpt(pointerName(JsonPositions::scan(text).pointerAt(bad->offset)), 80);
            if (!name.empty()) problem = name + ": " + problem;
        }
        f.error_ = f.message(TextPos{at.line, at.column}, problem);
        return f;
    }
    *f.where_ = JsonPositions::scan(text);
    return f;
}

JsonFile JsonFile::load(const std::filesystem::path& path) {
    // A file far too long for any authored file is refused before it is read into memory, and
    // only a plain file is opened (a FIFO or a device in a data folder would hang the game).
    qb::PlainFileRead read = qb::readPlainFile(path, kMaxJsonFileBytes);
    // No text means the read failed. A file over the limit reports its size, a missing one "cannot
    // be read", and other failures the reader's own wording. Such a JsonFile has no positions, so
    // ok() must be checked before root() or duplicateKey().
    if (!read.text) {
        JsonFile f;
        f.fileName_ = path.string();
        f.error_ = f.fileName_ + ": " +
                   (read.problem == "too long" ? tooLongProblem(static_cast<std::size_t>(read.size))
                    : read.missing             ? std::string("cannot be read")
                                               : read.problem);
        return f;
    }
    return parse(*read.text, path.string());
}

std::string JsonFile::tooLongProblem(std::size_t bytes) {
    return "the file is " + std::to_string(bytes) + " bytes long, more than the " +
           std::to_string(kMaxJsonFileBytes / (1024 * 1024)) + " MB this game reads";
}

JsonNode JsonFile::root() const { return JsonNode(*where_, doc_, "", ""); }

std::string JsonFile::message(TextPos pos, const std::string& problem) const {
    std::ostringstream out;
    out << fileName_ << ", line " << pos.line << ", column " << pos.column << ": " << problem;
    return out.str();
}

std::string JsonFile::message(const ContentError& e) const { return message(e.pos, e.problem); }

std::optional<ContentError> JsonFile::duplicateKey() const {
    const std::string& pointer = where_->duplicateKey();
    if (pointer.empty()) return std::nullopt;
    // The last slash separates owner from key, since a slash inside a key is escaped as "~1".
    // "/agents/2/speed" splits into "agents[2]" and "speed"; "/version" has an empty owner, so its
    // message has no prefix.
    const auto slash = pointer.rfind('/');
    const std::string owner = qb::excerpt(pointerName(pointer.substr(0, slash)), 80);
    const std::string key = JsonPositions::unescape(pointer.substr(slash + 1));
    return ContentError{where_->key(pointer),
                        (owner.empty() ? "" : owner + ": ") + "field \"" + qb::excerpt(key) + "\" appears twice"};
}
