// Every documented field of the state dump is in every dump made after `boot`, with its shape:
// an empty list is [], a thing that does not exist is null, from the first moment of the boot
// to a running match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

using nlohmann::json;

// Holds the dump's fields as tables of name, shape and nullability, and walks dumps of real runs
// against them. checkDump begins with the top-level table, goes into the objects that are present,
// and then into the nested proximity, markers and characters. Mismatches are reported without
// stopping, so one run can list several. The tables are checked in one direction: a field that is
// in the dump but not in a table goes unnoticed, so a new field has to be added here to be
// covered.
enum class Shape { Int, Number, String, Bool, List, Object };

// Nullable allows the value null, not a missing key: the key has to be there either way.
struct Field {
    const char* name;
    Shape shape;
    bool nullable;   // null when the thing does not exist (yet)
};

// An object marked nullable here has its inner fields checked only in the dumps where it is not
// null.
const std::vector<Field> kTop{
    {"frame", Shape::Int, false},        {"time", Shape::Number, false},     {"timeScale", Shape::Number, false},
    {"scenes", Shape::List, false},      {"game", Shape::Object, true},      {"objective", Shape::Object, true},
    {"timer", Shape::Object, true},      {"hud", Shape::Object, true},       {"skins", Shape::Object, true},
    {"wallet", Shape::Object, true},     {"prefs", Shape::Object, false},    {"analytics", Shape::List, false},
    {"log", Shape::List, false},         {"vibrations", Shape::List, false}, {"sounds", Shape::Object, true},
    {"notifications", Shape::List, false}, {"attribution", Shape::List, false}, {"openedUrls", Shape::List, false},
    {"camera", Shape::Object, true},     {"characters", Shape::Object, true}, {"ads", Shape::Object, true},
    {"ui", Shape::List, false},          {"cues", Shape::Object, false},
};

// The fields inside each object, when it is there.
const std::vector<std::pair<const char*, std::vector<Field>>> kInside{
    {"game", {{"mode", Shape::String, false}, {"function", Shape::String, false}, {"level", Shape::Int, false},
              {"lastLevel", Shape::Int, false}, {"awardedCash", Shape::Int, false}}},
    {"objective", {{"current", Shape::Int, false}, {"total", Shape::Int, false}, {"toWin", Shape::Int, false}}},
    {"timer", {{"total", Shape::Int, false}}},
    {"hud", {{"level", Shape::String, false}, {"catches", Shape::String, false}, {"time", Shape::String, false},
             {"objective", Shape::String, false}, {"objectiveShown", Shape::Bool, false},
             {"pause", Shape::String, false}, {"gold", Shape::String, false}, {"failed", Shape::String, false},
             {"hudShown", Shape::Bool, false}, {"completionShown", Shape::Bool, false},
             {"failureShown", Shape::Bool, false}, {"settingsShown", Shape::Bool, false},
             {"remainingPanelShown", Shape::Bool, false}, {"timePanelX", Shape::Number, false},
             {"skinPanelHeight", Shape::Number, false}, {"lockedSkinShown", Shape::Bool, false},
             {"insufficientShown", Shape::Bool, false}}},
    {"skins", {{"current", Shape::Int, false}, {"entries", Shape::List, false}}},
    {"wallet", {{"gold", Shape::Int, true}, {"cash", Shape::Int, true}, {"levelGold", Shape::Int, true},
                {"goldLabels", Shape::List, false}, {"cashLabels", Shape::List, false}}},
    {"camera", {{"position", Shape::List, false}, {"fov", Shape::Number, false}}},
    {"characters", {{"player", Shape::Object, true}, {"controlled", Shape::Object, true},
                    {"autoplayer", Shape::Object, true}, {"bigenemy", Shape::Object, true},
                    {"agents", Shape::List, false}}},
    {"ads", {{"rewardedRetryAttempt", Shape::Int, true}, {"rewardedLoadRequests", Shape::Int, true},
             {"rewardedReady", Shape::Bool, true}, {"resumeFromAds", Shape::Bool, false},
             {"appOpenTier", Shape::Int, false}, {"appOpenLoadRequests", Shape::List, false},
             {"appOpenShowing", Shape::Bool, false}, {"appOpenAvailable", Shape::Bool, false}}},
    {"cues", {{"markers", Shape::List, false}, {"proximity", Shape::Object, false}}},
};

// Distance and period may be null, while active has to be true or false whenever the object is
// there.
const std::vector<Field> kProximity{
    {"active", Shape::Bool, false}, {"distance", Shape::Number, true}, {"period", Shape::Number, true}};
const std::vector<Field> kMarker{
    {"target", Shape::String, false}, {"screen", Shape::List, false}, {"scale", Shape::Number, false},
    {"pulse", Shape::Number, false}};

