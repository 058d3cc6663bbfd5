#pragma once
// Keeps the characters in sight: whatever stands between the main camera and the player's
// character, a seeker or the big enemy turns see-through round them, and turns solid again
// once nothing needs it.
//
// Recipe: put it on the main camera's object, after its CameraController (so that it looks
// from where the camera has just moved, in the same after-frame). Every frame it
//   1. takes the watched characters: the steered character and the player's seeker when
//      active, every active AI seeker, the big enemy;
//   2. casts a line from the camera to each of them at every height of `heights` (metres over
//      its feet) and finds the walls, obstacles, props and doors the lines cross;
//   3. eases each crossed mesh's seeThrough toward 1 and every other one it opened toward 0,
//      over `fadeSeconds` of game time;
//   4. gives the camera the characters' middles as its sight points, so the renderer opens the
//      see-through meshes round them only, with a soft edge (platform/render/SightCircles.h).
// What can be opened: a visible, opaque mesh that is part of the level (static) or solid
// (a door), never a character's own. The lists of meshes and of AI seekers are refreshed every
// `refreshSeconds`.
//
// Limits: a mesh is tested as its box (a cylinder or a sphere by the box round it); the dance,
// a catch or a glide change nothing of the rule: the lines are cast every frame.
#include <vector>

#include <glm/glm.hpp>

#include "characters/AutoPlayerController.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SightLines : public qb::Component {
public:
    std::vector<float> heights{0.3f, 0.8f, 1.3f};   // metres over a character's feet
    float middle = 0.8f;                              // metres: the sight point over its feet
    float sightRadius = 1.3f;                         // metres round it that open
    float fadeSeconds = 0.2f;                         // game seconds from solid to open
    float refreshSeconds = 0.5f;                      // game seconds between looks for meshes

    // The characters watched this frame, their feet (world).
    std::vector<glm::vec3> watched() const;
    // True when the segment from `from` to `to` crosses the mesh's box.
    static bool crosses(const qb::MeshRenderer& mesh, glm::vec3 from, glm::vec3 to);

    void onAfterFrame() override;

private:
    void refreshCandidates();
    struct Opened {
        qb::Handle<qb::MeshRenderer> mesh;
        bool crossed = false;
    };
    std::vector<qb::Handle<qb::MeshRenderer>> candidates_;
    std::vector<qb::Handle<AutoPlayerController>> seekers_;   // active or not: watched once active
    std::vector<Opened> opened_;
    double sinceRefresh_ = 1e9;
};
