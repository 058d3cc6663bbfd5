#pragma once
// An object template: a function that builds a model object tree under `parent` (nullptr: at the
// scene root) and returns its root. The level generator copies walls and the player's character
// with it.
//
// Recipe:
//     ObjectTemplate wall = [](qb::Engine& e, qb::GameObject* parent) -> qb::GameObject& {
//         qb::GameObject& block = e.createObject("Wall", parent);
//         block.add<qb::MeshRenderer>();
//         return block;
//     };
// The caller wraps the call in a batch (Engine::instantiate), so the copy comes to life whole,
// after its position has been set. An empty template builds nothing.
#include <functional>

#include "platform/core/Engine.h"

using ObjectTemplate = std::function<qb::GameObject&(qb::Engine&, qb::GameObject* parent)>;
