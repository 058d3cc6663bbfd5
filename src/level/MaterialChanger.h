#pragma once
// The walls' random colour: when started, the shared wall material's "_Color" takes one of
// `colors`, drawn uniformly from the engine's shared random generator; every wall using that
// material changes together.
//
// Recipe: one per level; wallsMaterial is the SharedMaterial every wall renderer uses.
// Limits: an empty list or no material changes nothing.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "level/SharedMaterial.h"
#include "platform/core/Component.h"

class MaterialChanger : public qb::Component {
public:
    std::shared_ptr<SharedMaterial> wallsMaterial;   // the walls' shared material
    std::vector<glm::vec4> colors;                   // RGBA 0..1: the colours the walls may take

    void onStart() override;
};
