#pragma once
// A stylised character drawn in place of its body mesh: a bean body with a big round head, two
// eyes with pupils that look where it walks and blink, stub arms and feet, an accessory, a
// soft contact shadow, and (for the player's own) a white outline and a badge over the head
// that shows through walls and bodies. Its pose comes from the Animator on an object above it
// (the stride swings the limbs at a cadence that follows how fast it really moves, the sink
// takes it to the shoulders, the spin hops and turns, nothing breathes); while `slumpWhileActive` is
// active (a game's enclosure, say) it slumps with closed eyes, and the moment it turns active or inactive the
// renderer throws a puff and stars, or green sparkles, around it. Starting off and coming to a
// stop (by its measured pace) squash it a little, and it springs back through a slight stretch.
//
// Recipe (on the object carrying the body's MeshRenderer, whose size gives the figure's
// width and height and whose material gives its colour and surface texture):
//   auto& fig = body.add<qb::Figure>();
//   fig.accessory = qb::Figure::Accessory::Headband;
//   fig.cone = 5.0f;                              // a vision cone 5 m long on the ground
//   fig.slumpWhileActive = enclosure;
//
// The body MeshRenderer's `visible` flag still shows or hides the whole figure. The look's own
// state (how fast it walks, its blinks, its catch effects) is advanced by the visual clock
// and read by nothing else.
//
// Limits: a figure is drawn from the shared shapes; its limbs do not collide with anything;
// far away (a few pixels across) only its body and head are drawn.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace qb {

class Figure : public Component {
public:
    enum class Accessory { None, Headband, Cap, Horns };
    Accessory accessory = Accessory::None;
    glm::vec4 accessoryColour{0.15f, 0.13f, 0.14f, 1.0f};
    bool own = false;                    // the one the player steers: outline, badge, an edge flash on slumping
    glm::vec4 badgeColour{0.3f, 1.0f, 0.4f, 1.0f};
    float cone = 0.0f;                   // metres of the vision cone on the ground; 0 = none
    glm::vec4 coneColour{1.0f, 0.92f, 0.35f, 0.42f};
    Handle<GameObject> slumpWhileActive;

    // --- the look's own state (the visual clock advances it) ---
    glm::vec3 lastPosition{0.0f};
    bool placed = false;
    float pace = 0.0f;        // metres per second, smoothed
    float turn = 0.0f;        // degrees per second about the up axis, smoothed
    float lastYaw = 0.0f;
    float stride = 0.0f;      // walk cycle phase, radians
    float blinkIn = 2.0f;     // seconds to the next blink
    float blinkAge = 1.0f;    // seconds since the last blink began
    bool wasSlumped = false;
    float slumpedAge = 100.0f;  // seconds since it slumped (large: long ago)
    float releasedAge = 100.0f; // seconds since it stood up again
    bool moving = false;      // walking by its measured pace (with a margin both ways)
    float squashAge = 100.0f; // seconds since it last started or stopped walking
    unsigned seed = 1;

    // Advances the state above by `dt` seconds of game time.
    void advanceLook(float dt);
};

}  // namespace qb
