#pragma once
// The haptics service: one vibration of a given length at the device's default strength.
//
// Recipe:
//   engine().service<Haptics>().vibrate(50);   // one 50 ms vibration
//   haptics.setDeviceEnabled(true);             // the desktop game: really rumble a device
//   haptics.vibrateAside(12, 0.35f);            // a light buzz kept out of the main record
//
// Every vibration asked for is recorded in order (the driver dumps them as "vibrations"), so
// a script or a test sees each one whether or not a device exists. With the device switched
// on, the first vibration opens SDL's first haptic device and plays a rumble of that length
// at full strength (SDL's rumble has no separate "default" level; full is what a plain phone
// vibration gives).
//
// Vibrations asked for "aside" (a game's hints of its own, beside its events) rumble the same
// device at the strength given but are recorded in asides() only, so the main record keeps
// meaning exactly the game's events.
//
// Limits: without a device that can rumble (most desktops, tests, the driver) the call only
// records; failing to open a device is not an error and is not retried in that run. Lengths
// of 0 or less are recorded but never sent to a device. Main thread only.

#include <vector>

struct _SDL_Haptic;

namespace qb {

class Haptics {
 public:
  Haptics() = default;
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // One vibration of `milliseconds` (ms).
  void vibrate(int milliseconds);

  // One vibration of `milliseconds` at `strength` (0..1) that the main record leaves out.
  void vibrateAside(int milliseconds, float strength);

  // Milliseconds of every vibration asked for so far, in order.
  const std::vector<int>& vibrations() const { return vibrations_; }
  // Milliseconds of every vibration asked for aside so far, in order.
  const std::vector<int>& asides() const { return asides_; }

  // Off by default: tests and the driver never touch a real device.
  void setDeviceEnabled(bool on) { deviceEnabled_ = on; }
  bool isDeviceEnabled() const { return deviceEnabled_; }

 private:
  void rumble(int milliseconds, float strength);

  std::vector<int> vibrations_;
  std::vector<int> asides_;
  bool deviceEnabled_ = false;
  bool deviceTried_ = false;        // opening was attempted (once per run)
  bool subsystemUp_ = false;        // SDL's haptic subsystem was started by us
  _SDL_Haptic* device_ = nullptr;   // the opened device, or none
};

}  // namespace qb
