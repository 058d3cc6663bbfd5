#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"

namespace qb {
namespace {

// Time is counted in the game clock's ticks, so a tween ends on the frame where the clock's
// game time reaches its end: 30 frames at 60 fps end a 0.5 s tween, 144 frames at 144 fps a
// 1 s one, with no drift from adding up rounded frame times.
// Longer spans than this (about 31 years) are clamped so that tick counts cannot overflow.
constexpr double kMaxSeconds = 1.0e9;

// A duration, rounded as the clock rounds its waits (0.3f and 0.3 both mean exactly 0.3 s).
Ticks durationTicks(double seconds) {
  if (!(seconds > 0.0)) return 0;  // negative, zero and NaN
  return secondsToTicks(std::min(seconds, kMaxSeconds));
}

// A frame time, which the clock hands over as its ticks turned into seconds: rounding
// recovers the ticks exactly.
Ticks stepTicks(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return std::llround(std::min(seconds, kMaxSeconds) * static_cast<double>(kTicksPerSecond));
}

}  // namespace

int TweenService::tweenFloat(float from, float to, double seconds,
                             std::function<void(float)> apply, Alive alive, Ease ease) {
  return start(seconds, ease, std::move(alive),
               [from, to, apply = std::move(apply)](float share, bool atEnd) {
                 if (apply) apply(atEnd ? to : from + (to - from) * share);
               });
}

int TweenService::tweenVec2(glm::vec2 from, glm::vec2 to, double seconds,
                            std::function<void(glm::vec2)> apply, Alive alive, Ease ease) {
  return start(seconds, ease, std::move(alive),
               [from, to, apply = std::move(apply)](float share, bool atEnd) {
                 if (apply) apply(atEnd ? to : from + (to - from) * share);
               });
}

int TweenService::tweenVec3(glm::vec3 from, glm::vec3 to, double seconds,
                            std::function<void(glm::vec3)> apply, Alive alive, Ease ease) {
  return start(seconds, ease, std::move(alive),
               [from, to, apply = std::move(apply)](float share, bool atEnd) {
                 if (apply) apply(atEnd ? to : from + (to - from) * share);
               });
}

int TweenService::start(double seconds, Ease ease, Alive alive, Write write) {
  auto tween = std::make_unique<Tween>();
  tween->id = nextId_++;
  tween->duration = durationTicks(seconds);
  tween->ease = ease;
  tween->write = std::move(write);
  tween->alive = std::move(alive);
  tweens_.push_back(std::move(tween));
  return tweens_.back()->id;
}

void TweenService::kill(int id) {
  if (Tween* tween = find(id)) tween->ended = true;
}

bool TweenService::isRunning(int id) const {
  const Tween* tween = find(id);
  return tween && !tween->ended;
}

std::size_t TweenService::running() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->ended; }));
}

void TweenService::update(double dt) {
  const Ticks step = stepTicks(dt);
  if (step == 0 || updating_) return;
  updating_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{updating_};

  // Tweens added by the callbacks below sit past `count` and wait for the next update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.ended) continue;
    if (tween.alive && !tween.alive()) {
      tween.ended = true;
      continue;
    }
    tween.elapsed = std::min(tween.duration, tween.elapsed + step);
    const bool atEnd = tween.elapsed >= tween.duration;
    // Ended before the last write, so that the callback already sees it as finished.
    if (atEnd) tween.ended = true;
    const float t = atEnd ? 1.0f
                          : static_cast<float>(static_cast<double>(tween.elapsed) /
                                               static_cast<double>(tween.duration));
    tween.write(easeProgress(tween.ease, t), atEnd);
  }
  std::erase_if(tweens_, [](const auto& tween) { return tween->ended; });
}

TweenService::Tween* TweenService::find(int id) {
  for (auto& tween : tweens_)
    if (tween->id == id) return tween.get();
  return nullptr;
}

const TweenService::Tween* TweenService::find(int id) const {
  for (const auto& tween : tweens_)
    if (tween->id == id) return tween.get();
  return nullptr;
}

}  // namespace qb
