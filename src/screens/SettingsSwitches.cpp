/*
 * Each read or flip asks for the live Sounds or Vibrations first and falls back to the wallet
 * store, except that reading vibration has no fallback.
 */
#include "screens/SettingsSwitches.h"

#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "economy/WalletStore.h"
#include "platform/prefs/PrefsStore.h"

namespace {

bool storedSwitch(const char* key) { return wallet::store().getString(key, "F") == "T"; }

// Writes the opposite of what storedSwitch reads, so a key that is absent or holds other text
// counts as off and becomes "T".
void flipStored(const char* key) { wallet::store().setString(key, storedSwitch(key) ? "F" : "T"); }

}  // namespace

namespace settings {

bool soundMuted() {
    if (auto* sounds = Sounds::Instance.get()) return sounds->isMuted();
    return storedSwitch(Sounds::kMutedKey);
}

std::optional<bool> vibrationSilent() {
    if (auto* vibrations = Vibrations::Instance.get()) return vibrations->isSilent();
    return std::nullopt;
}

void flipSound() {
    if (auto* sounds = Sounds::Instance.get()) sounds->isMuted(!sounds->isMuted());
    else flipStored(Sounds::kMutedKey);
}

void flipVibration() {
    if (auto* vibrations = Vibrations::Instance.get()) vibrations->isSilent(!vibrations->isSilent());
    else flipStored(Vibrations::kSilentKey);
}

}  // namespace settings
