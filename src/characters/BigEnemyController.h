#pragma once
// The big enemy of some levels: patrols like the AI seeker and catches through its detection
// object (BigEnemySeekDetection), in either function, until the camera's trip traps it.
//
// Recipe: put it on the big enemy's root with a qb::NavAgent; set agent, animator,
// DetectionObject and Cage (inactive until trapped). EnableBigEnemy() switches the detection on
// and starts the patrol (see Patrol.h). MakeStuck() stops it, shows its cage growing from
// nothing to its scale (CharacterTuning::Catches::bigEnemyCage) and switches the detection off.
// `Instance` is set when created and never cleared (tests absent once destroyed); from then on it
// hears the match's news (MatchNews.h): EnableBigEnemy() when the hunting side is let go.
// A trapped big enemy stays trapped: its patrol ends at the next cycle boundary, so it stands
// where the trap found it (its stalled walk counts as an arrival, see Patrol.h).
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class BigEnemyController : public qb::Component {
public:
    static qb::Handle<BigEnemyController> Instance;   // set when created, never cleared

    qb::Handle<qb::NavAgent> agent;               // walks the big enemy over the level
    qb::Handle<qb::Animator> animator;            // "Walk"
    qb::Handle<qb::GameObject> DetectionObject;   // trigger volume + BigEnemySeekDetection
    qb::Handle<qb::GameObject> Cage;              // its own cage, shown when trapped

    void EnableBigEnemy();   // detection on; the patrol starts
    void MakeStatic();       // stop flag set, "Walk" off
    void MakeFinished();     // detection off only (the big enemy is not stopped)
    void MakeStuck();        // trapped: stopped, cage popped in, detection off

    qb::Routine UpdateTarget();   // the patrol

    void onCreate() override;

private:
    bool stuck_ = false;   // trapped by the camera's trip: the patrol ends at its next cycle
};
