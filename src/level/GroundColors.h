#pragma once
// The ground's random colour: when created, the object's own renderer material "_Color" takes
// one of `colors`, drawn uniformly from the engine's shared random generator. Every ground has
// its own material, so two grounds with the same list may differ.
//
// Recipe: on the ground object with its qb::MeshRenderer; set colors before the object comes to
// life (in its scene's builder or a batch).
// Limits: an empty list changes nothing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class GroundColors : public qb::Component {
public:
    std::vector<glm::vec4> colors;   // RGBA 0..1: the colours the ground may take

    void onCreate() override;
};
