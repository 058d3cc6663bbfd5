#include "platform/prefs/PrefsLength.h"

#include <cstdint>
#include <fstream>
#include <unordered_set>
#include <vector>

namespace qb::prefs {
namespace fs = std::filesystem;

namespace {

// The numbers of SQLite's file format (its "Database File Format" page).
constexpr size_t kDbHeader = 100;       // the database header at the start of page 1
constexpr size_t kWalHeader = 32;       // the log's own header
constexpr size_t kFrameHeader = 24;     // before every page in the log
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit says the checksums read big-endian
constexpr uint32_t kWalVersion = 3007000;

uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le32(const unsigned char* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

bool isPageSize(uint32_t s) { return s >= 512 && s <= 65536 && (s & (s - 1)) == 0; }

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

// The log's running checksum: two 32-bit sums over the bytes taken as pairs of words.
struct Checksum {
    bool bigEndian = false;
    uint32_t s0 = 0, s1 = 0;
    void add(const unsigned char* data, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            s0 += (bigEndian ? be32(data + i) : le32(data + i)) + s1;
            s1 += (bigEndian ? be32(data + i + 4) : le32(data + i + 4)) + s0;
        }
    }
    bool matches(const unsigned char* stored) const { return s0 == be32(stored) && s1 == be32(stored + 4); }
};

// What the committed part of a log holds: the pages it has a copy of and the database's size
// after its last commit (0: no commit, the log adds nothing).
struct Log {
    uint32_t pageSize = 0;
    uint32_t pages = 0;
    std::unordered_set<uint32_t> held;
};

// Reads frames as SQLite's recovery does: each must carry the header's salts and continue the
// checksum chain; the first one that does not ends the log, and frames after the last commit
// frame belong to a transaction that never committed.
Log readLog(const fs::path& file) {
    Log log;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[kWalHeader];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return log;
    const uint32_t magic = be32(header);
    const uint32_t pageSize = be32(header + 8);
    if ((magic & ~1u) != kWalMagic || be32(header + 4) != kWalVersion || !isPageSize(pageSize)) return log;
    Checksum sum;
    sum.bigEndian = (magic & 1u) != 0;
    sum.add(header, 24);
    if (!sum.matches(header + 24)) return log;

    std::vector<unsigned char> frame(kFrameHeader + pageSize);
    std::vector<uint32_t> sinceCommit;
    while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        const uint32_t page = be32(frame.data());
        if (page == 0 || !std::equal(frame.begin() + 8, frame.begin() + 16, header + 16)) break;
        Checksum next = sum;
        next.add(frame.data(), 8);
        next.add(frame.data() + kFrameHeader, pageSize);
        if (!next.matches(frame.data() + 16)) break;
        sum = next;
        sinceCommit.push_back(page);
        if (const uint32_t sizeAfter = be32(frame.data() + 4); sizeAfter != 0) {
            log.held.insert(sinceCommit.begin(), sinceCommit.end());
            sinceCommit.clear();
            log.pages = sizeAfter;
        }
    }
    if (log.pages != 0) log.pageSize = pageSize;
    return log;
}

bool hasBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

}  // namespace

std::string missingPages(const fs::path& file) {
    std::error_code ec;
    const uintmax_t length = fs::file_size(file, ec);
    if (ec || length == 0) return "";
    if (hasBytes(withSuffix(file, "-journal"))) return "";

    // The log is read before the file's length is taken: another copy of the game may be
    // checkpointing, and the file only gains the log's pages, never loses them, while it does.
    const Log log = readLog(withSuffix(file, "-wal"));

    unsigned char header[kDbHeader];
    bool hasHeader = false;
    if (length >= kDbHeader) {
        std::ifstream in(file, std::ios::binary);
        hasHeader = static_cast<bool>(in.read(reinterpret_cast<char*>(header), sizeof header));
    }
    uint32_t pageSize = log.pageSize;
    if (hasHeader) {
        pageSize = be16(header + 16);
        if (pageSize == 1) pageSize = 65536;
    }
    if (!isPageSize(pageSize) || (log.pages != 0 && log.pageSize != pageSize)) return "";

    uint32_t pages = log.pages;
    // The header's page count is current only when it was written with the change counter.
    if (pages == 0 && hasHeader && be32(header + 92) == be32(header + 24)) pages = be32(header + 28);
    const std::string bytes = std::to_string(length) + " bytes";
    if (pages == 0) {
        if (length % pageSize == 0) return "";
        return "it is cut short: its " + bytes + " are not a whole number of " + std::to_string(pageSize) + "-byte pages";
    }
    for (uint64_t page = length / pageSize + 1; page <= pages; ++page)
        if (!log.held.count(static_cast<uint32_t>(page)))
            return "it is cut short: page " + std::to_string(page) + " of its " + std::to_string(pages) + " pages of " +
                   std::to_string(pageSize) + " bytes ends past its last byte (" + bytes + ")";
    return "";
}

}  // namespace qb::prefs
