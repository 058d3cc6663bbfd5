#pragma once
// The driver tests' names for the shared run harness (tests/support/SimRun.h).
//
//   TempDir dir;
//   SimResult r = runSimBinary({"--fps", "30", dir.write("s.txt", "wait 1\ndump\n")});
//   EXPECT_EQ(r.status, 0);
//   nlohmann::json state = r.dumps().at(0);
#include "../support/SimRun.h"

namespace qb::sim::test {

using TempDir = test_support::TempFolder;
using SimResult = test_support::SimRun;
using test_support::lastDump;
using test_support::runSimBinary;
using test_support::runSimHere;

}  // namespace qb::sim::test
