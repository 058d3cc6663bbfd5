#pragma once
// LoadingController: the boot scene's trigger; when it starts it asks the scene controller for
// the gameplay scene "GamePlay".
//
// Recipe: boot scene: object.add<LoadingController>(); the SceneController must be in the same
// scene (it exists from the scene's creation on). Without one, nothing happens.
#include "platform/core/Component.h"

class LoadingController : public qb::Component {
public:
    static constexpr const char* kGamePlayScene = "GamePlay";

    void onStart() override;
};
