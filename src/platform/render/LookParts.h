#pragma once
// Extra pieces of a look drawn with an object: a coin's rim, a car's windows, a wall's cap, the
// trees around a park. They are drawn by the renderer straight from this list (no scene objects,
// no contact shapes, nothing the game's rules can see), in the object's space, and only while
// the object's own mesh draws (its MeshRenderer enabled and visible), so a pickup that hides
// its mesh hides its pieces too. An object with no MeshRenderer draws its pieces whenever it is
// active.
//
// Recipe:
//   auto& look = coin.add<qb::LookParts>();
//   look.add(qb::MeshShape::Torus, {0, 0, 0}, {0.7f, 0.15f, 0.7f}, {1, 0.7f, 0.1f, 1});
//   look.add(qb::MeshShape::Plane, {0, 0.02f, 0}, {3, 1, 3}, {0, 0, 0, 0.3f}).texture = "lookBlob";
//
// Motions (all from the visual clock, so screenshots and the window agree): Ripple grows a
// piece from nothing to its size over `period` seconds while fading out, Rise lifts it by
// `amount` over `period` while fading, Pulse breathes its alpha, Spin turns it about its up
// axis `amount` turns per second.
//
// Retracting: with `retractDegrees` set, pieces marked `retracts` shrink down to their base
// as the object's own tilt about its local z axis goes from 0 to `retractDegrees` (a spike
// board's teeth stand up while it lies flat and sink as it tips away), keeping `retractKeep`
// of their height when fully down.
//
// Limits: pieces are placed in the object's space and move with it; they never cast a shadow
// unless asked; a piece's `follow` mixes in the main mesh's colour (walls recoloured at random
// keep their caps in tune).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/components/MeshRenderer.h"
#include "platform/core/Component.h"

namespace qb {

struct LookPart {
    enum class Motion { None, Ripple, Rise, Pulse, Spin };
    MeshShape shape = MeshShape::Box;
    glm::vec3 position{0.0f};   // in the object's space
    glm::vec3 euler{0.0f};      // degrees, x then y then z as the transform's
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f};     // alpha below 1 (or `transparent`) blends
    std::string texture;        // "_MainTex"-like; empty for none
    float glint = 0.0f;
    float follow = 0.0f;        // 0..1: how much of the main mesh's colour is mixed in
    float rim = 0.0f;           // 0..1: a bright edge facing away from the viewer
    bool unlit = false;         // drawn in its own colour, no light or shadow (glows, marks)
    bool transparent = false;
    bool castsShadow = false;
    Motion motion = Motion::None;
    float period = 1.0f;        // seconds of a Ripple, Rise or Pulse
    float phase = 0.0f;         // 0..1 of the period
    float amount = 1.0f;        // Rise: metres; Spin: turns per second
    bool retracts = false;      // sinks with the object's tilt (LookParts::retractDegrees)
};

class LookParts : public Component {
public:
    std::vector<LookPart> parts;
    // Glowing sparks rising from the object's footprint (teleport pads), per second; 0 = none.
    float sparks = 0.0f;
    glm::vec4 sparkColour{0.5f, 1.0f, 1.0f, 1.0f};
    float sparkRadius = 0.7f;   // metres
    // The tilt (degrees about the object's local z) at which `retracts` pieces are fully
    // down; 0 = they never move.
    float retractDegrees = 0.0f;
    float retractKeep = 0.2f;   // share of a retracted piece's height still showing

    LookPart& add(MeshShape shape, glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
        LookPart p;
        p.shape = shape;
        p.position = position;
        p.size = size;
        p.colour = colour;
        p.transparent = colour.a < 1.0f;
        parts.push_back(p);
        return parts.back();
    }
};

}  // namespace qb
