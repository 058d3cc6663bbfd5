#pragma once
// The follow camera: keeps the main camera at a fixed offset from the steered character, and
// runs three scripted moves that interrupt the following.
//
// Recipe: put it on the main camera's object (with a qb::Camera). It hears the match's news
// (MatchNews.h): at the set-up it calls SetCameraOffset(); when a Hide match starts running it
// glides to the controlled agent (ResetPos). After every frame it, in this order,
//   1. zooms the field of view toward requiredOrthoSize (zoomingSpeed degrees per second),
//   2. glides toward requiredCamPos (movingSpeed units per second, straight and linear),
//   3. runs the back-and-forth trip: to target1 (then the big enemy is trapped), a wait (tripWait),
//      back to target2,
//   4. follows: position = CamOffset + the steered character (the controlled agent in Hide,
//      PlayerController::instance in Seek), only when no glide or trip runs and the match is
//      in Play; a zoom goes on while it follows.
// A glide or a trip holds the match in Pause and makes the current touch stop steering; its
// arrival sets Play again, unless the match has ended meanwhile.
// Limits: the camera's rotation is never changed; no easing, no smoothing.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CameraController : public qb::Component {
public:
    static qb::Handle<CameraController> Instance;   // set when created

    bool zooming = false;            // a zoom is running
    bool moving = false;             // a glide is running
    bool movingForthBack = false;    // a back-and-forth trip is running
    bool target1Completed = false;   // the trip has reached its first point
    float requiredOrthoSize = 0.0f;  // degrees: the field of view the zoom moves to (fieldOfView once created)
    float time = 0.0f;               // seconds waited at the trip's first point (0..tripWait+)
    glm::vec3 requiredCamPos{0.0f};  // world: the glide's destination, offset included
    glm::vec3 target1{0.0f};         // world: the trip's first point, offset included
    glm::vec3 target2{0.0f};         // world: the trip's second point, offset included
    glm::vec3 CamOffset{0.0f};       // world: camera position minus the followed character's
    float zoomingSpeed = 0.0f;       // degrees per second (CameraTuning::zoomSpeed once created)
    float movingSpeed = 0.0f;        // world units per second (CameraTuning::glideSpeed once created)

    // CamOffset = own position - the AI seeker's (Hide) or the player's seeker's (Seek).
    void SetCameraOffset();
    void ResetOrtho(float a);                         // zoom to a degrees
    void ResetPos(glm::vec3 a);                       // glide to frame world position a
    void MoveBack_Forth(glm::vec3 t1, glm::vec3 t2);  // trip to frame t1, then back to t2

    void onCreate() override;
    void onAfterFrame() override;
};
