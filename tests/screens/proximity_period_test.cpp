// How often the Seek nearness hint pulses: quickest beside a hidden member, slowest at the
// radius, not at all beyond it.
#include <gtest/gtest.h>

#include "screens/ProximityCue.h"

namespace {

struct Case {
    float metres;
    std::optional<float> period;   // none: no pulse
};

// Radius 5 m, 0.3 s apart beside one, 1.4 s at the radius.
const Case kCases[] = {
    {0.0f, 0.3f}, {1.0f, 0.52f}, {2.5f, 0.85f}, {4.0f, 1.18f}, {5.0f, 1.4f}, {5.01f, std::nullopt}, {12.0f, std::nullopt},
};

TEST(ProximityPeriod, QuickerTheCloserWithinTheRadiusOnly) {
    for (const Case& c : kCases) {
        const std::optional<float> p = proximityPeriod(c.metres, 5.0f, 0.3f, 1.4f);
        ASSERT_EQ(p.has_value(), c.period.has_value()) << c.metres << " m";
        if (p) {
            EXPECT_NEAR(*p, *c.period, 1e-5f) << c.metres << " m";
        }
    }
}

TEST(ProximityPeriod, TheRadiusIsTheData) {
    EXPECT_TRUE(proximityPeriod(7.5f, 8.0f, 0.3f, 1.4f).has_value());
    EXPECT_FALSE(proximityPeriod(7.5f, 5.0f, 0.3f, 1.4f).has_value());
    EXPECT_NEAR(*proximityPeriod(4.0f, 8.0f, 0.2f, 1.0f), 0.6f, 1e-5f);
}

}  // namespace
