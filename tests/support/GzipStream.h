#pragma once
// Whether a file is a complete gzip stream, as `gzip -t` judges it: one or more members, each
// ending with its trailer, nothing cut short.
//
//   EXPECT_EQ(test_support::gzipProblem(file), "");
#include <filesystem>
#include <string>

namespace test_support {

// "" for a complete stream; else what is wrong ("cut short after 1234 bytes", ...).
std::string gzipProblem(const std::filesystem::path& file);

}  // namespace test_support
