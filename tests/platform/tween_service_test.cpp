// Timing and lifetime of tweens: when they write, what they write last, how they end.
#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/TweenService.h"

namespace qb {
namespace {

// Drives a bare TweenService with chosen time steps and compares the values its callbacks receive
// with known numbers. Each test creates tweens, calls update with a number of seconds, then checks
// the recorded writes and, where the ending matters, whether the tween still runs. No engine or
// clock takes part, so time passes only through update. The cases run from frame counts and exact
// end values to vanished targets and callbacks that change the set of tweens during an update.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::OutQuad,  Ease::InQuad,   Ease::InOutQuad,
                              Ease::OutBack, Ease::OutCubic, Ease::InOutSine};

// Records every value a tween writes.
struct Recorder {
  std::vector<float> values;
  // The closure holds a pointer to this Recorder, so the Recorder must neither move nor go out of
  // scope while a tween may still write through it.
  std::function<void(float)> apply() {
    return [this](float v) { values.push_back(v); };
  }
};

TEST(TweenService, LastUpdateWritesExactlyTheEndValue) {
  // From -5 to 0.1 the interpolation itself misses the end: -5 + 5.1 rounds to 0.0999999.
  const float from = -5.0f, to = 0.1f;
  // The volatile keeps the compiler from working the sum out in advance. The assert then proves
  // that this pair of ends really misses, without which the exact comparison in the loop would
  // show little.
  volatile float oneShare = 1.0f;
  ASSERT_NE(from + (to - from) * oneShare, to);
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    TweenService tweens;
    Recorder out;
    const int id = tweens.tweenFloat(from, to, 0.5, out.apply(), {}, ease);
    // Thirty steps of 1/60 s fill the 0.5 s; the 31st shows that an ended tween writes no more.
    for (int i = 0; i < 31; ++i) tweens.update(1.0 / 60.0);
    ASSERT_EQ(out.values.size(), 30u) << "a 0.5 s tween writes on 30 frames at 60 fps";
    EXPECT_EQ(out.values.back(), to);
    EXPECT_FALSE(tweens.isRunning(id));
    EXPECT_EQ(tweens.running(), 0u);
  }
}

