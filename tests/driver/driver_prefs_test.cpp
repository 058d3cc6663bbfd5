// The preferences store as a script sees it: direct writes, the dump, and the store's file.
#include <gtest/gtest.h>

#include "SimRun.h"

namespace qb::sim::test {
namespace {

using nlohmann::json;

// Everything happens in one run of the program, so both dumps read the same live store and show
// the writes before any restart. The expected values are compared as parsed JSON, so the order of
// the keys in the printed text does not matter.
TEST(DriverPrefs, WritesAndDeletesShowInTheDump) {
    const SimResult r = runSimBinary({"-"},
                                     "set-int LevelNumber 7\n"
                                     "set-string Skin Blue Fox\n"
                                     "set-int Gold -2147483648\n"
                                     "dump\n"
                                     "set-string LevelNumber seven\n"  // a string over an int replaces it
                                     "delete Gold\n"
                                     "delete NeverThere\n"
                                     "set-string Empty \n"
                                     "set-string Quoted \"Red\" Fox\n"
                                     "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = r.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // -2147483648 is the lowest 32-bit integer and must come back unchanged, as a number and not
    // as text.
    EXPECT_EQ(dumps[0]["prefs"], json::parse(R"({"Gold":-2147483648,"LevelNumber":7,"Skin":"Blue Fox"})"));
    // Deleting NeverThere is no error, since the run still ended with status 0. Empty is listed
    // with "", so a key holding an empty string differs from a deleted one such as Gold. The
    // quotes around Red belong to the value.
    EXPECT_EQ(dumps[1]["prefs"], json::parse(R"({"Empty":"","LevelNumber":"seven","Quoted":"\"Red\" Fox","Skin":"Blue Fox"})"));
}

TEST(DriverPrefs, AStoreFileGivenWithPrefsIsKeptAcrossRuns) {
    TempDir dir;
    const std::string store = dir.sub("saves/store.sqlite");
    // This script never dumps. What the later runs see can only have come from the store file, so
    // the writes must be on disk by the time the process ends.
    const SimResult first = runSimBinary({"--prefs", store, "-"}, "set-int LevelNumber 4\nset-string Name Al\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(store));
    const SimResult second = runSimBinary({"--prefs", store, "-"}, "delete Name\ndump\n");
    EXPECT_EQ(lastDump(second)["prefs"], json::parse(R"({"LevelNumber":4})"));
    // The second run's own dump shows only its memory, so a third process is needed to prove that
    // the deletion of Name was stored too. Here the option follows the "-", which shows that
    // either order is accepted.
    const SimResult third = runSimBinary({"-", "--prefs", store}, "dump\n");
    EXPECT_EQ(lastDump(third)["prefs"], json::parse(R"({"LevelNumber":4})"));
}

TEST(DriverPrefs, TwoRunsWithOneHomeShareTheStoreInThatHome) {
    TempDir dir;
    const std::string home = dir.sub("device");
    ASSERT_EQ(runSimBinary({"--home", home, "-"}, "set-int Gold 250\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "prefs.sqlite"));
    // The second run writes nothing, so Gold can only come from the prefs.sqlite left by the
    // first.
    EXPECT_EQ(lastDump(runSimBinary({"--home", home, "-"}, "dump\n"))["prefs"], json::parse(R"({"Gold":250})"));
    // Another home is another device.
    EXPECT_TRUE(lastDump(runSimBinary({"--home", dir.sub("other"), "-"}, "dump\n"))["prefs"].empty());
    // A store given with --prefs is used instead of the home's.
    EXPECT_TRUE(lastDump(runSimBinary({"--home", home, "--prefs", dir.sub("p.sqlite"), "-"}, "dump\n"))["prefs"].empty());
}

TEST(DriverPrefs, ABrokenStoreFileIsReportedInTheLogAndSetAside) {
    TempDir dir;
    const std::string store = dir.write("store.sqlite", "this is not a database, just some words\n");
    // The write after the bad open must still work: the run goes on with an empty store, and A is
    // its one entry.
    const json state = lastDump(runSimBinary({"--prefs", store, "-"}, "set-int A 1\ndump\n"));
    EXPECT_EQ(state["prefs"], json::parse(R"({"A":1})"));
    // This has to be an ASSERT, because the next check reads entry 0. Exactly one entry is wanted,
    // and it must name the path so that a user can find the file.
    ASSERT_EQ(state["log"].size(), 1u) << state["log"];
    EXPECT_NE(state["log"][0].get<std::string>().find(store), std::string::npos) << state["log"];
}

}  // namespace
}  // namespace qb::sim::test
