// Where a seeker's marker goes: none while the seeker is in the picture, on the edge toward it
// when it is not (inside the margins kept clear), bigger and quicker the nearer it is.
#include <gtest/gtest.h>

#include "screens/EdgeMarker.h"

namespace {

// Pixels with y growing upward: the top edge is the height less the top margin, and a positive
// clip y lies above the middle.
constexpr glm::vec2 kScreen{540.0f, 960.0f};
// The margins are not all alike, so the middle of the area left for markers is not the middle of
// the screen.
const EdgeMargins kMargins{54.0f, 54.0f, 67.0f, 163.0f};
const EdgeMarkerReach kReach{};   // 3 to 25 m

enum class Edge { None, Left, Right, Bottom, Top };

struct Case {
    const char* what;
    glm::vec4 clip;   // the seeker's point in clip space
    Edge edge;
};

// Clip points count only after division by w, the fourth number. The far seeker has y 1.8 and w
// 20, which gives 0.09, well inside the picture. Behind the camera w is negative and the plain
// division flips the side: 0.9 / -0.5 is -1.8, which looks like left although the seeker is on the
// right. The corner case at 0.99 lies about 537 px across, beyond the margin, yet gets no marker:
// margins decide where a marker sits, not whether there is one.
const Case kCases[] = {
    {"in the middle of the picture", {0.0f, 0.0f, 0.5f, 1.0f}, Edge::None},
    {"just inside a corner", {0.99f, -0.99f, 0.5f, 1.0f}, Edge::None},
    {"far ahead, small on screen", {0.2f, 1.8f, 20.0f, 20.0f}, Edge::None},
    {"off to the left", {-3.0f, 0.2f, 0.5f, 1.0f}, Edge::Left},
    {"off to the right", {3.0f, -0.2f, 0.5f, 1.0f}, Edge::Right},
    {"above the picture", {0.1f, 2.5f, 0.5f, 1.0f}, Edge::Top},
    {"below the picture", {-0.1f, -2.5f, 0.5f, 1.0f}, Edge::Bottom},
    {"just past the right edge", {1.02f, 0.0f, 0.5f, 1.0f}, Edge::Right},
    {"behind the camera and below it", {0.1f, -0.8f, -2.0f, -2.0f}, Edge::Bottom},
    {"behind the camera on its right", {0.9f, 0.05f, -0.5f, -0.5f}, Edge::Right},
};

class MarkerPlace : public testing::TestWithParam<Case> {};

TEST_P(MarkerPlace, OnTheEdgeTowardTheSeekerOrNone) {
    const Case& c = GetParam();
    const EdgeMarkerPlace m = placeEdgeMarker(c.clip, kScreen, kMargins, 10.0f, kReach, 0.0);
    // Stops the case on a mismatch, because the place and direction mean nothing when no marker is
    // expected.
    ASSERT_EQ(m.shown, c.edge != Edge::None) << c.what;
    if (!m.shown) return;
    const float left = kMargins.left, right = kScreen.x - kMargins.right;
    const float bottom = kMargins.bottom, top = kScreen.y - kMargins.top;
    // Only the coordinate that fixes the edge is compared exactly. How far along the edge the
    // marker sits is left to the range checks below.
    switch (c.edge) {
        case Edge::Left: EXPECT_FLOAT_EQ(m.at.x, left) << c.what; break;
        case Edge::Right: EXPECT_FLOAT_EQ(m.at.x, right) << c.what; break;
        case Edge::Bottom: EXPECT_FLOAT_EQ(m.at.y, bottom) << c.what; break;
        case Edge::Top: EXPECT_FLOAT_EQ(m.at.y, top) << c.what; break;
        case Edge::None: break;
    }
    // Always inside the margins, pointing the way the seeker lies.
    EXPECT_GE(m.at.x, left - 0.01f) << c.what;
    EXPECT_LE(m.at.x, right + 0.01f) << c.what;
    EXPECT_GE(m.at.y, bottom - 0.01f) << c.what;
    EXPECT_LE(m.at.y, top + 0.01f) << c.what;
    EXPECT_NEAR(glm::length(m.toward), 1.0f, 1e-4f) << c.what;
    // Measured from the middle of the area inside the margins. A positive dot product means the
    // arrow is within 90 degrees of the line from that middle to the marker.
    const glm::vec2 fromMiddle = m.at - 0.5f * glm::vec2(left + right, bottom + top);
    EXPECT_GT(glm::dot(fromMiddle, m.toward), 0.0f) << c.what << ": the arrow points away from the middle";
}

INSTANTIATE_TEST_SUITE_P(Seekers, MarkerPlace, testing::ValuesIn(kCases));

TEST(MarkerNearness, NearerIsBiggerAndPulsesQuicker) {
    const glm::vec4 offLeft{-3.0f, 0.0f, 0.5f, 1.0f};
    auto at = [&](float metres) { return placeEdgeMarker(offLeft, kScreen, kMargins, metres, kReach, 0.0); };
    const float metres[] = {1.0f, 3.0f, 8.0f, 14.0f, 20.0f, 25.0f, 40.0f};
    // The distances grow, so scale may only fall and period only rise. Equality is allowed because
    // both are flat outside the reach: 1 m equals 3 m, and 25 m equals 40 m.
    for (size_t i = 1; i < std::size(metres); ++i) {
        EXPECT_LE(at(metres[i]).scale, at(metres[i - 1]).scale) << metres[i] << " m against " << metres[i - 1];
        EXPECT_GE(at(metres[i]).period, at(metres[i - 1]).period) << metres[i] << " m against " << metres[i - 1];
    }
    // The loop alone would accept a scale that never changes, so this asks for a real difference
    // inside the reach.
    EXPECT_GT(at(8.0f).scale, at(20.0f).scale) << "between the two distances it keeps growing";
    EXPECT_FLOAT_EQ(at(1.0f).scale, kReach.largest);
    EXPECT_FLOAT_EQ(at(3.0f).scale, kReach.largest);
    EXPECT_FLOAT_EQ(at(25.0f).scale, kReach.smallest);
    EXPECT_FLOAT_EQ(at(40.0f).scale, kReach.smallest);
    EXPECT_FLOAT_EQ(at(3.0f).period, kReach.quickest);
    EXPECT_FLOAT_EQ(at(40.0f).period, kReach.slowest);
}

TEST(MarkerNearness, ThePulseRisesAndFallsOnceEachPeriod) {
    const glm::vec4 offLeft{-3.0f, 0.0f, 0.5f, 1.0f};
    // The period depends on the distance, so it is read at the same 3 m the pulse is sampled at.
    // Two and a half periods must then give the same peak as half a period.
    const float period = placeEdgeMarker(offLeft, kScreen, kMargins, 3.0f, kReach, 0.0).period;
    auto pulse = [&](double t) { return placeEdgeMarker(offLeft, kScreen, kMargins, 3.0f, kReach, t).pulse; };
    EXPECT_NEAR(pulse(0.0), 0.0f, 1e-5f);
    EXPECT_NEAR(pulse(period * 0.5), 1.0f, 1e-4f);
    EXPECT_NEAR(pulse(period * 1.0), 0.0f, 1e-4f);
    EXPECT_NEAR(pulse(period * 2.5), 1.0f, 1e-4f);
    for (double t = 0.0; t < 3.0; t += 0.07) {
        EXPECT_GE(pulse(t), 0.0f);
        EXPECT_LE(pulse(t), 1.0f);
    }
}

}  // namespace

