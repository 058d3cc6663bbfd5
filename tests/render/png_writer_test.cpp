// PNG files read back by a strict little reader of our own (chunk CRCs, zlib stream, filters):
// the pixels come back exactly, and a file that cannot be written says which.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "PngRead.h"
#include "platform/render/PngWriter.h"

namespace {

using pngread::decode;

TEST(PngWriter, PixelsComeBackExactly) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 9}}) {
        qb::Image img(w, h);
        for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t(i * 37 + (i >> 3) * 11);
        const qb::Image back = decode(qb::encodePng(img));
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, img.rgba) << w << "x" << h;
    }
}

TEST(PngWriter, WritesTheFileOrSaysWhichFileFailed) {
    const auto dir = std::filesystem::temp_directory_path() / ("qb_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    qb::Image img(4, 4);
    img.set(1, 2, {1, 0.5f, 0, 1});
    const auto file = dir / "shot.png";
    EXPECT_EQ(qb::writePng(file, img), "");
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(decode(bytes).rgba, img.rgba);

    const auto bad = dir / "missing" / "shot.png";
    const std::string error = qb::writePng(bad, img);
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_NE(qb::writePng(file, qb::Image()), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
