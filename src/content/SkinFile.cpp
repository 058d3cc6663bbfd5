/*
 * Turns the JSON text of the skin table into a SkinTable, checking values as they are read. Both
 * entry points hand a document to readSkins, which walks the list in order and calls the small
 * readers for figures, colours and whole numbers. A bad value is reported through fail on the node
 * that holds it, so the message can point at that spot. The readers count on fail not returning:
 * figure, for one, has no return after it.
 */
#include "content/SkinFile.h"

#include <map>
#include <utility>

#include "platform/core/JsonText.h"

namespace {

using Figure = SkinPattern::Figure;

// The bound is inclusive: with a least of 1, the value 1 passes and 0 fails.
int atLeast(const JsonNode& n, int least) {
    const int v = n.asInt();
    if (v < least) n.fail("must be " + std::to_string(least) + " or more, not " + std::to_string(v));
    return v;
}

Figure figure(const JsonNode& n) {
    static const std::pair<const char*, Figure> kFigures[] = {
        {"plain", Figure::Plain}, {"stripes", Figure::Stripes}, {"diagonalStripes", Figure::DiagonalStripes},
        {"checks", Figure::Checks}, {"dots", Figure::Dots},       {"zigzag", Figure::Zigzag}};
    // The type is tested first because get<std::string>() throws the JSON library's own exception
    // on a number or a list; this way such a value gets the message below.
    if (n.json().is_string())
        for (const auto& [name, value] : kFigures)
            if (n.json().get<std::string>() == name) return value;
    n.fail("expected one of \"plain\", \"stripes\", \"diagonalStripes\", \"checks\", \"dots\" or \"zigzag\", not " +
           qb::excerpt(n.json().dump()));
}

// [r, g, b], whole numbers from 0 to 255; opaque.
glm::vec4 colour(const JsonNode& n) {
    if (!n.json().is_array() || n.size() != 3) n.fail("expected three whole numbers [r, g, b] from 0 to 255, found " +
                                                      describeJsonType(n.json()));
    // Starts as all ones; the loop overwrites the first three channels, so alpha stays 1.
    glm::vec4 c{1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonNode channel = n.item(i);
        const int v = channel.asInt();
        if (v < 0 || v > 255) channel.fail("must be from 0 to 255, not " + std::to_string(v));
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

SkinPattern pattern(const JsonNode& n) {
    n.allowOnly({"figure", "base", "accent", "repeats"});
    SkinPattern p;
    p.figure = figure(n.field("figure"));
    p.base = colour(n.field("base"));
    p.accent = colour(n.field("accent"));
    p.repeats = atLeast(n.field("repeats"), 1);
    return p;
}

SkinTable readSkins(const JsonNode& root) {
    root.allowOnly({"skins"});
    const JsonNode list = root.field("skins");
    // Checked before the loop, which uses each list position as an index into the table.
    if (list.size() != static_cast<std::size_t>(kSkinCount))
        list.fail("the game has " + std::to_string(kSkinCount) +
                  " skins (skin 0 and the ten the first launch locks), not " + std::to_string(list.size()));
    SkinTable table;
    std::map<std::string, int> owners;   // texture name -> the skin that has it
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonNode n = list.item(i);
        n.allowOnly({"texture", "title", "price", "pattern"});
        SkinEntry& skin = table[i];
        skin.number = static_cast<int>(i);
        const JsonNode texture = n.field("texture");
        skin.texture = texture.asText();
        if (skin.texture.empty()) texture.fail("a skin needs a texture name");
        // emplace leaves an existing entry alone, so at->second is the first owner: if skins 2 and
        // 5 share a name, the error stands at skin 5 and names skin 2.
        if (auto [at, fresh] = owners.emplace(skin.texture, skin.number); !fresh)
            texture.fail("the texture \"" + qb::excerpt(skin.texture) + "\" is skin " + std::to_string(at->second) +
                         "'s already");
        skin.title = n.field("title").asText();
        const JsonNode price = n.field("price");
        skin.price = atLeast(price, 0);
        // Prices below 0 were refused just above, so this catches a positive price on skin 0.
        if (skin.number == 0 && skin.price != 0)
            price.fail("skin 0 is the free one: its price must be 0, not " + std::to_string(skin.price));
        skin.pattern = pattern(n.field("pattern"));
    }
    return table;
}

}  // namespace

JsonRead<SkinTable> parseSkinTable(std::string_view text, const std::string& fileName) {
    return readJsonDocument<SkinTable>(JsonFile::parse(text, fileName), readSkins);
}

JsonRead<SkinTable> loadSkinTable(const std::filesystem::path& path) {
    return readJsonDocument<SkinTable>(JsonFile::load(path), readSkins);
}
