#pragma once
// The reference store of the preferences fuzzer: the values it holds, and how an input carries
// a store with its write-ahead log.
//
// An input that starts with kMagic is a reference store: kMagic, the commit count beside it (4
// bytes, little endian), the main file's length (4 bytes), the main file, then its "-wal". Any
// other input is a whole store file on its own. fuzz/make_prefs_seed writes the reference seed.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace prefs_reference {

inline constexpr char kMagic[] = "qbref";  // 5 bytes, without its NUL
inline constexpr std::size_t kMagicSize = sizeof kMagic - 1;

using Value = std::variant<int, std::string>;

// The store's last value of every key; earlier commits wrote other values (Gold 777 first).
inline const std::vector<std::pair<std::string, Value>>& values() {
    static const std::vector<std::pair<std::string, Value>> v = {
        {"Cash", 350},          {"Gold", 4985},         {"LevelNumber", 7},
        {"Name", "Blue Fox"},   {"PlayerSkinNumber", 3}, {"PlayerSkinNumber3IsLocked", 0},
        {"Version", 1},         {"isMuted", "F"},
    };
    return v;
}

inline std::uint32_t readLe(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void appendLe(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace prefs_reference
