#pragma once
// Where the authored data that ships with the program lives, wherever the program was copied:
// the folder QB_DATA_DIR names when that variable is set, else `data/` beside the program
// (the build folder), else `share/quorbel/data` under the program's install prefix
// (`cmake --install`).
//
// Recipe:
//     const std::filesystem::path data = qb::shippedDataFolder();   // the files the content reads
//
// Limits: the program's own place is read from /proc/self/exe; where that cannot be read
// (another system) the search starts at the working folder. When no candidate is there the
// first one (data/ beside the program) is returned, so a reader's message names a real place.
#include <filesystem>

namespace qb {

std::filesystem::path shippedDataFolder();

// The folder the running program lives in.
std::filesystem::path programFolder();

}  // namespace qb
