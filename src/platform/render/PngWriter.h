#pragma once
// PNG files of RGBA images: 8-bit truecolour with alpha, one zlib-compressed data chunk, rows
// filtered by the "up" filter (good for screenshots of flat colours).
//
// Recipe:  std::string error = qb::writePng("shot.png", image);   // "" when written
//
// Limits: no palette, no interlacing, no metadata chunks; writes the whole file in one go.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace qb {

// The bytes of a PNG file holding `image` (empty for an empty image).
std::vector<uint8_t> encodePng(const Image& image);
// Writes the file; "" on success, else what went wrong, naming the file.
std::string writePng(const std::filesystem::path& file, const Image& image);

}  // namespace qb
