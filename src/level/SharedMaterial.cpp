/*
 * Keeps a master material plus handles to the renderers holding copies of it, so a colour change
 * is written to each copy.
 */
#include "level/SharedMaterial.h"

#include <algorithm>

void SharedMaterial::use(qb::MeshRenderer& r) {
    r.material() = material_;
    users_.emplace_back(&r);
}

void SharedMaterial::setColor(const std::string& prop, glm::vec4 c) {
    material_.setColor(prop, c);
    // Dropping dead handles first lets the loop below dereference each one unchecked.
    std::erase_if(users_, [](const qb::Handle<qb::MeshRenderer>& h) { return !h.isPresent(); });
    for (const auto& h : users_) h->material().setColor(prop, c);
}

size_t SharedMaterial::users() const {
    return static_cast<size_t>(
        std::count_if(users_.begin(), users_.end(), [](const qb::Handle<qb::MeshRenderer>& h) { return h.isPresent(); }));
}
