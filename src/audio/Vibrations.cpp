/*
 * Each strength passes its fixed length to vibrate(), which reads the stored setting afresh before
 * it calls the haptics service, so a changed setting counts from the next vibration on.
 */
#include "audio/Vibrations.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Haptics.h"

qb::Handle<Vibrations> Vibrations::Instance;

bool Vibrations::isSilent() const {
    // Without a store nothing can have been switched off: vibration is on.
    auto* prefs = qb::engine().findService<qb::PrefsStore>();
    return prefs && prefs->getString(kSilentKey, "F") == "T";
}

void Vibrations::isSilent(bool value) {
    // Without a store the choice is dropped, and isSilent() goes on answering false.
    if (auto* prefs = qb::engine().findService<qb::PrefsStore>()) prefs->setString(kSilentKey, value ? "T" : "F");
}

void Vibrations::OnLowVib() { vibrate(kLowMilliseconds); }
void Vibrations::OnMediumVib() { vibrate(kMediumMilliseconds); }
void Vibrations::OnHighVib() { vibrate(kHighMilliseconds); }

void Vibrations::vibrate(int milliseconds) {
    if (isSilent()) return;
    qb::engine().service<qb::Haptics>().vibrate(milliseconds);
}

void Vibrations::onStart() {
    Instance = this;
    qb::engine().keepAcrossLoads(gameObject());
}
