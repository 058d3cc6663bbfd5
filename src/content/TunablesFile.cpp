#include "content/TunablesFile.h"

#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/core/JsonText.h"

namespace {

std::string figure(double v) {
    std::ostringstream out;
    out << std::setprecision(10) << v;   // 1000000, not 1e+06
    return out.str();
}

// A number from `lo` to `hi`; the message names the range and the value found.
double number(const JsonNode& n, double lo, double hi) {
    n.asNumber();   // a finite number, else refused as such
    const double v = n.json().get<double>();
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

glm::vec3 triple(const JsonNode& n, double lo, double hi) {
    n.asVec3();   // three numbers, else refused as such
    return {single(n.item(0), lo, hi), single(n.item(1), lo, hi), single(n.item(2), lo, hi)};
}

// One number of a group: its name in the file, where it goes, and the range it must keep (each
// of a triple's three numbers alike).
template <class G>
struct Rule {
    std::string_view name;
    std::variant<float G::*, double G::*, int G::*, glm::vec3 G::*> member;
    double lo, hi;
};

// Reads the group's numbers by its rules, in their order; `groups` are the names of the groups
// nested in it, read by the caller.
template <class G>
G readGroup(const JsonNode& n, std::initializer_list<Rule<G>> rules, std::initializer_list<std::string_view> groups = {}) {
    std::vector<std::string_view> names(groups);
    for (const Rule<G>& r : rules) names.push_back(r.name);
    n.allowOnly(names);
    G g{};
    for (const Rule<G>& r : rules) {
        const JsonNode v = n.field(r.name);
        if (auto* m = std::get_if<float G::*>(&r.member)) g.**m = single(v, r.lo, r.hi);
        if (auto* m = std::get_if<double G::*>(&r.member)) g.**m = number(v, r.lo, r.hi);
        if (auto* m = std::get_if<int G::*>(&r.member)) g.**m = whole(v, r.lo, r.hi);
        if (auto* m = std::get_if<glm::vec3 G::*>(&r.member)) g.**m = triple(v, r.lo, r.hi);
    }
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

CharacterTuning readCharacters(const JsonNode& root) {
    CharacterTuning t{};
    t.player = readGroup<Player>(root.field("player"), {
        {"hideSpeed", &Player::hideSpeed, 0.1, 50},
        {"seekSpeed", &Player::seekSpeed, 0.1, 50},
        {"swimSlowdown", &Player::swimSlowdown, 0, 50},
        {"burstGain", &Player::burstGain, 0, 50},
        {"burstAnimationSpeed", &Player::burstAnimSpeed, 0.1, 10},
        {"burstSeconds", &Player::burstSeconds, 0, 60},
        {"gravity", &Player::gravity, 0, 10},
        {"fullThrottleShare", &Player::fullThrottleShare, 1, 100},
    });
    t.patrol = readGroup<Patrol>(root.field("patrol"), {
        {"speed", &Patrol::speed, 0.1, 50},
        {"arrivedWithin", &Patrol::arrivedWithin, 0.001, 10},
        {"progressStep", &Patrol::progressStep, 0.0001, 10},
        {"stallSeconds", &Patrol::stallSeconds, 0.01, 60},
        {"walkBeforeArrival", &Patrol::walkBeforeArrival, 0, 60},
        {"standAtPoint", &Patrol::standAtPoint, 0, 60},
    });
    t.crowd = readGroup<Crowd>(root.field("crowd"), {
        {"arrivedWithin", &Crowd::arrivedWithin, 0.01, 10},
        {"fadeDelay", &Crowd::fadeDelay, 0, 60},
        {"blinkSeconds", &Crowd::blinkSeconds, 0.01, 10},
        {"releasedSpeed", &Crowd::releasedSpeed, 0.1, 50},
    });
    t.catches = readGroup<Catches>(root.field("catches"), {
        {"cash", &Catches::cash, 0, 1000000},
        {"cage", &Catches::cage, 0.05, 10},
        {"bigEnemyCage", &Catches::bigEnemyCage, 0.05, 10},
    });
    return t;
}

CameraTuning readCamera(const JsonNode& n) {
    return readGroup<CameraTuning>(n, {
        {"offset", &CameraTuning::offset, -200, 200},
        {"pitch", &CameraTuning::pitch, 0, 90},
        {"fieldOfView", &CameraTuning::fieldOfView, 1, 179},
        {"tripWait", &CameraTuning::tripWait, 0, 60},
        {"zoomSpeed", &CameraTuning::zoomSpeed, 0.1, 3600},
        {"glideSpeed", &CameraTuning::glideSpeed, 0.1, 10000},
        {"seekCountViewAngle", &CameraTuning::seekCountViewAngle, 1, 179},
        {"seekPlayViewAngle", &CameraTuning::seekPlayViewAngle, 1, 179},
    });
}

ObjectTuning readLevelObjects(const JsonNode& n) {
    ObjectTuning o = readGroup<ObjectTuning>(n, {
        {"openerApproachRate", &ObjectTuning::openerApproachRate, 0.01, 1000},
        {"walkthroughBlinkStep", &ObjectTuning::walkthroughBlinkStep, 0.01, 10},
        {"pickupBurstSeconds", &ObjectTuning::pickupBurstSeconds, 0, 60},
        {"spinDegreesPerFrame", &ObjectTuning::spinDegreesPerFrame, -360, 360},
    }, {"tyre", "footprints", "generator"});
    o.tyre = readGroup<Tyre>(n.field("tyre"), {
        {"tiltDegrees", &Tyre::tiltDegrees, 0, 90},
        {"tiltRate", &Tyre::tiltRate, 0.1, 3600},
        {"holdSeconds", &Tyre::holdSeconds, 0, 60},
        {"restSeconds", &Tyre::restSeconds, 0, 60},
        {"burstShrink", &Tyre::burstShrink, 1, 10},
    });
    o.footprints = readGroup<Footprints>(n.field("footprints"), {
        {"trailFadeRate", &Footprints::trailFadeRate, 0.001, 100},
        {"markFadeRate", &Footprints::markFadeRate, 0.001, 100},
        {"boldGrow", &Footprints::boldGrow, 0.1, 10},
        {"boldEdgeAlpha", &Footprints::boldEdgeAlpha, 0, 1},
    });
    o.generator = readGroup<Generator>(n.field("generator"), {
        {"cellStep", &Generator::cellStep, 1, 100},
        {"wallChance", &Generator::wallChance, 0, 1},
        {"wallHeight", &Generator::wallHeight, -100, 100},
        {"characterHeight", &Generator::characterHeight, -100, 100},
    });
    return o;
}

ScreenTuning readScreens(const JsonNode& n) {
    ScreenTuning s = readGroup<ScreenTuning>(n, {
        {"counterStart", &ScreenTuning::counterStart, 1, 10},
        {"completionPanelDelay", &ScreenTuning::completionPanelDelay, 0, 60},
        {"doubleRewardGold", &ScreenTuning::doubleRewardGold, 0, 1000000},
        {"skinPanelOpenHeight", &ScreenTuning::skinPanelOpenHeight, 0, 3840},
        {"skinPanelSlideSeconds", &ScreenTuning::skinPanelSlideSeconds, 0, 10},
        {"loadDelay", &ScreenTuning::loadDelay, 0, 60},
        {"loadWithoutBarSeconds", &ScreenTuning::loadWithoutBarSeconds, 0, 60},
        {"loadBarFillPerSecond", &ScreenTuning::loadBarFillPerSecond, 0.01, 100},
        {"levelSkipFadeSeconds", &ScreenTuning::levelSkipFadeSeconds, 0, 10},
    }, {"hideHint", "seekHint", "dragHint", "seekerMarkers", "proximity", "shopPreview", "title"});
    for (auto [name, hint] : {std::pair{"hideHint", &s.hideHint}, std::pair{"seekHint", &s.seekHint}})
        *hint = readGroup<Hint>(n.field(name), {
            {"shownFor", &Hint::shownFor, 0, 60},
            {"fadeFor", &Hint::fadeFor, 0.01, 60},
        });
    s.dragHint = readGroup<Drag>(n.field("dragHint"), {
        {"slideSeconds", &Drag::slideSeconds, 0.1, 60},
        {"slideReach", &Drag::slideReach, 0, 1080},
    });
    s.seekerMarkers = readGroup<Markers>(n.field("seekerMarkers"), {
        {"discSize", &Markers::discSize, 1, 1080},
        {"sideShare", &Markers::sideShare, 0, 0.45},
        {"bottomShare", &Markers::bottomShare, 0, 0.45},
        {"topShare", &Markers::topShare, 0, 0.45},
        {"aimHeight", &Markers::aimHeight, 0, 10},
    });
    s.proximity = readGroup<Proximity>(n.field("proximity"), {
        {"vibrationMilliseconds", &Proximity::vibrationMilliseconds, 0, 1000},
        {"vibrationStrength", &Proximity::vibrationStrength, 0, 1},
        {"pingVolume", &Proximity::pingVolume, 0, 1},
        {"pulseSeconds", &Proximity::pulseSeconds, 0.01, 10},
    });
    s.shopPreview = readGroup<Preview>(n.field("shopPreview"), {
        {"degreesPerSecond", &Preview::degreesPerSecond, -720, 720},
        {"firstFacing", &Preview::firstFacing, -360, 360},
    });
    s.title = readGroup<Title>(n.field("title"), {
        {"bob", &Title::bob, 0, 200},
        {"wavesPerSecond", &Title::wavesPerSecond, 0, 10},
    });
    return s;
}

Tunables readTunables(const JsonNode& root) {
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
    return readJsonDocument<Tunables>(JsonFile::parse(text, fileName), readTunables);
}

JsonRead<Tunables> loadTunables(const std::filesystem::path& path) {
    return readJsonDocument<Tunables>(JsonFile::load(path), readTunables);
}
