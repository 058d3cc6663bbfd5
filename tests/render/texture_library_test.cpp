// The named textures: every stock name makes an image of the promised kind; registering a
// name again replaces it and tells the renderer so.
#include <gtest/gtest.h>

#include "platform/render/TextureGenerators.h"
#include "platform/render/TextureLibrary.h"

namespace {

TEST(TextureLibrary, StockSurfacesAreOpaqueAndSpritesAreClearAroundAShape) {
    qb::TextureLibrary lib;
    const std::vector<std::string> surfaces = {"white", "checker", "stripes", "grid", "dots",
                                               "noise", "bricks", "planks", "gradient"};
    for (const auto& name : surfaces) {
        const qb::Image* img = lib.image(name);
        // Fatal, because the lines after it read through the pointer.
        ASSERT_TRUE(img && !img->empty()) << name;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) ASSERT_EQ(img->at(x, y)[3], 255) << name;
        // Tinted by the material: never darker than light grey.
        EXPECT_GE(img->get(img->width / 2, img->height / 2).r, 0.75f) << name;
    }
    const std::vector<std::string> sprites = {"circle", "ring", "star", "heart", "check", "cross", "play",
                                              "pause", "lock", "gear", "coin", "cash", "arrowLeft", "arrowRight",
                                              "speaker", "speakerOff", "vibrate", "hand", "shirt", "glow"};
    for (const auto& name : sprites) {
        const qb::Image* img = lib.image(name);
        ASSERT_TRUE(img && !img->empty()) << name;
        EXPECT_EQ(img->at(0, 0)[3], 0) << name << ": corners are clear";
        int solid = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) solid += img->at(x, y)[3] > 128;
        // At least a fortieth of the image must be more than half opaque: over 102 pixels in one
        // of 64 x 64.
        EXPECT_GT(solid, img->width * img->height / 40) << name << ": a shape is there";
    }
}

TEST(TextureLibrary, RegisteringANameAgainReplacesItAndChangesItsVersion) {
    qb::TextureLibrary lib;
    EXPECT_EQ(lib.image("nope"), nullptr);
    EXPECT_EQ(lib.entry("nope"), nullptr);
    lib.registerImage("sand", qb::textures::solid(2, {1, 1, 0, 1}), {3.0f});
    // Kept as a number, since the entry itself is about to be replaced.
    const uint64_t first = lib.entry("sand")->version;
    EXPECT_FLOAT_EQ(lib.entry("sand")->options.tileMetres, 3.0f);
    int made = 0;
    lib.registerGenerator("sand", [&] {
        ++made;
        return qb::textures::solid(8, {0, 0, 1, 1});
    });
    // The version changes on registering, before the generator has made anything, so a change can
    // be noticed without building the image.
    EXPECT_NE(lib.entry("sand")->version, first);
    EXPECT_EQ(made, 0);   // made on first use only
    EXPECT_EQ(lib.image("sand")->width, 8);
    // Asking again must not run the generator a second time: the image is kept after its first
    // use.
    lib.image("sand");
    EXPECT_EQ(made, 1);
}

}  // namespace
