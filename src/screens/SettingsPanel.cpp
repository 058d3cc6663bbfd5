// The settings panel of the gameplay screen: freezes game time while open, switches the sound
// and the vibration (SettingsSwitches.h), and opens the store page to rate the game. Part of
// GamePlayUIController.
#include "platform/core/Engine.h"
#include "platform/services/App.h"
#include "screens/GamePlayUIController.h"
#include "screens/SettingsSwitches.h"
#include "services/BuildSettings.h"

void GamePlayUIController::UpdateSettingsPanelValues() {
    if (auto* image = SoundButtonImage.get()) image->sprite = settings::soundMuted() ? soundOff : soundOn;
    if (const std::optional<bool> silent = settings::vibrationSilent())
        if (auto* image = VibrationButtonImage.get()) image->sprite = *silent ? vibrateOff : vibrateOn;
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
    settings::flipSound();
    UpdateSettingsPanelValues();
    clickSound();
}

void GamePlayUIController::VibrationButtonClick() {
    settings::flipVibration();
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
