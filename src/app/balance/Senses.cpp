/*
 * Reads one dump of the game state and reduces it to what the player could perceive at that
 * moment. Senses::look builds a Picture from the camera, then fills the Sight for one role:
 * seekers when hiding, or shown members, closeness and footprints when seeking. The game's own
 * cues are preferred, and distances fill in where they are missing. Footprints depend on trails_,
 * kept from call to call, so one Senses must follow one match, with its looks in time order.
 */
#include "app/balance/Senses.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace balance {
namespace {

using nlohmann::json;

constexpr float kHeadHeight = 1.0f;      // a character counts as seen when its middle is in the picture
constexpr double kTrailSeconds = 3.0;    // marks are left this long after walking out of a stain
constexpr double kMarkSeconds = 2.0;     // each mark is seen this long
constexpr float kMarkSpacing = 0.8f;

glm::vec3 position3(const json& ch) {
    const json& p = ch["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}
// Drops the height, so the y of each ground vector is world z.
glm::vec2 ground(glm::vec3 p) { return {p.x, p.z}; }
// The object test comes first because value() throws on anything else.
bool present(const json& ch) { return ch.is_object() && ch.value("active", false); }

const json* markerFor(const json& dump, const char* target) {
    if (!dump.contains("cues") || !dump["cues"].is_object()) return nullptr;
    const json& markers = dump["cues"]["markers"];
    if (!markers.is_array()) return nullptr;
    for (const json& m : markers)
        if (m.value("target", "") == target) return &m;
    return nullptr;
}

}  // namespace

float nearnessAt(float distance) {
    const float t = std::clamp(1.0f - (distance - 5.0f) / 20.0f, 0.0f, 1.0f);
    // Rounds down to quarters: 14 units gives 0.55 before rounding and 0.5 after, and 1 is reached
    // only up to 5 units.
    return std::floor(t * 4.0f) / 4.0f;
}

std::optional<Picture> Picture::fromDump(const json& camera) {
    if (!camera.is_object() || !camera.contains("viewProj") || !camera.contains("viewport")) return std::nullopt;
    const json& m = camera["viewProj"];
    const json& v = camera["viewport"];
    if (!m.is_array() || m.size() != 16 || !v.is_array() || v.size() != 2) return std::nullopt;
    glm::mat4 vp(1.0f);
    // The 16 numbers are read column by column, as glm stores them: index 13 is column 3, row 1.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) vp[column][row] = m[size_t(column * 4 + row)].get<float>();
    return Picture(vp, {v[0].get<float>(), v[1].get<float>()});
}

std::optional<glm::vec2> Picture::project(glm::vec3 world) const {
    const glm::vec4 clip = viewProj_ * glm::vec4(world, 1.0f);
    // Points at or behind the camera have no place on screen, and a w near 0 would blow up the
    // division.
    if (clip.w <= 1e-4f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels: 0.5 across a picture 800 wide is 600.
    return (ndc + 1.0f) * 0.5f * viewport_;
}

bool Picture::shows(glm::vec3 world) const {
    const auto p = project(world);
    return p && p->x >= 0 && p->y >= 0 && p->x <= viewport_.x && p->y <= viewport_.y;
}

glm::vec2 Picture::groundDirection(glm::vec2 at, glm::vec2 screenDirection) const {
    // How a step along world x and along world z moves on screen; the inverse takes the screen's
    // direction back to the ground.
    const auto o = project({at.x, 0, at.y});
    const auto px = project({at.x + 1, 0, at.y});
    const auto pz = project({at.x, 0, at.y + 1});
    if (!o || !px || !pz) return glm::length(screenDirection) > 0 ? glm::normalize(screenDirection) : glm::vec2(0);
    // If the steps move (20, 0) and (0, -10) pixels, screen direction (20, 10) comes back as (1,
    // -1) before it is normalised.
    const glm::mat2 toScreen(*px - *o, *pz - *o);
    // Ground seen edge-on squeezes both steps onto one line, which has no inverse.
    if (std::abs(glm::determinant(toScreen)) < 1e-6f) return glm::vec2(0);
    const glm::vec2 d = glm::inverse(toScreen) * screenDirection;
    return glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec2(0);
}

bool Senses::inStain(glm::vec2 p) const {
    for (const LevelStain& s : level_.stains)
        if (std::abs(p.x - s.area.center.x) <= s.area.size.x / 2 && std::abs(p.y - s.area.center.y) <= s.area.size.y / 2)
            return true;
    return false;
}

void Senses::seeFootprints(const json& agents, double now, const Picture* picture, Sight& s) {
    if (level_.stains.empty()) return;
    // Trails are matched to agents by index, so the agents must keep their order between looks.
    trails_.resize(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
        Trail& t = trails_[i];
        if (!present(agents[i])) continue;
        const glm::vec2 p = ground(position3(agents[i]));
        if (inStain(p)) {
            // Renewed at each look inside the stain, so it ends as the time last seen there: left
            // at 10 s, marks are laid until 13 s and the last is gone after 15 s.
            t.leftStain = now;
        } else if (now - t.leftStain <= kTrailSeconds &&
                   (t.marks.empty() || glm::distance(t.marks.back().first, p) >= kMarkSpacing)) {
            t.marks.emplace_back(p, now);
        }
        std::erase_if(t.marks, [now](const auto& m) { return now - m.second > kMarkSeconds; });
        for (const auto& m : t.marks)
            if (!picture || picture->shows({m.first.x, 0, m.first.y})) s.footprints.push_back(m.first);
    }
}

Sight Senses::look(const json& dump, bool seeking) {
    Sight s;
    s.time = dump.value("time", 0.0f);
    if (!dump.contains("characters") || !dump["characters"].is_object()) return s;
    const json& chars = dump["characters"];
    const json& me = chars[seeking ? "player" : "controlled"];
    s.meActive = present(me);
    if (s.meActive) s.me = ground(position3(me));
    const std::optional<Picture> picture = Picture::fromDump(dump["camera"]);
    const glm::vec3 up(0, kHeadHeight, 0);

    if (!seeking) {
        for (const char* who : {"autoplayer", "bigenemy"}) {
            const json& ch = chars[who];
            if (!present(ch) || ch.value("caged", false)) continue;
            SeekerSight seen;
            const glm::vec3 at = position3(ch);
            if (picture && picture->shows(at + up)) {
                seen.inView = true;
                seen.position = ground(at);
            } else if (const json* marker = markerFor(dump, who); marker && picture) {
                // The marker sits at the screen's edge toward the seeker.
                const json& sp = (*marker)["screen"];
                const glm::vec2 onScreen{sp[0].get<float>(), sp[1].get<float>()};
                const auto mine = picture->project({s.me.x, 0, s.me.y});
                // The marker is placed on screen, so its direction is taken from the character's
                // own place there, or from the picture's middle when that cannot be projected.
                const glm::vec2 from = mine ? *mine : picture->viewport() * 0.5f;
                seen.direction = picture->groundDirection(s.me, onScreen - from);
                // Markers grow from their first size as the seeker nears; read as 0..1 over one size more.
                seen.nearness = std::clamp(marker->value("scale", 1.0f) - 1.0f, 0.0f, 1.0f);
            } else {
                // With no picture or no marker, direction and nearness come from the true
                // positions; standing on the same point gives a fixed direction instead of
                // dividing by zero.
                const glm::vec2 d = ground(at) - s.me;
                seen.direction = glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0, 1);
                seen.nearness = nearnessAt(glm::length(d));
            }
            s.seekers.push_back(seen);
        }
        return s;
    }

    const json& agents = chars["agents"];
    // Stays at the maximum when nobody is hidden, which fails the reach test below.
    float nearestHidden = std::numeric_limits<float>::max();
    for (const json& a : agents) {
        if (!present(a) || a.value("caged", false)) continue;
        const glm::vec3 at = position3(a);
        if (a.value("visible", true)) {
            if (!picture || picture->shows(at + up)) s.crowdShown.push_back(ground(at));
        } else {
            nearestHidden = std::min(nearestHidden, glm::distance(ground(at), s.me));
        }
    }
    // When the game gives this cue it decides alone: if inactive, closeness stays empty even with
    // a hidden member in reach.
    if (dump.contains("cues") && dump["cues"].is_object() && dump["cues"].contains("proximity")) {
        const json& p = dump["cues"]["proximity"];
        if (p.value("active", false) && p["distance"].is_number()) s.closeness = p["distance"].get<float>();
    } else if (nearestHidden <= kClosenessReach) {
        s.closeness = nearestHidden;
    }
    seeFootprints(agents, s.time, picture ? &*picture : nullptr, s);
    return s;
}

}  // namespace balance
