/*
 * Works out afresh each frame whether the title may show and, while it does, sets the letters'
 * heights straight from the engine's clock, so no wave state is kept.
 */
#include "screens/TitleLetters.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "screens/GamePlayUIController.h"
#include "screens/ScreenTuning.h"

void TitleLetters::onFrame() {
    const qb::GameObject* with = ShownWith.get();
    // Out of the way of the settings' card, which would cover half of it.
    const GamePlayUIController* hud = GamePlayUIController::Instance.get();
    const qb::GameObject* settings = hud ? hud->SettingsPanel.get() : nullptr;
    const bool shown = with && with->activeInHierarchy() && !(settings && settings->activeInHierarchy());
    if (auto* p = Plate.get())
        if (p->activeSelf() != shown) p->setActive(shown);
    if (!shown) return;
    const double t = gameObject().engine().time() * screenTuning().title.wavesPerSecond * 6.2831853;
    // Each letter lags the one before by 0.7 radians: at t = 0.7 the second is at 0, the first at
    // about 0.64 of bob.
    for (size_t i = 0; i < Letters.size(); ++i)
        if (auto* r = Letters[i].get()) r->anchoredPosition.y = screenTuning().title.bob * float(std::sin(t - 0.7 * double(i)));
}
