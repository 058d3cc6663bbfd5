/*
 * Encodes an RGBA image as a PNG in memory, then writes it to disk in one go. encodePng filters
 * the rows, compresses them together and wraps the result in chunks through putChunk; writePng
 * turns each kind of failure into a message.
 */
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <zlib.h>

namespace qb {
namespace {

// Highest byte first, as PNG requires on any machine: 540 becomes 0, 0, 2, 28.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putU32(out, static_cast<uint32_t>(size));
    // An index rather than a pointer, because the inserts below may move the vector's storage.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    putU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

// Returns an empty vector both for an empty image and for failed compression, so a caller that
// must tell them apart checks the image first.
std::vector<uint8_t> encodePng(const Image& image) {
    if (image.empty()) return {};
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // Each row: a filter byte, then the row minus the row above ("up"; the first row as is).
    std::vector<uint8_t> raw((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* dst = &raw[y * (stride + 1)];
        const uint8_t* row = image.at(0, y);
        if (y == 0) {
            dst[0] = 0;
            std::memcpy(dst + 1, row, stride);
            continue;
        }
        const uint8_t* above = image.at(0, y - 1);
        dst[0] = 2;
        // The difference wraps at 256 and the reader's sum wraps back: 10 under 250 is stored as
        // 16, and 250 + 16 gives 10 again. It is taken from the original row above, not the
        // filtered one.
        for (size_t i = 0; i < stride; ++i) dst[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    // compress2 has replaced the upper bound in packedSize with the real length; the unused tail
    // must not reach the data chunk.
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putU32(header, static_cast<uint32_t>(image.width));
    putU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

std::string writePng(const std::filesystem::path& file, const Image& image) {
    if (image.empty()) return "cannot save " + file.string() + ": the image is empty";
    // Encoded before the file is opened, so a failure here does not truncate an existing file.
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return "cannot save " + file.string() + ": compression failed";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may only show in the check after it.
    out.close();
    if (!out) return "cannot write " + file.string() + ": the write failed";
    return {};
}

}  // namespace qb
