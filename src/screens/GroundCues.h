#pragma once
// The cues of our own drawn on the ground: in a Hide match each seeker's catching shape, the
// sphere round it and the gaze ahead of it (the LookParts on its detection object, drawn while
// that object is on, so exactly while it may catch); in a Seek match the footprints drawn to be
// seen (FootPrintLook.h), since the trails of the hidden crowd are the seeker's clue. Looks
// only: nothing of the match changes.
//
// Recipe (the gameplay scene's builder):
//   auto& ground = holder.add<GroundCues>();
//   ground.reachOn = cues.reach.on;
//   ground.footprintsOn = cues.footprints.on;
//
// The reach follows the match every frame (a Hide match from the moment it runs until it ends);
// the footprints are switched once, when a Seek match starts running, for every mark of the
// level (in its pool or on the ground).
//
// Limits: the seekers are found through their controllers' Instance.
#include "platform/core/Component.h"

class GroundCues : public qb::Component {
public:
    bool reachOn = true;
    bool footprintsOn = true;

    void onFrame() override;

    bool footprintsEmphasised() const { return footprints_; }

private:
    bool footprints_ = false;
};
