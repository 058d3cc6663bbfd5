#pragma once
// Reading a file the program was pointed at (a data file, a store's companion, a saved state)
// only when it is a plain file, without ever waiting: a FIFO in its place would hang the open
// for ever, a device (/dev/zero) would never end.
//
// Recipe:
//   qb::PlainFileRead r = qb::readPlainFile(path, 4 << 20);
//   if (!r.text) report(path.string() + ": " + r.problem);   // "is not a plain file", ...
//
// Limits: at most `maxBytes` bytes are read; a longer file gives its size in `size` and the
// problem "too long" (the caller words it); POSIX.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qb {

struct PlainFileRead {
    std::optional<std::string> text;  // the whole file, when it could be read
    std::string problem;              // "is a folder", "is not a plain file", "cannot be read", "too long"
    std::uintmax_t size = 0;          // the file's size, when it is a plain file
    bool missing = false;             // there is no such file
};

PlainFileRead readPlainFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace qb