struct FrameRow {
  double fps;
  double seconds;
  std::size_t frames;  // updates that write, the last of them with the end value
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing row in
// readable form.
void PrintTo(const FrameRow& row, std::ostream* os) {
  *os << row.seconds << " s at " << row.fps << " fps";
}

class TweenFrames : public ::testing::TestWithParam<FrameRow> {};

TEST_P(TweenFrames, EndsOnTheFrameWhereItsTimeIsUp) {
  const FrameRow row = GetParam();
  TweenService tweens;
  Recorder out;
  tweens.tweenFloat(0.0f, 1.0f, row.seconds, out.apply(), {}, Ease::Linear);
  // The five extra updates catch a tween that ends late or goes on writing. The size assert also
  // guards the frames - 2 index below, so a row needs at least two frames.
  for (std::size_t i = 0; i < row.frames + 5; ++i) tweens.update(1.0 / row.fps);
  ASSERT_EQ(out.values.size(), row.frames);
  EXPECT_EQ(out.values.back(), 1.0f);
  EXPECT_LT(out.values[row.frames - 2], 1.0f) << "the frame before the last is still short";
}

// Frames are seconds times fps, rounded up: 0.31 s at 60 fps is 18.6, so 19 updates write. The
// other products are whole, and rounding in the summed steps must not add or drop a frame there.
INSTANTIATE_TEST_SUITE_P(Tween, TweenFrames,
                         ::testing::Values(FrameRow{60, 0.5, 30}, FrameRow{60, 0.3, 18},
                                           FrameRow{144, 1.0, 144}, FrameRow{30, 0.3, 9},
                                           FrameRow{50, 0.5, 25}, FrameRow{60, 0.31, 19}));

TEST(TweenService, CreatingWritesNothingAndZeroTimeChangesNothing) {
  TweenService tweens;
  Recorder out;
  const int id = tweens.tweenFloat(0.0f, 1.0f, 0.5, out.apply());
  EXPECT_TRUE(out.values.empty());
  for (int i = 0; i < 3; ++i) tweens.update(0.0);
  EXPECT_TRUE(out.values.empty());
  EXPECT_TRUE(tweens.isRunning(id));
  // update(0) did not move time on: the whole 0.5 s is still ahead.
  tweens.update(0.25);
  ASSERT_EQ(out.values.size(), 1u);
  // Out-quad at share 0.25 / 0.5 = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(out.values[0], 0.75f);  // out-quad, the default, at half time
}

TEST(TweenService, ZeroDurationEndsAtTheNextUpdateThatMovesTime) {
  TweenService tweens;
  Recorder out;
  const int id = tweens.tweenFloat(3.0f, 8.0f, 0.0, out.apply());
  // Even with no duration to wait for, a step of 0 must not finish the tween.
  tweens.update(0.0);
  EXPECT_TRUE(out.values.empty());
  EXPECT_TRUE(tweens.isRunning(id));
  tweens.update(1.0 / 60.0);
  EXPECT_EQ(out.values, std::vector<float>{8.0f});
  EXPECT_FALSE(tweens.isRunning(id));
}

TEST(TweenService, LongStepFinishesOnTheEndValue) {
  TweenService tweens;
  Recorder out;
  tweens.tweenFloat(-2.0f, 5.0f, 0.5, out.apply());
  // At 0.4 of 0.5 s out-quad stands at 0.96, so the value is -2 + 7 * 0.96 = 4.72. The 10 s step
  // runs far past the end and must still land on 5, and the last update must add nothing.
  tweens.update(0.4);
  tweens.update(10.0);
  tweens.update(1.0);
  ASSERT_EQ(out.values.size(), 2u);
  EXPECT_LT(out.values[0], 5.0f);
  EXPECT_EQ(out.values[1], 5.0f);
}

TEST(TweenService, PopInOvershootsThenSettlesOnTheTargetScale) {
  TweenService tweens;
  std::vector<glm::vec3> scales;
  tweens.tweenVec3(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f), 0.5,
                   [&](glm::vec3 s) { scales.push_back(s); }, {}, Ease::OutBack);
  for (int i = 0; i < 30; ++i) tweens.update(1.0 / 60.0);
  ASSERT_EQ(scales.size(), 30u);
  float peakY = 0.0f;
  for (const glm::vec3& s : scales) peakY = std::max(peakY, s.y);
  // Out-back peaks near 1.1, which takes y to about 2.2 on its way to 2.
  EXPECT_GT(peakY, 2.0f);
  EXPECT_EQ(scales.back(), glm::vec3(1.0f, 2.0f, 1.0f));
}

TEST(TweenService, Vec2TweenMovesBothComponents) {
  TweenService tweens;
  std::vector<glm::vec2> sizes;
  tweens.tweenVec2(glm::vec2(100.0f, 0.0f), glm::vec2(0.0f, 1700.0f), 1.0,
                   [&](glm::vec2 s) { sizes.push_back(s); }, {}, Ease::Linear);
  tweens.update(0.25);
  tweens.update(0.75);
  ASSERT_EQ(sizes.size(), 2u);
  // A quarter of the way, x has fallen by 25 from 100 and y has risen to 1700 / 4 = 425.
  EXPECT_FLOAT_EQ(sizes[0].x, 75.0f);
  EXPECT_FLOAT_EQ(sizes[0].y, 425.0f);
  EXPECT_EQ(sizes[1], glm::vec2(0.0f, 1700.0f));
}

TEST(TweenService, TargetGoneEndsTheTweenSilently) {
  TweenService tweens;
  Recorder out;
  bool targetExists = true;
  const int id = tweens.tweenFloat(0.0f, 1.0f, 1.0, out.apply(), [&] { return targetExists; });
  tweens.update(0.1);
  tweens.update(0.1);
  targetExists = false;
  tweens.update(0.1);
  targetExists = true;  // a new object in the same place is not the old target
  tweens.update(0.1);
  EXPECT_EQ(out.values.size(), 2u);
  EXPECT_FALSE(tweens.isRunning(id));
  EXPECT_EQ(tweens.running(), 0u);

  Recorder never;
  // The check comes before the write even when the tween is already due to end.
  tweens.tweenFloat(0.0f, 1.0f, 0.0, never.apply(), [] { return false; });
  tweens.update(1.0);
  EXPECT_TRUE(never.values.empty()) << "not even the end value is written";
}

