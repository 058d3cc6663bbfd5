// The settings panel of the gameplay screen: freezes game time while open, switches the sound
// and the vibration, and opens the store page to rate the game. Part of GamePlayUIController.
#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/App.h"
#include "screens/GamePlayUIController.h"
#include "services/BuildSettings.h"

namespace {

// The two switches are stored as "T" or "F" (absent reads "F"); only exactly "T" is on. Read
// here only when their behaviour is not there to read them.
bool storedSwitch(const char* key) { return wallet::store().getString(key, "F") == "T"; }

bool muted() {
    if (auto* sounds = Sounds::Instance.get()) return sounds->isMuted();
    return storedSwitch(Sounds::kMutedKey);
}

}  // namespace

void GamePlayUIController::UpdateSettingsPanelValues() {
    if (auto* image = SoundButtonImage.get()) image->sprite = muted() ? soundOff : soundOn;
    if (auto* vibrations = Vibrations::Instance.get())
        if (auto* image = VibrationButtonImage.get()) image->sprite = vibrations->isSilent() ? vibrateOff : vibrateOn;
}

void GamePlayUIController::OnSettings() {
    if (auto* panel = SettingsPanel.get()) panel->setActive(true);
    UpdateSettingsPanelValues();
    clickSound();
    // Game time stands still while the panel is open; sound goes on.
    qb::engine().setTimeScale(0.0f);
}

void GamePlayUIController::OnCancel() {
    if (auto* panel = SettingsPanel.get()) panel->setActive(false);
    clickSound();
    qb::engine().setTimeScale(1.0f);
}

void GamePlayUIController::SoundButtonClick() {
    // The new setting is applied before the click, so switching sound off clicks silently.
    // Without a Sounds the store still takes it; the volumes follow at the next scene load.
    if (auto* sounds = Sounds::Instance.get()) sounds->isMuted(!sounds->isMuted());
    else wallet::store().setString(Sounds::kMutedKey, storedSwitch(Sounds::kMutedKey) ? "F" : "T");
    UpdateSettingsPanelValues();
    clickSound();
}

void GamePlayUIController::VibrationButtonClick() {
    if (auto* vibrations = Vibrations::Instance.get()) vibrations->isSilent(!vibrations->isSilent());
    else wallet::store().setString(Vibrations::kSilentKey, storedSwitch(Vibrations::kSilentKey) ? "F" : "T");
    UpdateSettingsPanelValues();
    clickSound();
}

std::string GamePlayUIController::StorePageAddress(const std::string& host, const std::string& identifier) {
    return "https://" + host + kStoreDetailsPath + "?id=" + qb::percentEncode(identifier);
}

void GamePlayUIController::OnRateUs() {
    qb::App& app = qb::engine().service<qb::App>();
    app.openUrl(StorePageAddress(BuildSettings::kStoreWebHost, app.identifier()));
}
