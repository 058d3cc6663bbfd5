// The platform log keeps plain lines in order and echoes them only when asked.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace qb {
namespace {

TEST(Log, KeepsLinesInOrderExactlyAsGiven) {
  Log log;
  log.line("Ad not ready");
  log.line("");
  log.line("Start request Open App Ads Tier 2");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Ad not ready", "",
                                                   "Start request Open App Ads Tier 2"}));
}

TEST(Log, EchoesToStandardErrorOnlyWhenOn) {
  Log log;
  EXPECT_FALSE(log.isEchoing());
  ::testing::internal::CaptureStderr();
  log.line("quiet");
  log.setEcho(true);
  log.line("loud");
  log.setEcho(false);
  log.line("quiet again");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "loud\n");
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace qb
