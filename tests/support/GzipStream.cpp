/*
 * Inflates a file held in memory one gzip member at a time and discards the output, since only
 * zlib's verdict on each member decides the returned text.
 */
#include "GzipStream.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace test_support {

std::string gzipProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return "empty";
    std::vector<unsigned char> out(1 << 16);
    size_t at = 0;
    while (at < bytes.size()) {
        z_stream z{};
        // The 15 is the largest window; adding 16 accepts only the gzip wrapper, whose trailer
        // zlib then checks.
        if (inflateInit2(&z, 15 + 16) != Z_OK) return "zlib cannot start";
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
        z.avail_in = static_cast<uInt>(bytes.size() - at);
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
            // Input running out is not enough to stop, as output may still be pending; no further
            // progress is.
            if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
            if (rc == Z_BUF_ERROR) rc = Z_OK;
        }
        const size_t used = bytes.size() - at - z.avail_in;
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            return rc == Z_OK || rc == Z_BUF_ERROR ? "cut short after " + std::to_string(bytes.size()) + " bytes"
                                                   : "damaged at byte " + std::to_string(at + used);
        // Unread input belongs to the next member: of 100 bytes with 40 left, it starts at 60.
        at += used;
    }
    return "";
}

}  // namespace test_support
