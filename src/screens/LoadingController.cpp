/*
 * Passes control from the boot scene to the scene controller on start.
 */
#include "screens/LoadingController.h"

#include "screens/SceneController.h"

void LoadingController::onStart() {
    if (auto* scenes = SceneController::Instance.get()) scenes->LoadScene(kGamePlayScene);
}
