// The easing curves, checked against the textbook formulas rather than against Tweeny itself.
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenService.h"

namespace qb {
namespace {

constexpr float kPi = 3.14159265358979f;

// The standard out-back with overshoot 1.70158, written out independently.
float outBack(float t) {
  const float c1 = 1.70158f;
  const float c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

struct EaseRow {
  Ease ease;
  float t;
  float expected;
};

void PrintTo(const EaseRow& row, std::ostream* os) {
  *os << "ease " << static_cast<int>(row.ease) << " at t=" << row.t;
}

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTable, CurveGivesTheExpectedShare) {
  const EaseRow row = GetParam();
  EXPECT_NEAR(easeProgress(row.ease, row.t), row.expected, 1e-5f);
}

// The same curve as the tween service writes it: one update of t seconds into a 1 s tween
// from 10 to 20.
TEST_P(EaseTable, TweenWritesTheEasedValue) {
  const EaseRow row = GetParam();
  if (row.t <= 0.0f) GTEST_SKIP() << "no time passes, so nothing is written";
  TweenService tweens;
  std::vector<float> written;
  tweens.tweenFloat(10.0f, 20.0f, 1.0, [&](float v) { written.push_back(v); }, {}, row.ease);
  tweens.update(row.t);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NEAR(written[0], 10.0f + 10.0f * row.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    TweenCurves, EaseTable,
    ::testing::Values(EaseRow{Ease::Linear, 0.3f, 0.3f},
                      EaseRow{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseRow{Ease::OutQuad, 0.5f, 0.75f},
                      EaseRow{Ease::InQuad, 0.5f, 0.25f},
                      EaseRow{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseRow{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseRow{Ease::OutCubic, 0.5f, 0.875f},
                      EaseRow{Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4.0f)) / 2.0f},
                      EaseRow{Ease::InOutSine, 0.5f, 0.5f},
                      EaseRow{Ease::OutBack, 0.3f, outBack(0.3f)},
                      EaseRow{Ease::OutBack, 0.58f, outBack(0.58f)},  // the overshoot peak
                      EaseRow{Ease::OutBack, 0.9f, outBack(0.9f)}));

TEST(TweenEase, OutBackOvershootsByTheStandardAmount) {
  // With the overshoot 1.70158 the curve peaks at 1.1 (t about 0.58); another constant would
  // move the peak.
  float peak = 0.0f;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, easeProgress(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST(TweenEase, EveryCurveStartsAndEndsExactly) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack,
                    Ease::OutCubic, Ease::InOutSine}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(easeProgress(ease, 0.0f), 0.0f);
    EXPECT_EQ(easeProgress(ease, 1.0f), 1.0f);
    EXPECT_EQ(easeProgress(ease, -0.5f), 0.0f);
    EXPECT_EQ(easeProgress(ease, 1.5f), 1.0f);
  }
}

}  // namespace
}  // namespace qb
