/*
 * Keeps a single controller through all scene loads and runs each scene change as a routine. Each
 * load heard while enabled refreshes the widget handles by tag; LoadScene then picks a routine by
 * whether a bar handle is live, and that routine shows the widgets, waits, and asks for the load.
 * onCreate has to settle which instance stays before onEnable subscribes.
 */
#include "screens/SceneController.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "screens/ScreenTuning.h"

qb::Handle<SceneController> SceneController::Instance;

namespace {

constexpr const char* kLoadingScreenTag = "LoadingScreen";
constexpr const char* kLoadingBarTag = "LoadingBar";

void show(const qb::Handle<qb::UIImage>& image) {
    if (auto* i = image.get()) i->setEnabled(true);
}

}  // namespace

void SceneController::onCreate() {
    if (auto* first = Instance.get(); first && first != this) {
        // The boot scene's controller keeps serving for the whole run.
        removed_ = true;
        qb::engine().destroy(*this);
        return;
    }
    Instance = this;
    qb::engine().service<qb::Analytics>().initialise();
    qb::engine().keepAcrossLoads(gameObject());
}

void SceneController::onEnable() {
    // Keeps a duplicate, marked in onCreate, from subscribing should it still be enabled before it
    // is gone.
    if (removed_) return;
    sceneListener_ = qb::engine().scenes().addLoadedListener(
        *this, [this](const std::string& name, qb::LoadMode mode) { OnSceneLoaded(name, mode); });
}

void SceneController::onDisable() {
    if (sceneListener_) qb::engine().scenes().removeLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void SceneController::OnSceneLoaded(const std::string& /*scene*/, qb::LoadMode /*mode*/) {
    qb::Engine& e = qb::engine();
    if (qb::GameObject* screen = e.findWithTag(kLoadingScreenTag)) LoadingScreen = screen->get<qb::UIImage>();
    if (qb::GameObject* bar = e.findWithTag(kLoadingBarTag)) LoadingBar = bar->get<qb::UIImage>();
    // A loading screen without children leaves LoadingItems as it was, so the routines test that
    // handle before use.
    if (auto* screen = LoadingScreen.get(); screen && screen->gameObject().childCount() > 0)
        LoadingItems = screen->gameObject().child(0);
}

void SceneController::LoadScene(const std::string& SceneName) {
    if (LoadingBar) startRoutine(LoadingWithLoadingBar(SceneName));
    else startRoutine(LoadingWithoutLoadingBar(SceneName));
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first co_await.
qb::Routine SceneController::LoadingWithLoadingBar(std::string SceneName) {
    show(LoadingScreen);
    if (auto* items = LoadingItems.get()) items->setActive(true);
    show(LoadingBar);
    float fill = 0.0f;
    for (;;) {
        // At a rate of 2 and frames of 0.25 s, fill goes 0.5, 1.0 and the load follows the second
        // step. A long frame can carry fill past 1, hence the >= below.
        fill += static_cast<float>(screenTuning().loadBarFillPerSecond * qb::engine().deltaTime());
        if (auto* bar = LoadingBar.get()) bar->fillAmount = fill;
        co_await qb::endOfFrame();
        if (fill >= 1.0f) {
            qb::engine().scenes().load(SceneName, qb::LoadMode::Single);
            co_return;
        }
    }
}

qb::Routine SceneController::LoadingWithoutLoadingBar(std::string SceneName) {
    show(LoadingScreen);
    if (auto* items = LoadingItems.get()) items->setActive(true);
    co_await qb::waitSeconds(screenTuning().loadWithoutBarSeconds);
    qb::engine().scenes().load(SceneName, qb::LoadMode::Single);
}
