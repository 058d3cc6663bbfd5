#pragma once
// A door opener: the door slides open while anything stands in the zone and closes otherwise.
//
// Every physics step a collider stays in the zone it sets remainOpen; any collider leaving clears
// it (no tags, no count: a collider still inside sets it again at the next step). Every frame the
// door's world position moves toward openTarget (remainOpen) or closeTarget by the fraction
// min(frame time x openerApproachRate, 1) of the way left (ObjectTuning; 8 as shipped: about 13%
// per frame at 60 fps, the whole way at once with a frame of 0.125 s or more). The approach is
// exponential and never overshoots.
//
// Recipe: on an object with a trigger qb::Collider (the zone); set Door (the moving door) and the
// two marker objects openTarget and closeTarget.
// Limits: only the door's position changes, never its rotation.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class OpenerController : public qb::Component {
public:
    qb::Handle<qb::GameObject> openTarget;    // the door's place when open
    qb::Handle<qb::GameObject> closeTarget;   // the door's place when closed
    qb::Handle<qb::GameObject> Door;          // the moving door
    bool remainOpen = false;                  // something is in the zone


    void onFrame() override;
    void onTriggerStay(qb::GameObject& other) override;
    void onTriggerExit(qb::GameObject& other) override;
};
