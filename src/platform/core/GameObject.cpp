/*
 * Keeps an object's place in the tree and the active state that follows from it. Switching,
 * re-parenting and batch ends all lead to refreshActive, which compares the cached
 * activeInHierarchy_ with the new value, runs the component calls and hands the change down to the
 * children. Those calls run inside the walk and may change the very lists it is reading.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace qb {

GameObject::GameObject(Engine& engine, std::string n, SceneId scene)
    : Object(engine.registry()), name(std::move(n)), engine_(engine), scene_(scene), transform_(*this) {}

ObjectRegistry& GameObject::engineRegistry() const { return engine_.registry(); }

GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || isDestroyed()) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !pending_ && !isDestroyed();
    // Children depend on this value alone, so when it stands the walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // By index: a creation call may attach components, which can reallocate the vector.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->created_ && !c->isDestroyed()) c->runCreate();
            if (!activeInHierarchy_) return;  // a creation call deactivated us
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // attach may already have enabled a component added during the first pass;
            // enableCalled_ prevents a second onEnable.
            if (c->enabled_ && !c->enableCalled_ && !c->isDestroyed()) c->runEnable();
            if (!activeInHierarchy_) return;
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enableCalled_) c->runDisable();
            // Outside the test above, because a disabled component can still have routines
            // running.
            engine_.scheduler().stopAll(*c);
        }
    }
    // A copy, since callbacks may re-parent children; the parent_ test skips those that left.
    const std::vector<GameObject*> kids = children_;
    for (GameObject* c : kids)
        if (c->parent_ == this) c->refreshActive(activeInHierarchy_);
}

size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_) {
        // Re-parenting under the same parent still moves it to the end, as pools expect.
        if (p) {
            std::erase(p->children_, this);
            p->children_.push_back(this);
        }
        return;
    }
    // Read before parent_ changes, while the old parent still determines the world pose.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        scene_ = p->scene_;
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    refreshActive(p ? p->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->runCreate();
        // Tested again because onCreate may have deactivated the object or disabled the component.
        if (raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_) raw->runEnable();
    }
}

}  // namespace qb
