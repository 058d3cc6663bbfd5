#include "platform/services/Haptics.h"

#include <SDL.h>

namespace qb {

namespace {
// SDL's rumble takes a strength from 0 to 1; a phone's plain vibration runs at full strength.
constexpr float kDefaultStrength = 1.0f;
}  // namespace

Haptics::~Haptics() {
  if (device_) SDL_HapticClose(device_);
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::vibrate(int milliseconds) {
  vibrations_.push_back(milliseconds);
  if (deviceEnabled_ && milliseconds > 0) rumble(milliseconds, kDefaultStrength);
}

void Haptics::vibrateAside(int milliseconds, float strength) {
  asides_.push_back(milliseconds);
  if (deviceEnabled_ && milliseconds > 0 && strength > 0.0f) rumble(milliseconds, strength > 1.0f ? 1.0f : strength);
}

void Haptics::rumble(int milliseconds, float strength) {
  if (!deviceTried_) {
    // One attempt per run: a machine without a vibrating device stays silent without retrying
    // (and without a message, as a phone that cannot vibrate says nothing either).
    deviceTried_ = true;
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (subsystemUp_ && SDL_NumHaptics() > 0) {
      device_ = SDL_HapticOpen(0);
      if (device_ && SDL_HapticRumbleInit(device_) != 0) {
        SDL_HapticClose(device_);
        device_ = nullptr;
      }
    }
  }
  if (device_) SDL_HapticRumblePlay(device_, strength, static_cast<Uint32>(milliseconds));
}

}  // namespace qb
