#pragma once
// Scene objects: name, tag, active flag, parent, ordered children, transform, components.
//
// Recipe:
//     GameObject& marker = engine.createObject("Marker", &walker); // last child of walker
//     marker.setActive(false);
//     auto& mesh = marker.add<MeshRenderer>();
//     if (auto* nav = walker.get<NavAgent>()) nav->setStopped(true);
//
// An object is active in the hierarchy only when it and all its parents are active.
// Activating an object creates (first time) and enables its components at once, parents
// before children; deactivating disables them at once and ends their routines.
// Objects are owned by the engine; destroy them with Engine::destroy. Keep references across
// frames as Handle<GameObject>.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace qb {

class Engine;
using SceneId = int;

class GameObject : public Object {
public:
    std::string name;
    std::string tag;

    GameObject(Engine& engine, std::string name, SceneId scene);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t siblingIndex() const;
    // Makes this the last child of `p` (nullptr: a root of its scene). Keeps the world
    // position when `keepWorld` is set.
    void setParent(GameObject* p, bool keepWorld = true);
    GameObject* findChild(const std::string& childName) const;

    SceneId scene() const { return scene_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        ObjectRegistry::Making making(engineRegistry());   // the component joins its engine's registry
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // First T on this object or its descendants (inactive ones only when asked), in
    // hierarchy order.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getAll<T>()) out.push_back(t);
        for (GameObject* c : children_) c->collectInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    ObjectRegistry& engineRegistry() const;
    void refreshActive(bool parentActive);
    bool isLive() const;

    Engine& engine_;
    SceneId scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pending_ = true;   // built but not yet brought to life by its scene load or batch
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qb
