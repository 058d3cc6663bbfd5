#pragma once
// Named textures made by our own code, for materials ("_MainTex") and UI sprites.
//
// Recipe:
//   auto& textures = engine.installServiceOnce<qb::TextureLibrary>();   // at set-up (the renderer does too)
//   textures.registerImage("sand", qb::textures::noise(128, {0.95f, 0.9f, 0.75f, 1}, 0.08f, 7));
//   textures.registerGenerator("tiles", [] { return qb::textures::checker(256, 8, ...); }, {2.0f});
//   renderer.material().setTexture("_MainTex", "tiles");
//
// The stock names are registered from the start (made on first use): see TextureLibrary.cpp's
// list, e.g. "checker", "stripes", "grid", "dots", "noise", "bricks", "planks", "gradient" for
// surfaces (light grey on white, so that "_Color" tints them) and "circle", "ring",
// "star", "heart", "check", "cross", "play", "pause", "lock", "gear", "coin", "cash",
// "arrowLeft", "arrowRight", "speaker", "speakerOff", "vibrate", "hand", "shirt", "glow" for
// UI sprites (white on clear, tinted by the image's colour).
//
// `tileMetres` > 0 repeats the texture every that many metres over boxes, planes and quads
// (so a 40 m ground and a 1 m crate show the same pattern size); 0 stretches it once over the
// shape. Sprites always stretch over their rectangle.
//
// Limits: images are kept in memory once made; re-registering a name replaces it (the renderer
// uploads the new one before its next frame). Unknown names draw as plain white.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace qb {

struct TextureOptions {
    float tileMetres = 0.0f;   // metres per repeat on boxes, planes and quads; 0 = stretch once
};

class TextureLibrary {
public:
    using Generator = std::function<Image()>;
    struct Entry {
        TextureOptions options;
        uint64_t version = 0;   // changes whenever the name is registered again
    };

    TextureLibrary();

    void registerImage(const std::string& name, Image image, TextureOptions options = {});
    void registerGenerator(const std::string& name, Generator make, TextureOptions options = {});
    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    // The entry, or nullptr for an unknown name.
    const Entry* entry(const std::string& name) const;
    // The image (made now when it was registered as a generator); nullptr for an unknown name.
    const Image* image(const std::string& name);
    std::vector<std::string> names() const;

private:
    struct Slot {
        Entry entry;
        Generator make;
        Image image;
        bool made = false;
    };
    std::map<std::string, Slot> entries_;
    uint64_t nextVersion_ = 1;
};

}  // namespace qb
