#include "platform/tween/Ease.h"

// Tweeny's headers use the fixed-width integer types without including their header.
#include <cstdint>

#include <tweeny.h>

namespace qb {

float easeProgress(Ease ease, float t) {
  // The curves' own formulas round a little at the ends (the sine one gives 0.99999994 at 1),
  // and the ends are where a tween must sit exactly.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);  // Tweeny's overshoot is 1.70158
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

}  // namespace qb
