/*
 * Rebuilds the edge markers from nothing after every frame. Everything is hidden first, then each
 * seeker that hunts is projected through the match camera, given a place at the edge, kept apart
 * from the one before it and drawn. An early return therefore leaves no marker on screen and an
 * empty shown list. The widgets and that list are written together in show and cleared together in
 * hideAll.
 */
#include "screens/SeekerMarkers.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "match/GameController.h"
#include "platform/components/Camera.h"
#include "platform/components/CameraView.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "screens/MatchPhase.h"
#include "screens/ScreenTuning.h"

namespace {

// The seeker's chest: the point a player looks for.

qb::Camera* matchCamera(qb::Engine& e) {
    // The camera under the CameraController wins, whether enabled or not; the search for an
    // enabled one is only the fallback.
    if (auto* cc = CameraController::Instance.get())
        if (auto* cam = cc->gameObject().getInChildren<qb::Camera>()) return cam;
    for (qb::Camera* c : e.findComponents<qb::Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

// The seeker's object when it is there and may come for the hider.
qb::GameObject* hunting(int seeker) {
    if (seeker == SeekerMarkers::kAutoPlayer) {
        auto* ai = AutoPlayerController::Instance.get();
        return ai && ai->gameObject().activeInHierarchy() ? &ai->gameObject() : nullptr;
    }
    auto* big = BigEnemyController::Instance.get();
    if (!big || !big->gameObject().activeInHierarchy()) return nullptr;
    // Only a cage that is present and active rules the big enemy out; without a cage object it
    // counts as free.
    if (const qb::GameObject* cage = big->Cage.get(); cage && cage->activeSelf()) return nullptr;
    return &big->gameObject();
}

}  // namespace

void SeekerMarkers::onStart() { hideAll(); }

void SeekerMarkers::onAfterFrame() {
    hideAll();
    GameController* game = GameController::Instance.get();
    if (!on || !match_phase::runs(game, Function::Hide)) return;
    qb::Engine& e = gameObject().engine();
    qb::Camera* camera = matchCamera(e);
    const qb::GameObject* hider = game->_ControllableAgent.get();
    if (!camera || !hider) return;
    const qb::Screen& screen = e.service<qb::Screen>();
    const glm::vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    // A zero height would divide by zero in the aspect ratio below, and a zero size again in
    // show's anchors.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const glm::mat4 vp = qb::cameraViewProjection(*camera, size.x / size.y);
    const ScreenTuning::SeekerMarkers& look = screenTuning().seekerMarkers;
    const EdgeMargins margins{look.sideShare * size.x, look.sideShare * size.x, look.bottomShare * size.y, look.topShare * size.y};
    const glm::vec3 from = hider->transform().position();
    // Reference units to pixels, as the canvas scales.
    const float pixels = std::min(size.x / qb::kReferenceWidth, size.y / qb::kReferenceHeight);
    const EdgeMarkerPlace* first = nullptr;
    // Declared outside the loop because first points into this array while the other seeker is
    // being placed. Indexed by seeker number, like Markers.
    EdgeMarkerPlace places[2];
    for (int seeker : {kAutoPlayer, kBigEnemy}) {
        const qb::GameObject* s = hunting(seeker);
        if (!s) continue;
        const glm::vec3 at = s->transform().position();
        // Distance is measured on the ground plane: a seeker 3 off in x and 4 in z is 5 away,
        // whatever the height between them.
        const float away = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
        EdgeMarkerPlace& place = places[seeker];
        place = placeEdgeMarker(vp * glm::vec4(at + glm::vec3(0, look.aimHeight, 0), 1.0f), size, margins, away, reach, e.time());
        if (!place.shown) continue;
        if (first) {
            // Distance the two centres need: half the sum of both diameters, times 1.15 for
            // clearance and 1.12 for the largest swell show adds at pulse 1. With discSize 100,
            // pixels 1 and both scales 1 that is 115 × 1.12 = 128.8 pixels.
            const float gap = 1.15f * look.discSize * pixels * 0.5f * (first->scale + place.scale) * (1.0f + 0.12f);
            // The seeker placed first keeps its spot; only the later one is moved.
            place.at = keepApart(place.at, first->at, gap, size, margins);
        }
        show(seeker, place, size);
        first = &place;
    }
}

void SeekerMarkers::show(int seeker, const EdgeMarkerPlace& place, glm::vec2 screen) {
    // Recorded before the widget check, so the list reports a marker even when its root object is
    // absent.
    shown_.push_back({seeker, place.at, place.scale, place.pulse});
    Marker& m = Markers[static_cast<size_t>(seeker)];
    qb::GameObject* root = m.root.get();
    if (!root) return;
    const ScreenTuning::SeekerMarkers& look = screenTuning().seekerMarkers;
    root->setActive(true);
    if (auto* rect = root->get<qb::UIRect>()) {
        // Both anchors meet in one point, given as a share of the screen (x 480 of 1920 is 0.25),
        // so the size set below is the marker's whole size.
        rect->anchorMin = rect->anchorMax = place.at / screen;
        rect->anchoredPosition = {0.0f, 0.0f};
        rect->size = glm::vec2(look.discSize * place.scale * (1.0f + 0.12f * place.pulse));
    }
    if (auto* disc = m.disc.get()) disc->color.a = 0.8f + 0.2f * place.pulse;
    if (auto* halo = m.halo.get()) {
        // Invisible at pulse 0. At pulse 1 the alpha is 0.36 for nearness 0 and 0.9 for nearness
        // 1, so a closer seeker flashes more strongly.
        halo->color.a = 0.9f * place.pulse * (0.4f + 0.6f * place.nearness);
        // Stretched over the disc: its size is what it grows beyond it.
        if (auto* r = halo->gameObject().get<qb::UIRect>()) r->size = glm::vec2(look.discSize * place.scale * 0.7f * place.pulse);
    }
    if (auto* arrow = m.arrow.get()) {
        if (auto* r = arrow->gameObject().get<qb::UIRect>()) {
            r->anchoredPosition = place.toward * (look.discSize * place.scale * 0.68f);
            r->size = glm::vec2(look.discSize * place.scale * 0.5f);
        }
        if (!arrowSprites.empty()) {
            const float turn = std::atan2(place.toward.y, place.toward.x) / glm::two_pi<float>();
            const int n = static_cast<int>(arrowSprites.size());
            // Rounds to the nearest sprite and wraps into 0..n-1. atan2 gives negative turns for
            // directions below the horizontal, and % keeps the sign, hence the added n: with 8
            // sprites, straight down is -0.25 of a turn, rounds to -2 and becomes 6.
            const int i = ((static_cast<int>(std::lround(turn * static_cast<float>(n))) % n) + n) % n;
            arrow->sprite = arrowSprites[static_cast<size_t>(i)];
        }
    }
}

void SeekerMarkers::hideAll() {
    shown_.clear();
    for (Marker& m : Markers)
        if (auto* root = m.root.get()) root->setActive(false);
}
