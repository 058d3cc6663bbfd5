/*
 * Turns the cues' JSON into CueSettings, from text or from a file, through one reader. Each group
 * is checked for unknown fields before its values are read, and the two ordered pairs are compared
 * once both numbers are known.
 */
#include "content/CueFile.h"

#include "platform/core/JsonText.h"

namespace {

// Relies on fail() not returning, since get<bool>() needs a boolean.
bool toggle(const JsonNode& n) {
    if (!n.json().is_boolean()) n.fail("expected true or false, found " + describeJsonType(n.json()));
    return n.json().get<bool>();
}

float positive(const JsonNode& n) {
    const float v = n.asNumber();
    // The negated comparison refuses 0 and negatives, and would refuse NaN too.
    if (!(v > 0.0f)) n.fail("must be above 0, not " + qb::excerpt(n.json().dump()));
    return v;
}

CueSettings readCues(const JsonNode& root) {
    root.allowOnly({"cues"});
    const JsonNode cues = root.field("cues");
    cues.allowOnly({"edgeMarkers", "reach", "proximity", "footprints"});
    CueSettings s;

    const JsonNode markers = cues.field("edgeMarkers");
    markers.allowOnly({"on", "nearest", "farthest"});
    s.edgeMarkers.on = toggle(markers.field("on"));
    s.edgeMarkers.nearest = positive(markers.field("nearest"));
    const JsonNode farthest = markers.field("farthest");
    s.edgeMarkers.farthest = positive(farthest);
    // Equal distances are refused as well: 3.0 and 3.0 leave no span between them. The kept node
    // makes the error point at "farthest".
    if (s.edgeMarkers.farthest <= s.edgeMarkers.nearest) farthest.fail("must be beyond \"nearest\"");

    const JsonNode reach = cues.field("reach");
    reach.allowOnly({"on"});
    s.reach.on = toggle(reach.field("on"));

    const JsonNode prox = cues.field("proximity");
    prox.allowOnly({"on", "radius", "fastest", "slowest"});
    s.proximity.on = toggle(prox.field("on"));
    s.proximity.radius = positive(prox.field("radius"));
    s.proximity.fastest = positive(prox.field("fastest"));
    const JsonNode slowest = prox.field("slowest");
    s.proximity.slowest = positive(slowest);
    // Equal periods pass, unlike equal distances: 0.3 and 0.3 give one steady pulse.
    if (s.proximity.slowest < s.proximity.fastest) slowest.fail("must not be below \"fastest\"");

    const JsonNode prints = cues.field("footprints");
    prints.allowOnly({"on"});
    s.footprints.on = toggle(prints.field("on"));
    return s;
}

}  // namespace

// Only the switches change; distances and periods keep their defaults.
CueSettings CueSettings::allOff() {
    CueSettings s;
    s.edgeMarkers.on = false;
    s.reach.on = false;
    s.proximity.on = false;
    s.footprints.on = false;
    return s;
}

JsonRead<CueSettings> parseCueSettings(std::string_view text, const std::string& fileName) {
    return readJsonDocument<CueSettings>(JsonFile::parse(text, fileName), readCues);
}

JsonRead<CueSettings> loadCueSettings(const std::filesystem::path& path) {
    return readJsonDocument<CueSettings>(JsonFile::load(path), readCues);
}
