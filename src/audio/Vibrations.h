#pragma once
// Vibrations: one short vibration in one of three strengths, unless the player switched
// vibration off. Lives in the boot scene and survives every later scene load.
//
// Recipe: `if (auto* v = Vibrations::Instance.get()) v->OnMediumVib();` (Sounds does this for
// its effects; other code rarely needs to).
//
// The setting `isSilent` lives in the preferences store under "isSilent" as "T" or "F", read
// on every use (true only for exactly "T"; absent reads as "F"). Writing it only stores it.
//
// Limits: the lengths are fixed (20, 50, 100 ms) at the device's default strength; the haptics
// service does nothing on a device that cannot vibrate. No duplicate check: a second
// Vibrations takes over `Instance`.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Vibrations : public qb::Component {
public:
    // The single instance; set when the behaviour starts.
    static qb::Handle<Vibrations> Instance;

    static constexpr const char* kSilentKey = "isSilent";
    static constexpr int kLowMilliseconds = 20;
    static constexpr int kMediumMilliseconds = 50;
    static constexpr int kHighMilliseconds = 100;

    // The stored setting: true only for exactly "T" ("F" when absent).
    bool isSilent() const;
    // Stores "T" or "F"; nothing else happens.
    void isSilent(bool value);

    void OnLowVib();      // 20 ms, unless silent
    void OnMediumVib();   // 50 ms, unless silent
    void OnHighVib();     // 100 ms, unless silent

    void onStart() override;

private:
    void vibrate(int milliseconds);
};
