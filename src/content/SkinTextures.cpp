/*
 * Gives the texture library a generator for each skin texture name it lacks, which paints the
 * pattern and repacks it as a qb::Image.
 */
#include "content/SkinTextures.h"

#include "platform/render/TextureLibrary.h"

void registerSkinTextures(qb::Engine& e, const SkinTable& skins) {
    auto& library = e.installServiceOnce<qb::TextureLibrary>();
    for (const SkinEntry& skin : skins) {
        if (library.has(skin.texture)) continue;
        // Copied so that the generator, which runs later, holds no reference into skins.
        const SkinPattern pattern = skin.pattern;
        library.registerGenerator(
            skin.texture,
            [pattern] {
                const SkinImage painted = SkinPixels(pattern, kSkinTextureSize);
                qb::Image image;
                image.width = painted.width;
                image.height = painted.height;
                image.rgba = painted.rgba;
                return image;
            });
    }
}
