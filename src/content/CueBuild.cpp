/*
 * Builds the widgets and components behind the gameplay cues under one holder that stretches over
 * the canvas. The cue textures and the ping are registered first, because the arrow and the ping
 * are then named by key. Each cue's component is added even when switched off: the settings are
 * copied into it, and its own flag carries the switch.
 */
#include "content/CueBuild.h"

#include <string>

#include "characters/Roles.h"
#include "content/CueLooks.h"
#include "content/UiBuild.h"
#include "match/GameController.h"
#include "platform/audio/SoundSource.h"
#include "screens/GroundCues.h"
#include "screens/ProximityCue.h"
#include "screens/ScreenTuning.h"
#include "screens/SeekerMarkers.h"

namespace {

// Each seeker's marker in its own colour: the AI seeker's red-orange, the big enemy's purple.
constexpr glm::vec4 kMarkerColours[2] = {{1.0f, 0.36f, 0.1f, 1.0f}, {0.55f, 0.2f, 0.8f, 1.0f}};
constexpr const char* kMarkerNames[2] = {"SeekerMarker", "BigEnemyMarker"};

// `seeker` indexes both two-entry tables above, so it must be 0 or 1.
SeekerMarkers::Marker markerWidgets(qb::Engine& e, qb::GameObject& holder, int seeker) {
    const glm::vec4 colour = kMarkerColours[seeker];
    const std::string name = kMarkerNames[seeker];
    const glm::vec2 size(screenTuning().seekerMarkers.discSize);
    SeekerMarkers::Marker m;
    qb::GameObject& root = ui::rect(e, holder, name, ui::centre(), {0, 0}, size);
    m.root = &root;
    m.halo = &ui::picture(e, root, name + "Halo", "ring", ui::stretch(), {0, 0}, {0, 0}, colour);
    m.arrow = &ui::picture(e, root, name + "Arrow", "cueArrow0", ui::centre(), {0, 0}, size * 0.5f, colour);
    // A white edge round the disc, the disc, and a "!" on it: a threat, whatever the ground.
    ui::picture(e, root, name + "Edge", "circle", ui::stretch(), {0, 0}, size * 0.12f, ui::kWhite);
    m.disc = &ui::picture(e, root, name + "Disc", "circle", ui::stretch(), {0, 0}, {0, 0}, colour);
    ui::text(e, root, name + "Sign", "!", screenTuning().seekerMarkers.discSize * 0.62f).bold = true;
    // Building a marker shows nothing by itself: it stays hidden until its root is made active.
    root.setActive(false);
    return m;
}

}  // namespace

void buildCues(qb::Engine& e, const CueSettings& cues, qb::GameObject& canvas, GameController& game) {
    registerCueLooks(e);
    qb::GameObject& holder = ui::rect(e, canvas, "Cues", ui::stretch(), {0, 0}, {0, 0});

    auto& markers = holder.add<SeekerMarkers>();
    markers.on = cues.edgeMarkers.on;
    markers.reach.nearest = cues.edgeMarkers.nearest;
    markers.reach.farthest = cues.edgeMarkers.farthest;
    markers.arrowSprites = cueArrowSprites();
    // The seeker constant is also the slot in Markers, so tables and slots must keep the same
    // order.
    for (int seeker : {SeekerMarkers::kAutoPlayer, SeekerMarkers::kBigEnemy})
        markers.Markers[static_cast<size_t>(seeker)] = markerWidgets(e, holder, seeker);

    auto& near = holder.add<ProximityCue>();
    near.on = cues.proximity.on;
    near.radius = cues.proximity.radius;
    near.fastest = cues.proximity.fastest;
    near.slowest = cues.proximity.slowest;
    // Without a player object the ring is left unset, and the rest of the hint is still built.
    if (qb::GameObject* seeker = game._Player.get()) near.Ring = parts::marker(*seeker);
    // The ping gets an object of its own, outside the canvas holder.
    auto& ping = e.createObject("CuePing").add<qb::SoundSource>();
    ping.clip = kProximityPing;
    ping.volume = screenTuning().proximity.pingVolume;
    near.Ping = &ping;

    auto& ground = holder.add<GroundCues>();
    ground.reachOn = cues.reach.on;
    ground.footprintsOn = cues.footprints.on;
}
