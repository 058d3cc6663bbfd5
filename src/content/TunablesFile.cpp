#include "content/TunablesFile.h"

#include <sstream>

#include "platform/core/JsonText.h"

namespace {

std::string figure(double v) {
    std::ostringstream out;
    out << v;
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

int whole(const JsonNode& n, int lo, int hi) {
    const int v = n.asInt();
    if (v < lo || v > hi)
        n.fail("must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
               qb::excerpt(n.json().dump()));
    return v;
}

glm::vec3 triple(const JsonNode& n, double lo, double hi) {
    n.asVec3();   // three numbers, else refused as such
    return {single(n.item(0), lo, hi), single(n.item(1), lo, hi), single(n.item(2), lo, hi)};
}

// The groups. Every range keeps the game playable: speeds and rates above 0 where a value of 0
// would stop a walk, a fade or a swing for good; times within a minute; sizes within reason.

CharacterTuning::Player readPlayer(const JsonNode& n) {
    n.allowOnly({"hideSpeed", "seekSpeed", "swimSlowdown", "burstGain", "burstAnimationSpeed", "burstSeconds",
                 "gravity", "fullThrottleShare"});
    CharacterTuning::Player p{};
    p.hideSpeed = single(n.field("hideSpeed"), 0.1, 50);
    p.seekSpeed = single(n.field("seekSpeed"), 0.1, 50);
    p.swimSlowdown = single(n.field("swimSlowdown"), 0, 50);
    p.burstGain = single(n.field("burstGain"), 0, 50);
    p.burstAnimSpeed = single(n.field("burstAnimationSpeed"), 0.1, 10);
    p.burstSeconds = number(n.field("burstSeconds"), 0, 60);
    p.gravity = single(n.field("gravity"), 0, 10);
    p.fullThrottleShare = whole(n.field("fullThrottleShare"), 1, 100);
    return p;
}

CharacterTuning::Patrol readPatrol(const JsonNode& n) {
    n.allowOnly({"speed", "arrivedWithin", "progressStep", "stallSeconds", "walkBeforeArrival", "standAtPoint"});
    CharacterTuning::Patrol p{};
    p.speed = single(n.field("speed"), 0.1, 50);
    p.arrivedWithin = single(n.field("arrivedWithin"), 0.001, 10);
    p.progressStep = single(n.field("progressStep"), 0.0001, 10);
    p.stallSeconds = number(n.field("stallSeconds"), 0.01, 60);
    p.walkBeforeArrival = number(n.field("walkBeforeArrival"), 0, 60);
    p.standAtPoint = number(n.field("standAtPoint"), 0, 60);
    return p;
}

CharacterTuning::Crowd readCrowd(const JsonNode& n) {
    n.allowOnly({"arrivedWithin", "fadeDelay", "blinkSeconds", "releasedSpeed"});
    CharacterTuning::Crowd c{};
    c.arrivedWithin = single(n.field("arrivedWithin"), 0.01, 10);
    c.fadeDelay = number(n.field("fadeDelay"), 0, 60);
    c.blinkSeconds = number(n.field("blinkSeconds"), 0.01, 10);
    c.releasedSpeed = single(n.field("releasedSpeed"), 0.1, 50);
    return c;
}

CharacterTuning::Catches readCatches(const JsonNode& n) {
    n.allowOnly({"cash", "cage", "bigEnemyCage"});
    CharacterTuning::Catches c{};
    c.cash = whole(n.field("cash"), 0, 1000000);
    c.cage = triple(n.field("cage"), 0.05, 10);
    c.bigEnemyCage = triple(n.field("bigEnemyCage"), 0.05, 10);
    return c;
}

CameraTuning readCamera(const JsonNode& n) {
    n.allowOnly({"offset", "pitch", "fieldOfView", "tripWait", "zoomSpeed", "glideSpeed", "seekCountViewAngle", "seekPlayViewAngle"});
    CameraTuning c{};
    c.offset = triple(n.field("offset"), -200, 200);
    c.pitch = single(n.field("pitch"), 0, 90);
    c.fieldOfView = single(n.field("fieldOfView"), 1, 179);
    c.tripWait = single(n.field("tripWait"), 0, 60);
    c.zoomSpeed = single(n.field("zoomSpeed"), 0.1, 3600);
    c.glideSpeed = single(n.field("glideSpeed"), 0.1, 10000);
    c.seekCountViewAngle = single(n.field("seekCountViewAngle"), 1, 179);
    c.seekPlayViewAngle = single(n.field("seekPlayViewAngle"), 1, 179);
    return c;
}

ObjectTuning readLevelObjects(const JsonNode& n) {
    n.allowOnly({"tyre", "openerApproachRate", "footprints", "walkthroughBlinkStep", "pickupBurstSeconds",
                 "spinDegreesPerFrame", "generator"});
    ObjectTuning o{};
    const JsonNode tyre = n.field("tyre");
    tyre.allowOnly({"tiltDegrees", "tiltRate", "holdSeconds", "restSeconds", "burstShrink"});
    o.tyre.tiltDegrees = single(tyre.field("tiltDegrees"), 0, 90);
    o.tyre.tiltRate = single(tyre.field("tiltRate"), 0.1, 3600);
    o.tyre.holdSeconds = number(tyre.field("holdSeconds"), 0, 60);
    o.tyre.restSeconds = number(tyre.field("restSeconds"), 0, 60);
    o.tyre.burstShrink = single(tyre.field("burstShrink"), 1, 10);
    o.openerApproachRate = single(n.field("openerApproachRate"), 0.01, 1000);
    const JsonNode prints = n.field("footprints");
    prints.allowOnly({"trailFadeRate", "markFadeRate", "boldGrow", "boldEdgeAlpha"});
    o.footprints.trailFadeRate = single(prints.field("trailFadeRate"), 0.001, 100);
    o.footprints.markFadeRate = single(prints.field("markFadeRate"), 0.001, 100);
    o.footprints.boldGrow = single(prints.field("boldGrow"), 0.1, 10);
    o.footprints.boldEdgeAlpha = single(prints.field("boldEdgeAlpha"), 0, 1);
    o.walkthroughBlinkStep = number(n.field("walkthroughBlinkStep"), 0.01, 10);
    o.pickupBurstSeconds = number(n.field("pickupBurstSeconds"), 0, 60);
    o.spinDegreesPerFrame = single(n.field("spinDegreesPerFrame"), -360, 360);
    const JsonNode grid = n.field("generator");
    grid.allowOnly({"cellStep", "wallChance", "wallHeight", "characterHeight"});
    o.generator.cellStep = whole(grid.field("cellStep"), 1, 100);
    o.generator.wallChance = single(grid.field("wallChance"), 0, 1);
    o.generator.wallHeight = single(grid.field("wallHeight"), -100, 100);
    o.generator.characterHeight = single(grid.field("characterHeight"), -100, 100);
    return o;
}

ScreenTuning::Hint readHint(const JsonNode& n) {
    n.allowOnly({"shownFor", "fadeFor"});
    return {number(n.field("shownFor"), 0, 60), number(n.field("fadeFor"), 0.01, 60)};
}

ScreenTuning readScreens(const JsonNode& n) {
    n.allowOnly({"counterStart", "completionPanelDelay", "doubleRewardGold", "skinPanelOpenHeight",
                 "skinPanelSlideSeconds", "loadDelay", "loadWithoutBarSeconds", "loadBarFillPerSecond",
                 "levelSkipFadeSeconds", "hideHint", "seekHint", "dragHint", "seekerMarkers", "proximity",
                 "shopPreview", "title"});
    ScreenTuning s{};
    s.counterStart = whole(n.field("counterStart"), 1, 10);
    s.completionPanelDelay = number(n.field("completionPanelDelay"), 0, 60);
    s.doubleRewardGold = whole(n.field("doubleRewardGold"), 0, 1000000);
    s.skinPanelOpenHeight = single(n.field("skinPanelOpenHeight"), 0, 3840);
    s.skinPanelSlideSeconds = number(n.field("skinPanelSlideSeconds"), 0, 10);
    s.loadDelay = number(n.field("loadDelay"), 0, 60);
    s.loadWithoutBarSeconds = number(n.field("loadWithoutBarSeconds"), 0, 60);
    s.loadBarFillPerSecond = number(n.field("loadBarFillPerSecond"), 0.01, 100);
    s.levelSkipFadeSeconds = number(n.field("levelSkipFadeSeconds"), 0, 10);
    s.hideHint = readHint(n.field("hideHint"));
    s.seekHint = readHint(n.field("seekHint"));
    const JsonNode drag = n.field("dragHint");
    drag.allowOnly({"slideSeconds", "slideReach"});
    s.dragHint.slideSeconds = number(drag.field("slideSeconds"), 0.1, 60);
    s.dragHint.slideReach = single(drag.field("slideReach"), 0, 1080);
    const JsonNode markers = n.field("seekerMarkers");
    markers.allowOnly({"discSize", "sideShare", "bottomShare", "topShare", "aimHeight"});
    s.seekerMarkers.discSize = single(markers.field("discSize"), 1, 1080);
    s.seekerMarkers.sideShare = single(markers.field("sideShare"), 0, 0.45);
    s.seekerMarkers.bottomShare = single(markers.field("bottomShare"), 0, 0.45);
    s.seekerMarkers.topShare = single(markers.field("topShare"), 0, 0.45);
    s.seekerMarkers.aimHeight = single(markers.field("aimHeight"), 0, 10);
    const JsonNode near = n.field("proximity");
    near.allowOnly({"vibrationMilliseconds", "vibrationStrength", "pingVolume", "pulseSeconds"});
    s.proximity.vibrationMilliseconds = whole(near.field("vibrationMilliseconds"), 0, 1000);
    s.proximity.vibrationStrength = single(near.field("vibrationStrength"), 0, 1);
    s.proximity.pingVolume = single(near.field("pingVolume"), 0, 1);
    s.proximity.pulseSeconds = number(near.field("pulseSeconds"), 0.01, 10);
    const JsonNode preview = n.field("shopPreview");
    preview.allowOnly({"degreesPerSecond", "firstFacing"});
    s.shopPreview.degreesPerSecond = single(preview.field("degreesPerSecond"), -720, 720);
    s.shopPreview.firstFacing = single(preview.field("firstFacing"), -360, 360);
    const JsonNode title = n.field("title");
    title.allowOnly({"bob", "wavesPerSecond"});
    s.title.bob = single(title.field("bob"), 0, 200);
    s.title.wavesPerSecond = number(title.field("wavesPerSecond"), 0, 10);
    return s;
}

Tunables readTunables(const JsonNode& root) {
    root.allowOnly({"player", "patrol", "crowd", "catches", "camera", "levelObjects", "screens"});
    Tunables t{};
    t.characters.player = readPlayer(root.field("player"));
    t.characters.patrol = readPatrol(root.field("patrol"));
    t.characters.crowd = readCrowd(root.field("crowd"));
    t.characters.catches = readCatches(root.field("catches"));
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
