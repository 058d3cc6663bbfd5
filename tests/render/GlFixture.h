#pragma once
// A GL ES 3 context for render tests. Uses the display in DISPLAY when there is one; otherwise
// starts a private Xvfb (on a display number it picks itself) for this test program and stops
// it at exit. Without either, GL tests are skipped with the reason, except in CI (CI=true),
// where a missing display fails the test: the CI machine is meant to have Xvfb.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/Display.h"

namespace rendertest {

// "" when a display is ready for SDL (DISPLAY is set), else why not.
const std::string& ensureDisplay();

class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { context.reset(); }
    std::unique_ptr<qb::GlContext> context;
};

}  // namespace rendertest

#define QB_REQUIRE_GL()                        \
    do {                                       \
        if (!context) return;  /* skipped */   \
    } while (0)
