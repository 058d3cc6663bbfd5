#pragma once
// Easing curves for tweens.
//
// Recipe: easeProgress(Ease::OutBack, t) turns the share of a tween's time that has passed
// (t in [0, 1]) into the share of the way from the start value to the end value. The tween
// service applies it as from + (to - from) * share.
//
// Limits: the curves are Tweeny's (Robert Penner's); out-back uses the standard overshoot
// 1.70158, so it passes beyond 1 (about 1.1 at t = 0.58) before settling. Values of t outside
// [0, 1] are clamped. The ends are exact: t = 0 gives 0 and t = 1 gives 1 for every curve.

namespace qb {

enum class Ease {
  Linear,
  OutQuad,    // the tween service's default
  InQuad,
  InOutQuad,
  OutBack,    // overshoots the end by about 10 %, then settles on it
  OutCubic,
  InOutSine,
};

// Share of the way covered (0 at t = 0, 1 at t = 1, may pass beyond 1 for out-back)
// after the share t in [0, 1] of the time.
float easeProgress(Ease ease, float t);

}  // namespace qb
