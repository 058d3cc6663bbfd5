/*
 * Measures each frame how near the closest hidden crowd member is and turns that into a pulse
 * period. A routine started once reads the stored measurement, and fires a pulse when the period
 * has run out. The pulse stamps its time, which both restarts the wait and drives the ring's
 * swelling.
 */
#include "screens/ProximityCue.h"

#include <algorithm>
#include <cmath>

#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "characters/AgentContainerController.h"
#include "characters/Roles.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"
#include "screens/MatchPhase.h"
#include "screens/ScreenTuning.h"

std::optional<float> proximityPeriod(float distance, float radius, float fastest, float slowest) {
    // Written as a negated comparison so that a NaN distance gives no period either; the radius
    // test keeps the division below from dividing by zero.
    if (!(distance <= radius) || radius <= 0.0f) return std::nullopt;
    const float share = std::clamp(distance / radius, 0.0f, 1.0f);
    // With radius 5, fastest 0.3 and slowest 1.4, a distance of 2.5 is a share of 0.5 and gives
    // 0.85 seconds.
    return fastest + (slowest - fastest) * share;
}

namespace {

// A member of the crowd that is out and unseen: free, and its body not shown.
bool isHidden(const qb::GameObject& agent) {
    if (!role::isCrowdMember(agent) || !parts::isFree(agent)) return false;
    const qb::MeshRenderer* body = parts::bodyMesh(agent);
    return body && !body->visible;
}

}  // namespace

void ProximityCue::onStart() { startRoutine(Beating()); }

void ProximityCue::onFrame() {
    // Measured whole each frame, so a match that stops running clears the last nearness and the
    // routine falls quiet.
    near_ = measure();
    swellRing();
}

ProximityCue::Near ProximityCue::measure() const {
    Near n;
    GameController* game = GameController::Instance.get();
    if (!on || !match_phase::runs(game, Function::Seek)) return n;
    const qb::GameObject* seeker = game->_Player.get();
    auto* crowd = AgentContainerController::Instance.get();
    if (!seeker || !crowd) return n;
    const glm::vec3 from = seeker->transform().position();
    for (const qb::GameObject* a : crowd->gameObject().children()) {
        if (!isHidden(*a)) continue;
        const glm::vec3 at = a->transform().position();
        // Height is left out, so a member straight above or below counts as distance 0.
        const float d = std::hypot(at.x - from.x, at.z - from.z);
        if (d <= radius && (!n.distance || d < *n.distance)) n.distance = d;
    }
    if (n.distance) {
        n.active = true;
        n.period = proximityPeriod(*n.distance, radius, fastest, slowest);
    }
    return n;
}

qb::Routine ProximityCue::Beating() {
    for (;;) {
        // Something hidden is near, and a period as long as its nearness asks for has gone by
        // since the last pulse: coming closer quickens the very next one.
        co_await qb::waitUntil([this] {
            // After a pulse at 10.0 with a period of 1.4 the next is due at 11.4; if the period
            // has dropped to 0.5 by 10.6, it fires then, since 0.6 has already passed.
            return near_.active && gameObject().engine().time() - pulsedAt_ >= near_.period.value_or(slowest);
        });
        Pulse();
    }
}

void ProximityCue::Pulse() {
    ++pulses_;
    pulsedAt_ = gameObject().engine().time();
    if (auto* ping = Ping.get()) {
        const Sounds* sounds = Sounds::Instance.get();
        ping->setVolume(sounds && sounds->isMuted() ? 0.0f : screenTuning().proximity.pingVolume);
        ping->play();
    }
    const Vibrations* vibrations = Vibrations::Instance.get();
    if (vibrations && !vibrations->isSilent())
        if (auto* haptics = gameObject().engine().findService<qb::Haptics>())
            haptics->vibrateAside(screenTuning().proximity.vibrationMilliseconds, screenTuning().proximity.vibrationStrength);
}

// The ring swells and settles back over each pulse: the seeker's own marker, a look only.
void ProximityCue::swellRing() {
    qb::GameObject* ring = Ring.get();
    if (!on || !ring) return;
    const double age = gameObject().engine().time() - pulsedAt_;
    float swell = 0.0f;
    // Half a sine wave: 0 at the pulse, 1 halfway, back to 0 at the end. Before the first pulse
    // the age is huge, so the ring rests at scale 1.
    if (age >= 0.0 && age < screenTuning().proximity.pulseSeconds)
        swell = std::sin(static_cast<float>(age / screenTuning().proximity.pulseSeconds) * 3.14159265f);
    // At the peak the ring is 1.7 times as wide and 3 times as high.
    ring->transform().setLocalScale(glm::vec3(1.0f + 0.7f * swell, 1.0f + 2.0f * swell, 1.0f + 0.7f * swell));
}
