#pragma once
// The AI seeker (tag "AutoPlayer"): patrols from one random target point of the crowd to another
// and catches on the way through its detection object (AutoPlayerSeekDetection).
//
// Recipe: put it on the AI seeker's root with a qb::NavAgent; set agent, animator,
// DetectionObject (and footPrintController once the level objects exist). EnableAutoPlayer()
// switches the detection on and starts the patrol (see Patrol.h): walk at speed 4 to a point,
// stand 1 s, pick another. The patrol ends for good when it finds the match decided at the top
// of a cycle; a camera move's Pause only holds it there until Play.
// `Instance` is set while the behaviour is enabled and cleared when it is disabled; while enabled
// it hears the match's news (MatchNews.h): EnableAutoPlayer() when a Hide match lets the seeker
// go, MakeStatic() at every completion, MakeFinished() on a loss.
// Limits: MakeStatic only stops the seeker until the next cycle; it does not end the patrol.
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class FootPrintController;

class AutoPlayerController : public qb::Component {
public:
    static qb::Handle<AutoPlayerController> Instance;   // set while enabled, else absent

    qb::Handle<qb::NavAgent> agent;               // walks the seeker over the level
    qb::Handle<qb::Animator> animator;            // "Walk"
    qb::Handle<FootPrintController> footPrintController;   // the seeker's footprint emitter
    qb::Handle<qb::GameObject> DetectionObject;   // trigger volume + AutoPlayerSeekDetection

    void EnableAutoPlayer();   // detection on; the patrol starts
    void MakeStatic();         // stop flag set, "Walk" off
    void MakeFinished();       // MakeStatic, then detection off

    qb::Routine UpdateTarget();   // the patrol

    void onEnable() override;
    void onDisable() override;
};
