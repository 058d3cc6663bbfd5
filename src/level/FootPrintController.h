#pragma once
// The footprint emitter of one character: after Emit() it lays a trail of marks (1 / trailFadeRate
// seconds long, ObjectTuning::Footprints; 2 s as shipped) that
// alternate right, left, right..., each flat on the ground at its foot's anchor, in the stain's
// colour, starting as opaque as the trail still is.
//
// Emit() (the stain zone calls it right after writing currentStainColor): the trail starts, or
// starts again, at full strength; its first mark is a right foot; spacing is measured from the
// emitter's position now. Every frame while the trail runs:
//   1. when the emitter is more than markingDistance from where it was at the last mark, one
//      mark (never more per frame) is taken from the pools for the foot after lastFoot, at
//      opacity fadeVal, placed at that foot's anchor, lying flat (90 degrees about x) and facing
//      the anchor's yaw; a pool with no free mark places nothing this frame, and the foot and
//      the last position stay, so the next frame tries again;
//   2. fadeVal loses trailFadeRate per second of frame time; at 0 the trail ends.
//
// Recipe: on an object that moves with the character (its footprints place), with two anchor
// children under the feet: LeftPos and RightPos. Set the character's footPrintController to it.
// The level holds a FootPrintPoolManager.
// Limits: no marks without the pool manager; marks placed keep their colour when a new stain
// changes it.
#include <glm/glm.hpp>

#include "level/Foot.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FootPrintController : public qb::Component {
public:
    float markingDistance = 0.5f;             // world units moved between marks (> 0)
    Foot lastFoot = Foot::Left;               // foot of the last mark; Left after Emit
    glm::vec3 LastMarkPosition{0.0f};         // world: the emitter at the last mark (or the trail's start)
    qb::Handle<qb::GameObject> LeftPos;       // anchor of left marks
    qb::Handle<qb::GameObject> RightPos;      // anchor of right marks
    bool emit = false;                        // a trail is running
    float fadeVal = 1.0f;                     // 0..1: the starting opacity of the next mark
    glm::vec4 currentStainColor{1.0f};        // RGBA 0..1: colour of this trail's marks

    static constexpr float kMarkPitch = 90.0f;      // degrees about x: the mark lies flat

    // Starts or restarts the trail at full strength, with a right foot next.
    void Emit();

    void onFrame() override;

private:
    // Takes a mark for `foot` and puts it at the anchor; false when none could be taken.
    bool PlaceMark(Foot foot);
};
