#pragma once
// SceneController: the way from one scene to the next. Shows the current scene's loading screen
// (and loading bar, when the scene has one) for a short moment, then replaces every loaded
// scene by the requested one. One per app run: it lives in the boot scene and survives every
// scene load; it also initialises the analytics service, once.
//
// Recipe:
//   boot scene: object.add<SceneController>();
//   anywhere:   if (auto* s = SceneController::Instance.get()) s->LoadScene("GamePlay");
//
// What every scene that asks for a change provides: an active object tagged "LoadingScreen"
// with a hidden (disabled) UI image and an inactive first child (the loading items), and
// optionally an active object tagged "LoadingBar" with a hidden filled UI image. They are
// looked up again after every scene load; a tag that is not found keeps the old reference
// (which is normally absent by then, its object destroyed with its scene).
//
// Timing (game time, ScreenTuning's numbers): with a bar, the bar fills by loadBarFillPerSecond x
// frame time per frame and the scene is requested at the end of the frame in which it has
// reached 1 (about 0.5 s as shipped); without one, the scene is requested loadWithoutBarSeconds
// after the call. The load itself happens in the next frame's scene
// phase. At time scale 0 neither moves.
//
// Limits: a change cannot be cancelled and requests are not merged: each LoadScene runs its own
// routine to the end and loads its scene. A second SceneController removes itself when created.
// Unknown scene names are the engine's to report.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/ui/UI.h"

class SceneController : public qb::Component {
public:
    // The single instance; set when the behaviour is created.
    static qb::Handle<SceneController> Instance;

    // Found by tag after every scene load, never authored.
    qb::Handle<qb::UIImage> LoadingScreen;    // tag "LoadingScreen"
    qb::Handle<qb::UIImage> LoadingBar;       // tag "LoadingBar"; fill 0..1; may be absent
    qb::Handle<qb::GameObject> LoadingItems;  // first child of the loading screen's object

    // Starts the change to `SceneName` (always replacing all scenes); returns at once.
    void LoadScene(const std::string& SceneName);

    // Refreshes the three references; heard after every scene load while enabled.
    void OnSceneLoaded(const std::string& scene, qb::LoadMode mode);

    qb::Routine LoadingWithLoadingBar(std::string SceneName);
    qb::Routine LoadingWithoutLoadingBar(std::string SceneName);


    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool removed_ = false;    // this was a second instance and removed itself
    int sceneListener_ = 0;   // the scene-loaded listener while enabled, 0 when none
};
