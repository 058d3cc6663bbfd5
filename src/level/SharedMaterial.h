#pragma once
// A material shared by many renderers (the walls' one): changing its colour changes every
// renderer that uses it, at once.
//
// Recipe:
//     auto walls = std::make_shared<SharedMaterial>();
//     walls->use(block.add<qb::MeshRenderer>());      // for every wall, also ones made later
//     walls->setColor("_Color", {0.8f, 0.3f, 0.3f, 1});
// A renderer that uses it gets a copy of the material now and every change after; renderers
// destroyed meanwhile are skipped.
// Limits: only changes made through setColor reach the users; a user's own later edits to its
// material are overwritten by the next change.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/components/MeshRenderer.h"
#include "platform/core/Handle.h"

class SharedMaterial {
public:
    explicit SharedMaterial(qb::Material m = {}) : material_(std::move(m)) {}

    const qb::Material& material() const { return material_; }
    // `r` draws with this material from now on (its first material slot).
    void use(qb::MeshRenderer& r);
    // Sets the property on the material and on every live user.
    void setColor(const std::string& prop, glm::vec4 c);
    // The live renderers using it.
    size_t users() const;

private:
    qb::Material material_;
    std::vector<qb::Handle<qb::MeshRenderer>> users_;
};
