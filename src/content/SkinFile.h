#pragma once
// The skin table's file, data/skins.json: the eleven skins in number order (entry n is skin n),
// each with its texture name, its title on the shop, its price in gold and its pattern.
//
//     {"skins": [
//        {"texture": "skin0", "title": "Classic", "price": 0,
//         "pattern": {"figure": "plain", "base": [70, 130, 230], "accent": [70, 130, 230], "repeats": 1}},
//        ...]}
//
// Recipe:
//     JsonRead<SkinTable> r = loadSkinTable(dataFolder / "skins.json");
//     if (!r.value) log.line(r.error);        // "skins.json, line 4, column 37: skins[1].price: ..."
//
// What is checked: valid JSON; no unknown field and no field twice; every field present with its
// type; exactly eleven skins (skin 0 and the ten the first launch locks); texture names not
// empty and each given once (they name the textures in the texture library); skin 0 free and no
// price below 0; figures one of "plain", "stripes", "diagonalStripes", "checks", "dots",
// "zigzag"; colours [r, g, b] of whole numbers 0 to 255; repeats 1 or more. The first problem
// is reported, naming the file, the line, the column and the value.
//
// Limits: prices are not required to rise with the skin number (the shipped table does). Reading
// never throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/JsonReader.h"
#include "economy/SkinCatalog.h"

// Reads a skin table from its text; `fileName` is only used in messages.
JsonRead<SkinTable> parseSkinTable(std::string_view text, const std::string& fileName);
// Reads a skin table file from disk.
JsonRead<SkinTable> loadSkinTable(const std::filesystem::path& path);
