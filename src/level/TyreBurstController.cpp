/*
 * Runs a spike board's tilt cycle as an endless coroutine, while a trigger callback deals with
 * wheels that touch the trap. The two meet only at the collider: the cycle switches it off for the
 * hold. The callback never pauses or restarts the cycle.
 */
#include "level/TyreBurstController.h"

#include "level/Contacts.h"
#include "level/ObjectTuning.h"
#include "level/WheelsDetector.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"

void TyreBurstController::onStart() { startRoutine(SpikeCycle()); }

void TyreBurstController::Tilt(float degrees) {
    if (auto* board = Spikes.get()) board->transform().setLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}

qb::Routine TyreBurstController::SpikeCycle() {
    qb::Engine& e = gameObject().engine();
    for (;;) {
        float a = 0.0f;
        while (a < objectTuning().tyre.tiltDegrees) {
            a += static_cast<float>(e.deltaTime()) * objectTuning().tyre.tiltRate;
            Tilt(a);
            co_await qb::endOfFrame();
        }
        // Takes back the last step's overshoot, so hold and fall start exactly at the limit: with
        // a limit of 90, 92 becomes 90.
        a = objectTuning().tyre.tiltDegrees;
        Tilt(a);
        if (auto* c = SpikeCollider.get()) c->setEnabled(false);
        co_await qb::waitSeconds(objectTuning().tyre.holdSeconds);
        if (auto* c = SpikeCollider.get()) c->setEnabled(true);
        while (a > 0.0f) {
            a -= static_cast<float>(e.deltaTime()) * objectTuning().tyre.tiltRate;
            Tilt(a);
            co_await qb::endOfFrame();
        }
        co_await qb::waitSeconds(objectTuning().tyre.restSeconds);
    }
}

void TyreBurstController::onTriggerEnter(qb::GameObject& other) {
    const std::string& name = other.name;
    if (name != "FL" && name != "FR" && name != "BL" && name != "BR") return;
    // Without a registry or a matching wheel only the shrinking is skipped; the match is still
    // lost. A burstShrink of 1.5 turns radius 0.3 into 0.2.
    if (auto* registry = WheelsDetector::Instance.get())
        if (qb::Collider* wheel = registry->Wheel(name)) wheel->radius /= objectTuning().tyre.burstShrink;
    switchOffContactShapes(other);
    if (auto* gc = GameController::Instance.get()) gc->GameFailed(1);
}
