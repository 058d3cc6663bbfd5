#pragma once
// A teleport pad: sends a character to its partner pad.
//
// In a Seek match, while it runs (GameMode Play), the player's seeker (tag "Player") entering the
// pad is put at the destination's x and z at its own height, stops walking, and the camera
// glides there; the glide holds the match in Pause, so the seeker's arrival inside the partner
// pad is ignored. In a Hide match the AI seeker (tag "AutoPlayer") entering the pad is put on the
// partner pad and walks on; the partner ignores it (invalidTrigger) until it has walked out of it.
// Nothing else is teleported: the seeker in Hide, the AI seeker in Seek, anything in Pause.
//
// Recipe: a pair of objects, each with a trigger qb::Collider and a TeleportController whose
// TeleportedPoint is the other pad. Both pads stand at the characters' ground height (the height
// is never taken from the destination).
// Limits: the follow camera must exist for the seeker's teleport (without one the seeker is
// still moved, and nothing holds the match).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TeleportController : public qb::Component {
public:
    qb::Handle<qb::GameObject> TeleportedPoint;   // the destination: the partner pad
    bool invalidTrigger = false;                  // the AI seeker that just arrived here is still inside

    void onTriggerEnter(qb::GameObject& other) override;
    void onTriggerExit(qb::GameObject& other) override;

private:
    void TeleportSeeker();
    void TeleportAutoPlayer();
};
