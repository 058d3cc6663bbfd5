#include "camera/CameraController.h"

#include <cmath>

#include "camera/CameraTuning.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "characters/InputController.h"
#include "characters/PlayerController.h"
#include "match/GameController.h"
#include "match/MatchNews.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"

qb::Handle<CameraController> CameraController::Instance;

namespace {

// Straight toward `to` by at most `maxStep`; lands exactly on it when within reach.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float dist = glm::length(d);
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + d / dist * maxStep;
}

float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// A camera move holds the running match.
void holdMatch() {
    if (auto* gc = GameController::Instance.get()) gc->GameMode = Mode::Pause;
    if (auto* input = InputController::Instance.get()) input->MakeClickInvalid();
}

// The move has arrived: the match runs on, unless it ended while the camera moved.
void releaseMatch() {
    if (auto* gc = GameController::Instance.get())
        if (!gc->HasMatchEnded()) gc->GameMode = Mode::Play;
}
}  // namespace

void CameraController::onCreate() {
    Instance = this;
    requiredOrthoSize = cameraTuning().fieldOfView;   // no zoom pending
    zoomingSpeed = cameraTuning().zoomSpeed;
    movingSpeed = cameraTuning().glideSpeed;
    constexpr auto kCamera = MatchNews::Hearer::Camera;
    MatchNews::setUp.hear(kCamera, *this, [this](Function) { SetCameraOffset(); });
    // A Hide match opens on the hider: the camera glides to the controlled agent.
    MatchNews::runs.hear(kCamera, *this, [this](Function function) {
        if (function != Function::Hide) return;
        auto* gc = GameController::Instance.get();
        if (auto* controlled = gc ? gc->_ControllableAgent.get() : nullptr) ResetPos(controlled->transform().position());
    });
}

void CameraController::SetCameraOffset() {
    auto* gc = GameController::Instance.get();
    qb::GameObject* reference = nullptr;
    if (gc && gc->GameFunction == Function::Hide) {
        if (auto* seeker = AutoPlayerController::Instance.get()) reference = &seeker->gameObject();
    } else if (auto* pc = PlayerController::instance.get()) {
        reference = &pc->gameObject();
    }
    if (!reference) return;   // nothing to measure from: the offset keeps its value
    CamOffset = transform().position() - reference->transform().position();
}

void CameraController::ResetOrtho(float a) {
    requiredOrthoSize = a;
    zooming = true;
}

void CameraController::ResetPos(glm::vec3 a) {
    moving = true;
    holdMatch();
    requiredCamPos = a + CamOffset;
}

void CameraController::MoveBack_Forth(glm::vec3 t1, glm::vec3 t2) {
    movingForthBack = true;
    holdMatch();
    target1 = t1 + CamOffset;
    target2 = t2 + CamOffset;
}

void CameraController::onAfterFrame() {
    const float dt = static_cast<float>(gameObject().engine().deltaTime());
    qb::Transform& t = transform();

    if (zooming) {
        if (auto* cam = gameObject().get<qb::Camera>()) {
            cam->fieldOfView = moveTowards(cam->fieldOfView, requiredOrthoSize, zoomingSpeed * dt);
            if (cam->fieldOfView == requiredOrthoSize) zooming = false;
        } else {
            zooming = false;   // no lens to zoom
        }
    }

    if (moving) {
        t.setPosition(moveTowards(t.position(), requiredCamPos, movingSpeed * dt));
        if (glm::distance(t.position(), requiredCamPos) == 0.0f) {
            moving = false;
            if (!movingForthBack) releaseMatch();
        }
    }

    // A trip asked for during a glide waits for the glide to arrive: two moves pulling the camera
    // at once would hold each other, and the match, for good.
    if (movingForthBack && !moving) {
        if (!target1Completed) {
            t.setPosition(moveTowards(t.position(), target1, movingSpeed * dt));
            if (glm::distance(t.position(), target1) == 0.0f) {
                target1Completed = true;
                // A trip is made to show the big enemy trapped; without one there is nothing
                // to trap, and the trip goes on.
                if (auto* enemy = BigEnemyController::Instance.get()) enemy->MakeStuck();
            }
        } else if (time < cameraTuning().tripWait) {
            time += dt;
        } else {
            t.setPosition(moveTowards(t.position(), target2, movingSpeed * dt));
            if (glm::distance(t.position(), target2) == 0.0f) {
                target1Completed = false;
                movingForthBack = false;
                time = 0.0f;
                releaseMatch();
            }
        }
    }

    // A zoom does not hold the following: the Seek counter's way back to the wide view takes
    // four seconds after the seeker is free, and a camera standing through them would leave it
    // to walk out of the picture, then jump after it.
    auto* gc = GameController::Instance.get();
    if (!gc || gc->GameMode == Mode::Pause || moving || movingForthBack) return;
    qb::GameObject* followed = nullptr;
    if (gc->GameFunction == Function::Hide) {
        followed = gc->_ControllableAgent.get();
    } else if (auto* pc = PlayerController::instance.get()) {
        followed = &pc->gameObject();
    }
    if (followed) t.setPosition(CamOffset + followed->transform().position());
}
