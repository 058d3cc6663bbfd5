/*
 * Turns the JSON text of the tunable numbers into a filled Tunables, refusing what falls outside
 * its range. Tables of rules pair a field's name with a reader made for one struct member and the
 * limits it must keep; one generic group reader walks such a table. The type of the member, not
 * the table, decides whether a value is read as a float, a double, a whole number or a triple. The
 * two public functions differ only in where the text comes from, and pass the same root reader on
 * to readJsonDocument.
 */
#include "content/TunablesFile.h"

#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <vector>

#include "platform/core/JsonText.h"

namespace {

// Ten significant digits keep every limit in the tables in plain notation: the default six would
// already turn 1000000, which has seven, into an exponent.
std::string figure(double v) {
    std::ostringstream out;
    out << std::setprecision(10) << v;   // 1000000, not 1e+06
    return out.str();
}

// A number from `lo` to `hi`; the message names the range and the value found.
double number(const JsonNode& n, double lo, double hi) {
    // Called only for its check, its result is dropped; the value is then taken from the JSON as a
    // double, so the range test sees it at full precision.
    n.asNumber();   // a finite number, else refused as such
    const double v = n.json().get<double>();
    // Both limits are allowed values. A patrol speed of 0 against 0.1 to 50 gives "must be from
    // 0.1 to 50, not 0". The return below has no else, so this relies on fail() not coming back.
    if (v < lo || v > hi)
        n.fail("must be from " + figure(lo) + " to " + figure(hi) + ", not " + qb::excerpt(n.json().dump()));
    return v;
}

float single(const JsonNode& n, double lo, double hi) { return static_cast<float>(number(n, lo, hi)); }

int whole(const JsonNode& n, double lo, double hi) {
    const int v = n.asInt();
    if (v < lo || v > hi)
        n.fail("must be a whole number from " + figure(lo) + " to " + figure(hi) + ", not " +
               qb::excerpt(n.json().dump()));
    return v;
}

// The shape is checked first, so item(0) to item(2) exist when they are read. Braces evaluate from
// left to right, so the first number out of range is the one reported.
glm::vec3 triple(const JsonNode& n, double lo, double hi) {
    n.asVec3();   // three numbers, else refused as such
    return {single(n.item(0), lo, hi), single(n.item(1), lo, hi), single(n.item(2), lo, hi)};
}

// Declared without a general body on purpose of the build: a member of a type without a
// specialisation below cannot be built, rather than being read in a wrong way.
template <class T>
T readAs(const JsonNode& n, double lo, double hi);
template <>
float readAs<float>(const JsonNode& n, double lo, double hi) { return single(n, lo, hi); }
template <>
double readAs<double>(const JsonNode& n, double lo, double hi) { return number(n, lo, hi); }
template <>
int readAs<int>(const JsonNode& n, double lo, double hi) { return whole(n, lo, hi); }
template <>
glm::vec3 readAs<glm::vec3>(const JsonNode& n, double lo, double hi) { return triple(n, lo, hi); }

// Splits a pointer to member into its struct and the member's type: float Patrol::* gives Group =
// Patrol and Type = float. Anything that is not such a pointer finds no definition.
template <class>
struct MemberOf;
template <class G, class T>
struct MemberOf<T G::*> {
    using Group = G;
    using Type = T;
};

// Reads one number of a group into the member `M` names, as the member's kind of number.
template <auto M>
void into(typename MemberOf<decltype(M)>::Group& g, const JsonNode& n, double lo, double hi) {
    // M is fixed at compile time, so each member gets a plain function of its own. Within a group
    // they all share one signature, whatever the member's type, which lets Rule hold them as
    // ordinary function pointers.
    g.*M = readAs<typename MemberOf<decltype(M)>::Type>(n, lo, hi);
}

// One number of a group: its name in the file, where it goes (into<&Group::member>), and the
// range it must keep (each of a triple's three numbers alike).
template <class G>
struct Rule {
    std::string_view name;
    void (*read)(G&, const JsonNode&, double, double);
    double lo, hi;
};

// Reads the group's numbers by its rules, in their order; `groups` are the names of the groups
// nested in it, read by the caller.
template <class G>
G readGroup(const JsonNode& n, std::initializer_list<Rule<G>> rules,
            std::initializer_list<std::string_view> groups = {}) {
    // Nested group names join the allowed names here, as allowOnly would otherwise refuse them as
    // unknown. They are only permitted by this; it is the caller's own field() call that asks for
    // them.
    std::vector<std::string_view> names(groups);
    for (const Rule<G>& r : rules) names.push_back(r.name);
    n.allowOnly(names);
    // A member without a rule, and each nested group, keeps its default from here. A new tunable
    // therefore needs a rule as well as a member, or the file cannot set it.
    G g{};
    // Values are read in the order of the rules, not of the file, so with two bad numbers the one
    // whose rule stands first is reported.
    for (const Rule<G>& r : rules) r.read(g, n.field(r.name), r.lo, r.hi);
    return g;
}

// The ranges keep the game playable: speeds and rates above 0 where 0 would stop a walk, a fade
// or a swing for good; times within a minute; sizes within reason.

using Player = CharacterTuning::Player;
using Patrol = CharacterTuning::Patrol;
using Crowd = CharacterTuning::Crowd;
using Catches = CharacterTuning::Catches;
using Tyre = ObjectTuning::Tyre;
using Footprints = ObjectTuning::Footprints;
using Generator = ObjectTuning::Generator;
using Hint = ScreenTuning::Hint;
using Drag = ScreenTuning::DragHint;
using Markers = ScreenTuning::SeekerMarkers;
using Proximity = ScreenTuning::Proximity;
using Preview = ScreenTuning::Preview;
using Title = ScreenTuning::Title;

// Takes the root, since its four groups lie at the top level of the file with no "characters"
// object around them; readTunables has already checked the root's names.
CharacterTuning readCharacters(const JsonNode& root) {
    CharacterTuning t{};
    t.player = readGroup<Player>(root.field("player"), {
        {"hideSpeed", into<&Player::hideSpeed>, 0.1, 50},
        {"seekSpeed", into<&Player::seekSpeed>, 0.1, 50},
        {"swimSlowdown", into<&Player::swimSlowdown>, 0, 50},
        {"burstGain", into<&Player::burstGain>, 0, 50},
        {"burstAnimationSpeed", into<&Player::burstAnimSpeed>, 0.1, 10},
        {"burstSeconds", into<&Player::burstSeconds>, 0, 60},
        {"gravity", into<&Player::gravity>, 0, 10},
        {"fullThrottleShare", into<&Player::fullThrottleShare>, 1, 100},
    });
    t.patrol = readGroup<Patrol>(root.field("patrol"), {
        {"speed", into<&Patrol::speed>, 0.1, 50},
        {"arrivedWithin", into<&Patrol::arrivedWithin>, 0.001, 10},
        {"progressStep", into<&Patrol::progressStep>, 0.0001, 10},
        {"stallSeconds", into<&Patrol::stallSeconds>, 0.01, 60},
        {"walkBeforeArrival", into<&Patrol::walkBeforeArrival>, 0, 60},
        {"standAtPoint", into<&Patrol::standAtPoint>, 0, 60},
    });
    t.crowd = readGroup<Crowd>(root.field("crowd"), {
        {"arrivedWithin", into<&Crowd::arrivedWithin>, 0.01, 10},
        {"fadeDelay", into<&Crowd::fadeDelay>, 0, 60},
        {"blinkSeconds", into<&Crowd::blinkSeconds>, 0.01, 10},
        {"releasedSpeed", into<&Crowd::releasedSpeed>, 0.1, 50},
    });
    t.catches = readGroup<Catches>(root.field("catches"), {
        {"cash", into<&Catches::cash>, 0, 1000000},
        {"cage", into<&Catches::cage>, 0.05, 10},
        {"bigEnemyCage", into<&Catches::bigEnemyCage>, 0.05, 10},
    });
    return t;
}

// The three view angles stay within 1 to 179 because a perspective view needs an angle strictly
// between 0 and 180 degrees.
CameraTuning readCamera(const JsonNode& n) {
    return readGroup<CameraTuning>(n, {
        {"offset", into<&CameraTuning::offset>, -200, 200},
        {"pitch", into<&CameraTuning::pitch>, 0, 90},
        {"fieldOfView", into<&CameraTuning::fieldOfView>, 1, 179},
        {"tripWait", into<&CameraTuning::tripWait>, 0, 60},
        {"zoomSpeed", into<&CameraTuning::zoomSpeed>, 0.1, 3600},
        {"glideSpeed", into<&CameraTuning::glideSpeed>, 0.1, 10000},
        {"seekCountViewAngle", into<&CameraTuning::seekCountViewAngle>, 1, 179},
        {"seekPlayViewAngle", into<&CameraTuning::seekPlayViewAngle>, 1, 179},
    });
}

ObjectTuning readLevelObjects(const JsonNode& n) {
    // This must come first: it returns a whole new ObjectTuning, and assigning it after the nested
    // groups would wipe them. The names in the last list must match the field() calls below.
    ObjectTuning o = readGroup<ObjectTuning>(n, {
        {"openerApproachRate", into<&ObjectTuning::openerApproachRate>, 0.01, 1000},
        {"walkthroughBlinkStep", into<&ObjectTuning::walkthroughBlinkStep>, 0.01, 10},
        {"pickupBurstSeconds", into<&ObjectTuning::pickupBurstSeconds>, 0, 60},
        {"spinDegreesPerFrame", into<&ObjectTuning::spinDegreesPerFrame>, -360, 360},
    }, {"tyre", "footprints", "generator"});
    o.tyre = readGroup<Tyre>(n.field("tyre"), {
        {"tiltDegrees", into<&Tyre::tiltDegrees>, 0, 90},
        {"tiltRate", into<&Tyre::tiltRate>, 0.1, 3600},
        {"holdSeconds", into<&Tyre::holdSeconds>, 0, 60},
        {"restSeconds", into<&Tyre::restSeconds>, 0, 60},
        {"burstShrink", into<&Tyre::burstShrink>, 1, 10},
    });
    o.footprints = readGroup<Footprints>(n.field("footprints"), {
        {"trailFadeRate", into<&Footprints::trailFadeRate>, 0.001, 100},
        {"markFadeRate", into<&Footprints::markFadeRate>, 0.001, 100},
        {"boldGrow", into<&Footprints::boldGrow>, 0.1, 10},
        {"boldEdgeAlpha", into<&Footprints::boldEdgeAlpha>, 0, 1},
    });
    o.generator = readGroup<Generator>(n.field("generator"), {
        {"cellStep", into<&Generator::cellStep>, 1, 100},
        {"wallChance", into<&Generator::wallChance>, 0, 1},
        {"wallHeight", into<&Generator::wallHeight>, -100, 100},
        {"characterHeight", into<&Generator::characterHeight>, -100, 100},
    });
    return o;
}

ScreenTuning readScreens(const JsonNode& n) {
    ScreenTuning s = readGroup<ScreenTuning>(n, {
        {"counterStart", into<&ScreenTuning::counterStart>, 1, 10},
        {"completionPanelDelay", into<&ScreenTuning::completionPanelDelay>, 0, 60},
        {"doubleRewardGold", into<&ScreenTuning::doubleRewardGold>, 0, 1000000},
        {"skinPanelOpenHeight", into<&ScreenTuning::skinPanelOpenHeight>, 0, 3840},
        {"skinPanelSlideSeconds", into<&ScreenTuning::skinPanelSlideSeconds>, 0, 10},
        {"loadDelay", into<&ScreenTuning::loadDelay>, 0, 60},
        {"loadWithoutBarSeconds", into<&ScreenTuning::loadWithoutBarSeconds>, 0, 60},
        {"loadBarFillPerSecond", into<&ScreenTuning::loadBarFillPerSecond>, 0.01, 100},
        {"levelSkipFadeSeconds", into<&ScreenTuning::levelSkipFadeSeconds>, 0, 10},
    }, {"hideHint", "seekHint", "dragHint", "seekerMarkers", "proximity", "shopPreview", "title"});
    // Both hints share one table. The pairs are copied in the loop, but each holds a pointer into
    // s, so the result lands in the struct that is returned.
    for (auto [name, hint] : {std::pair{"hideHint", &s.hideHint}, std::pair{"seekHint", &s.seekHint}})
        *hint = readGroup<Hint>(n.field(name), {
            {"shownFor", into<&Hint::shownFor>, 0, 60},
            {"fadeFor", into<&Hint::fadeFor>, 0.01, 60},
        });
    s.dragHint = readGroup<Drag>(n.field("dragHint"), {
        {"slideSeconds", into<&Drag::slideSeconds>, 0.1, 60},
        {"slideReach", into<&Drag::slideReach>, 0, 1080},
    });
    // Top and bottom shares of at most 0.45 add up to 0.9 at the largest, so the two can never
    // meet.
    s.seekerMarkers = readGroup<Markers>(n.field("seekerMarkers"), {
        {"discSize", into<&Markers::discSize>, 1, 1080},
        {"sideShare", into<&Markers::sideShare>, 0, 0.45},
        {"bottomShare", into<&Markers::bottomShare>, 0, 0.45},
        {"topShare", into<&Markers::topShare>, 0, 0.45},
        {"aimHeight", into<&Markers::aimHeight>, 0, 10},
    });
    s.proximity = readGroup<Proximity>(n.field("proximity"), {
        {"vibrationMilliseconds", into<&Proximity::vibrationMilliseconds>, 0, 1000},
        {"vibrationStrength", into<&Proximity::vibrationStrength>, 0, 1},
        {"pingVolume", into<&Proximity::pingVolume>, 0, 1},
        {"pulseSeconds", into<&Proximity::pulseSeconds>, 0.01, 10},
    });
    s.shopPreview = readGroup<Preview>(n.field("shopPreview"), {
        {"degreesPerSecond", into<&Preview::degreesPerSecond>, -720, 720},
        {"firstFacing", into<&Preview::firstFacing>, -360, 360},
    });
    s.title = readGroup<Title>(n.field("title"), {
        {"bob", into<&Title::bob>, 0, 200},
        {"wavesPerSecond", into<&Title::wavesPerSecond>, 0, 10},
    });
    return s;
}

Tunables readTunables(const JsonNode& root) {
    // The first four names are read by readCharacters, the rest below. A new top-level group must
    // be added here too, or a file that has it is refused.
    root.allowOnly({"player", "patrol", "crowd", "catches", "camera", "levelObjects", "screens"});
    Tunables t{};
    t.characters = readCharacters(root);
    t.camera = readCamera(root.field("camera"));
    t.levelObjects = readLevelObjects(root.field("levelObjects"));
    t.screens = readScreens(root.field("screens"));
    return t;
}

}  // namespace

JsonRead<Tunables> parseTunables(std::string_view text, const std::string& fileName) {
    // `fileName` goes only to JsonFile::parse; the reader works on nodes and never sees it.
    return readJsonDocument<Tunables>(JsonFile::parse(text, fileName), readTunables);
}

JsonRead<Tunables> loadTunables(const std::filesystem::path& path) {
    return readJsonDocument<Tunables>(JsonFile::load(path), readTunables);
}
