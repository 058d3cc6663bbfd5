#pragma once
// A scene's loading screen and bar, as the scene controller looks for them: an active object
// tagged "LoadingScreen" with a hidden full-screen image and an inactive first child (the
// loading items: the "LOADING..." text), and an active object tagged "LoadingBar" with a hidden
// filled image at 0.
//
// Recipe: inside a scene builder, after the scene's other widgets (so that it draws on top):
//     addLoadingScreen(engine, canvas, {0.1f, 0.12f, 0.25f, 1});
//
// Limits: the scene controller shows and hides the images; nothing here does.
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

void addLoadingScreen(qb::Engine& e, qb::GameObject& canvas, glm::vec4 background);