// One table for the four named characters and for the agents, so a field added for one kind is
// demanded of the others too.
const std::vector<Field> kCharacter{
    {"active", Shape::Bool, false}, {"position", Shape::List, false}, {"yaw", Shape::Number, false},
    {"caged", Shape::Bool, false},  {"visible", Shape::Bool, false},  {"walk", Shape::Bool, false},
    {"swim", Shape::Bool, false},   {"win", Shape::Bool, false},      {"speed", Shape::Number, false},
};

// Int is the stricter of the two number shapes: 3 passes as Int and as Number, 3.0 only as Number.
// A null has none of these shapes, so callers deal with it first.
bool hasShape(const json& v, Shape s) {
    switch (s) {
        case Shape::Int: return v.is_number_integer();
        case Shape::Number: return v.is_number();
        case Shape::String: return v.is_string();
        case Shape::Bool: return v.is_boolean();
        case Shape::List: return v.is_array();
        case Shape::Object: return v.is_object();
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new shape is not handled.
    return false;
}

// Every field of `fields` in `object`, named `where` in messages.
void checkFields(const json& object, const std::vector<Field>& fields, const std::string& where) {
    for (const Field& f : fields) {
        const std::string name = where + f.name;
        // Has to come before the lookup, since operator[] on a const json object must not be given
        // a key that is not there.
        if (!object.contains(f.name)) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        const json& v = object[f.name];
        // A null in a field that is not nullable falls through to the shape check and fails there,
        // with the value shown as null.
        if (v.is_null() && f.nullable) continue;
        EXPECT_TRUE(hasShape(v, f.shape)) << name << " is " << v;
    }
}

void checkDump(const json& d) {
    SCOPED_TRACE("frame " + d["frame"].dump());
    checkFields(d, kTop, "");
    // Objects that are null or of the wrong shape are skipped here, because the top-level table
    // has already judged them.
    for (const auto& [object, fields] : kInside)
        if (d.contains(object) && d[object].is_object()) checkFields(d[object], fields, std::string(object) + ".");
    // The tests before each step only keep the lookups valid; what is missing or misshapen has
    // been reported by the tables above.
    if (d.contains("cues") && d["cues"].is_object()) {
        const json& cues = d["cues"];
        if (cues.contains("proximity") && cues["proximity"].is_object()) checkFields(cues["proximity"], kProximity, "cues.proximity.");
        if (cues.contains("markers") && cues["markers"].is_array())
            for (const json& m : cues["markers"]) checkFields(m, kMarker, "cues.markers[].");
    }
    // Leaves early when there are no characters, so a check that does not concern them belongs
    // above this line.
    if (!d.contains("characters") || !d["characters"].is_object()) return;
    const json& chars = d["characters"];
    // A null character, such as one not in this match, was accepted by kInside and is passed over.
    for (const char* who : {"player", "controlled", "autoplayer", "bigenemy"})
        if (chars.contains(who) && chars[who].is_object()) checkFields(chars[who], kCharacter, std::string(who) + ".");
    if (chars.contains("agents"))
        for (const json& a : chars["agents"]) checkFields(a, kCharacter, "agent.");
}

TEST(DriverDumpFields, EveryFieldIsInEveryDumpAfterBoot) {
    // Each choice gets a run of its own from boot. The word is also the control the script
    // presses, so it must match the control's name.
    for (const char* function : {"Hide", "Seek"}) {
        SCOPED_TRACE(function);
        // At the boot itself, while loading, at the match choice, in the match, in the settings.
        const SimResult r = runSimBinary({"-"}, std::string("boot\ndump\nframes 1\ndump\nframes 59\ndump\npress ") +
                                                    function + "\nframes 300\ndump\npress Settings\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<json> dumps = r.dumps();
        // Checked before indexing. In order: at boot, after 1 frame, after 60 at the choice, 300
        // frames into the match, and 2 frames after Settings.
        ASSERT_EQ(dumps.size(), 5u);
        for (const json& d : dumps) checkDump(d);
        EXPECT_EQ(dumps[0]["vibrations"], json::array()) << "nothing has vibrated yet";
        EXPECT_TRUE(dumps[2]["game"].is_object()) << "the gameplay is there at the choice";
        // With an empty list the loop over the agents in checkDump would check nothing, so the
        // match must have some.
        EXPECT_TRUE(dumps[3]["characters"]["agents"].size() > 0);
    }
}

TEST(DriverDumpFields, BeforeBootOnlyTheDriversOwnFieldsAreThere) {
    // The script has no boot command, so the dump shows the driver alone.
    const json d = lastDump(runSimBinary({"-"}, "dump\n"));
    // These have to be absent, not null; null is for a booted game where the thing does not exist.
    for (const char* game : {"game", "hud", "vibrations", "notifications", "ads", "characters", "ui", "cues"})
        EXPECT_FALSE(d.contains(game)) << game;
    for (const char* own : {"frame", "time", "timeScale", "scenes", "prefs", "analytics", "log", "openedUrls"})
        EXPECT_TRUE(d.contains(own)) << own;
}

}  // namespace
}  // namespace qb::sim::test
