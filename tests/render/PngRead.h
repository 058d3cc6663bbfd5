#pragma once
// A strict little PNG reader of our own for tests (chunk CRCs, the zlib stream, filters 0 and 2):
// enough for the files our writer makes; anything malformed fails the test that reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/render/Image.h"

namespace pngread {

inline uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Decodes 8-bit RGBA PNGs with filters 0 and 2.
inline qb::Image decode(const std::vector<uint8_t>& png) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_GE(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), sig, 8), 0);
    size_t at = 8;
    int w = 0, h = 0;
    std::vector<uint8_t> idat;
    bool ended = false;
    while (at + 12 <= png.size()) {
        const uint32_t len = be32(&png[at]);
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        EXPECT_LE(at + 12 + len, png.size());
        const uint32_t crc = be32(&png[at + 8 + len]);
        EXPECT_EQ(crc, uint32_t(crc32(0, &png[at + 4], len + 4))) << type;
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            w = int(be32(data));
            h = int(be32(data + 4));
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 6);
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    EXPECT_TRUE(ended);
    const size_t stride = size_t(w) * 4;
    std::vector<uint8_t> raw((stride + 1) * h);
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    qb::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        EXPECT_TRUE(filter == 0 || filter == 2);
        for (size_t i = 0; i < stride; ++i) {
            uint8_t v = raw[y * (stride + 1) + 1 + i];
            if (filter == 2 && y > 0) v = uint8_t(v + img.rgba[(y - 1) * stride + i]);
            img.rgba[y * stride + i] = v;
        }
    }
    return img;
}

}  // namespace pngread
