#pragma once
// Tweens: values that glide from a start to an end over a span of game time.
//
// Recipe:
//   TweenService tweens;
//   int id = tweens.tweenFloat(0.0f, 1.0f, 0.5, [&](float v) { alpha = v; },
//                              [&] { return image.exists(); }, Ease::OutQuad);
//   every frame, in the tweens phase: tweens.update(frameGameSeconds);
//
// What it promises:
// - Creating a tween writes nothing; the first write comes with the next update that moves
//   time on (callers who want the start value shown at once write it themselves, as a pop-in
//   does with its zero scale).
// - Every update with dt > 0 writes each running tween's value once, in creation order.
//   Several tweens on one target are independent: each writes its own value, so the one
//   created last writes last.
// - The update that reaches or passes the end of a tween writes exactly the end value (not a
//   rounded interpolation) and ends it. A duration of 0 ends at the next update with dt > 0.
// - update(0) changes nothing and writes nothing: with the time scale at 0 tweens stand still.
// - Before every write the tween's Alive test runs (when given); once it answers false the
//   tween ends silently, without writing.
// - Apply callbacks may create and kill tweens. A tween created inside an update first
//   writes at the following update; a tween killed inside an update writes nothing more,
//   even later in the same update.
//
// Limits: time is counted in the game clock's ticks (durations rounded to whole microseconds
// first, as the clock rounds waits), so 30 frames of 1/60 s end a 0.5 s tween exactly on the
// 30th, at any common frame rate. Nothing is called when a tween ends beyond its
// last write. Not thread-safe: everything runs on the main thread. update() must not be called
// from inside an apply callback (such a call is ignored).

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameTime.h"
#include "platform/tween/Ease.h"

namespace qb {

class TweenService {
 public:
  // Tested before every write; a tween whose target is gone ends silently.
  using Alive = std::function<bool()>;

  // Each returns the tween's id (>= 1, never reused by this service). seconds: game seconds,
  // values below 0 count as 0.
  int tweenFloat(float from, float to, double seconds, std::function<void(float)> apply,
                 Alive alive = {}, Ease ease = Ease::OutQuad);
  int tweenVec2(glm::vec2 from, glm::vec2 to, double seconds,
                std::function<void(glm::vec2)> apply, Alive alive = {},
                Ease ease = Ease::OutQuad);
  int tweenVec3(glm::vec3 from, glm::vec3 to, double seconds,
                std::function<void(glm::vec3)> apply, Alive alive = {},
                Ease ease = Ease::OutQuad);

  // Ends the tween without a further write. Unknown or ended ids are ignored.
  void kill(int id);
  // True from creation until the tween's last write, its kill or its failed Alive test.
  bool isRunning(int id) const;
  // How many tweens are running.
  std::size_t running() const;

  // Moves every running tween on by dt game seconds (dt <= 0 changes nothing).
  void update(double dt);

 private:
  // Writes the value at `share` of the way (the eased progress), or exactly the end value
  // when `atEnd` is set.
  using Write = std::function<void(float share, bool atEnd)>;

  struct Tween {
    int id = 0;
    Ticks duration = 0;  // game-clock ticks (GameTime.h), >= 0
    Ticks elapsed = 0;   // ticks, 0 .. duration
    Ease ease = Ease::OutQuad;
    Write write;
    Alive alive;
    bool ended = false;  // finished, killed or target gone; removed after the update
  };

  int start(double seconds, Ease ease, Alive alive, Write write);
  Tween* find(int id);
  const Tween* find(int id) const;

  // Held by pointer so that a tween stays in place while its own callback adds tweens.
  std::vector<std::unique_ptr<Tween>> tweens_;
  int nextId_ = 1;
  bool updating_ = false;
};

}  // namespace qb
