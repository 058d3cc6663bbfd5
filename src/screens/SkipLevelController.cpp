#include "screens/SkipLevelController.h"

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "screens/SceneController.h"
#include "screens/ScreenTuning.h"

void SkipLevelController::OnSkipLevel() { startRoutine(SkipLevel()); }

qb::Routine SkipLevelController::SkipLevel() {
    // The next level is stored before the fade, so a skip that is cut short still counts.
    if (auto* gc = GameController::Instance.get()) gc->CurrentlySelectedLevel(gc->CurrentlySelectedLevel() + 1);
    const double fade = screenTuning().levelSkipFadeSeconds;
    if (auto* image = fadeImage.get()) gameObject().engine().service<qb::Tweens>().fade(*image, 1.0f, fade);
    co_await qb::waitSeconds(fade);
    if (auto* loader = SceneController::Instance.get()) loader->LoadScene("GamePlay");
}
