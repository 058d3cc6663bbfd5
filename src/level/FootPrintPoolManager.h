#pragma once
// The two pools of footprint marks, one per foot, so that no mark is made or destroyed in play.
//
// A free mark is an inactive child of its pool; a mark in use is active at the scene root.
// GetLeftFoot / GetRightFoot(a, c) hand out the pool's first child: coloured c with opacity a,
// switched on and moved to the scene root; nullptr when the pool is empty. SetLeftFoot /
// SetRightFoot(mark) take a faded mark back: the pool's object is switched off and the mark goes
// under it as its last child, keeping its world place. Marks are thus handed out first in, first
// out.
//
// Recipe: one per level with stain zones; LeftFootPool and RightFootPool are two objects whose
// children are the marks (each with a FootPrintHandler, a qb::MeshRenderer and the tag
// "LeftFootPrint" or "RightFootPrint"). Registers Instance when created. Size each pool for the
// trails that can run at once: a mark is busy for up to 8 s.
// Limits: marks handed out are active at the scene root whatever the pool's own state.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FootPrintPoolManager : public qb::Component {
public:
    static qb::Handle<FootPrintPoolManager> Instance;   // the registered pools; set when created

    qb::Handle<qb::GameObject> LeftFootPool;    // its children are the free left marks
    qb::Handle<qb::GameObject> RightFootPool;   // its children are the free right marks

    // The first free mark of the foot's pool, coloured `c` at opacity `a` (0..1), active at the
    // scene root; nullptr when the pool has none.
    qb::GameObject* GetLeftFoot(float a, glm::vec4 c);
    qb::GameObject* GetRightFoot(float a, glm::vec4 c);
    // Takes a faded mark back into the foot's pool (the pool's object is switched off).
    void SetLeftFoot(qb::GameObject* mark);
    void SetRightFoot(qb::GameObject* mark);

    void onCreate() override;

private:
    qb::GameObject* HandOut(qb::GameObject* pool, float a, glm::vec4 c);
    void TakeBack(qb::GameObject* pool, qb::GameObject* mark);
    // The mark's material "_Color" = c.
    void ChangeColor(qb::GameObject* mark, glm::vec4 c);
};