namespace {

// Two seekers off the same way: the second marker slides along its edge, clear of the first.
struct Apart {
    const char* what;
    glm::vec2 at, other;
    float gap;
};

// The cases include two markers at one point, where there is no direction to slide in, and a
// corner, where only moving back along an edge keeps the marker within the margins.
TEST(MarkerApart, TwoMarkersOffTheSameWayDoNotCoverEachOther) {
    const float left = kMargins.left, right = kScreen.x - kMargins.right;
    const float bottom = kMargins.bottom, top = kScreen.y - kMargins.top;
    const Apart cases[] = {
        {"apart already", {right, 400.0f}, {right, 600.0f}, 60.0f},
        {"on the right edge, just below the other", {right, 590.0f}, {right, 600.0f}, 60.0f},
        {"on the right edge, at the very same place", {right, 600.0f}, {right, 600.0f}, 60.0f},
        {"on the bottom edge", {300.0f, bottom}, {290.0f, bottom}, 60.0f},
        {"in the top right corner", {right, top}, {right, top}, 60.0f},
        {"on the left edge near the bottom corner", {left, bottom + 5.0f}, {left, bottom}, 60.0f},
    };
    for (const Apart& c : cases) {
        const glm::vec2 moved = keepApart(c.at, c.other, c.gap, kScreen, kMargins);
        EXPECT_GE(glm::length(moved - c.other), c.gap - 0.01f) << c.what;
        EXPECT_GE(moved.x, left - 0.01f) << c.what;
        EXPECT_LE(moved.x, right + 0.01f) << c.what;
        EXPECT_GE(moved.y, bottom - 0.01f) << c.what;
        EXPECT_LE(moved.y, top + 0.01f) << c.what;
        // Together with the range checks this rules out gaining the distance by moving into the
        // picture: at least one coordinate must still lie on a margin line.
        const bool onEdge = std::abs(moved.x - left) < 0.01f || std::abs(moved.x - right) < 0.01f ||
                            std::abs(moved.y - bottom) < 0.01f || std::abs(moved.y - top) < 0.01f;
        EXPECT_TRUE(onEdge) << c.what << ": still on an edge";
    }
    EXPECT_EQ(keepApart({right, 400.0f}, {right, 600.0f}, 60.0f, kScreen, kMargins), glm::vec2(right, 400.0f))
        << "a marker already clear stays where it is";
    // The marker lies 10 px below the other and needs 60, so it goes down to 600 - 60 = 540, not
    // up past it to 660.
    EXPECT_FLOAT_EQ(keepApart({right, 590.0f}, {right, 600.0f}, 60.0f, kScreen, kMargins).y, 540.0f)
        << "it slides the way it already lay";
}

}  // namespace
