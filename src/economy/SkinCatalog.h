#pragma once
// The eleven skins of the game as the shop and the painter know them: each skin's texture name,
// its title, its price in gold, and the pattern its texture is painted with. Skin 0 is free;
// skins 1 to 10 are locked at the first launch (SkinController). The table itself is designer
// data, data/skins.json, read by content/SkinFile.h.
//
// Recipe (the gameplay scene builder):
//   const SkinTable& skins = ...;                              // read from data/skins.json
//   for (const SkinEntry& s : skins) priceText.text = std::to_string(s.price);
//   SkinImage img = SkinPixels(skins[3].pattern, 128);         // for a texture registry
//
// The textures are made by our own code from the patterns: a base colour and an accent colour
// in one of a few simple figures, repeating seamlessly across the image, so they tile over a
// character's body.
//
// Limits: the shop reads each price from the entry's price text, not from here; this table is
// what the scene builder writes there. The number of skins is fixed by the stored lock keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SkinPattern {
    enum class Figure { Plain, Stripes, DiagonalStripes, Checks, Dots, Zigzag };
    Figure figure = Figure::Plain;
    glm::vec4 base{1.0f};      // RGBA, 0..1
    glm::vec4 accent{1.0f};    // RGBA, 0..1
    int repeats = 4;           // figures across the image (>= 1)
};

struct SkinEntry {
    int number = 0;            // the skin number, 0..10
    std::string texture;       // the texture name in "_MainTex"
    std::string title;         // shown on the shop entry
    int price = 0;             // gold; 0 for the free skin
    SkinPattern pattern;
};

// Skin 0 and the ten that SkinController locks at the first launch.
inline constexpr int kSkinCount = 11;

// Skins in number order: entry n is skin n.
using SkinTable = std::array<SkinEntry, kSkinCount>;

// The texture names in skin-number order, for SkinController::PlayerSkinList.
std::vector<std::string> SkinTextureNames(const SkinTable& skins);

// An RGBA image, 8 bits per channel, rows from the top, no padding.
struct SkinImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The pattern painted into a square image of `size` pixels (>= 1).
SkinImage SkinPixels(const SkinPattern& pattern, int size);