TEST(TweenService, TwoTweensOnOneTargetEachWriteInCreationOrder) {
  // Two quick gold changes: both tweens run, the later one ends last on the latest balance.
  TweenService tweens;
  float shown = 10.0f;
  std::vector<std::pair<int, float>> writes;
  const int first = tweens.tweenFloat(10.0f, 11.0f, 0.3, [&](float v) {
    shown = v;
    writes.emplace_back(1, v);
  });
  tweens.update(0.1);
  // The second tween starts from what the first has shown so far, about 10.56 after a third of its
  // time, so the displayed number does not jump.
  const int second = tweens.tweenFloat(shown, 12.0f, 0.3, [&](float v) {
    shown = v;
    writes.emplace_back(2, v);
  });
  tweens.update(0.1);
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[1].first, 1);
  EXPECT_EQ(writes[2].first, 2);
  for (int i = 0; i < 3; ++i) tweens.update(0.1);
  EXPECT_FALSE(tweens.isRunning(first));
  EXPECT_FALSE(tweens.isRunning(second));
  EXPECT_EQ(shown, 12.0f);
  EXPECT_EQ(writes.back(), std::make_pair(2, 12.0f));
  // The first ended on exactly 11 in the same update as the second wrote after it.
  EXPECT_NE(std::find(writes.begin(), writes.end(), std::make_pair(1, 11.0f)), writes.end());
}

TEST(TweenService, CallbacksMayKillAndCreateTweens) {
  TweenService tweens;
  Recorder killer, victim, self, child;
  // The callbacks capture these ids by reference and first run inside update, by which time
  // victimId and selfId are filled in. A childId of 0 means not made yet, so the child and the
  // crowd are created once.
  int victimId = 0, selfId = 0, childId = 0;
  std::vector<int> spawned;
  tweens.tweenFloat(0.0f, 1.0f, 1.0, [&](float v) {
    killer.values.push_back(v);
    tweens.kill(victimId);  // created after this one: must not write in this update
    if (childId == 0) {
      childId = tweens.tweenFloat(0.0f, 1.0f, 1.0, child.apply());
      // Enough new tweens to move the service's storage while this callback runs.
      for (int i = 0; i < 200; ++i) spawned.push_back(tweens.tweenFloat(0, 1, 1.0, nullptr));
    }
  });
  victimId = tweens.tweenFloat(0.0f, 1.0f, 1.0, victim.apply());
  selfId = tweens.tweenFloat(0.0f, 1.0f, 1.0, [&](float v) {
    self.values.push_back(v);
    // The tween ends itself from inside its own callback: the value just recorded stays, and no
    // second one follows.
    tweens.kill(selfId);
  });

  tweens.update(0.1);
  EXPECT_EQ(killer.values.size(), 1u);
  EXPECT_TRUE(victim.values.empty());
  EXPECT_EQ(self.values.size(), 1u);
  EXPECT_TRUE(child.values.empty()) << "a tween made inside an update waits for the next";
  EXPECT_TRUE(tweens.isRunning(childId));

  tweens.update(0.1);
  EXPECT_EQ(killer.values.size(), 2u);
  EXPECT_EQ(self.values.size(), 1u);
  EXPECT_EQ(child.values.size(), 1u);
  EXPECT_FALSE(tweens.isRunning(victimId));
  // The killer and the child are left, plus the 200 spawned tweens, which keep running although
  // they have no callback to write to.
  EXPECT_EQ(tweens.running(), 2u + spawned.size());

  for (int id : spawned) tweens.kill(id);
  tweens.kill(12345);  // unknown ids are ignored
  EXPECT_EQ(tweens.running(), 2u);
  EXPECT_FALSE(tweens.isRunning(12345));
}

}  // namespace
}  // namespace qb
