/*
 * Keeps textures by name, each as a ready image or as a generator that runs when image() first
 * asks for it. The constructor registers the stock set without drawing any of it. Both register
 * calls replace whatever the name held and give it a new version number, by which a holder of an
 * older copy can tell that it is stale.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/render/LookTextures.h"
#include "platform/render/TextureGenerators.h"

namespace qb {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kLight{0.84f, 0.84f, 0.86f, 1.0f};

const char* const kSprites[] = {"circle", "ring",  "star",       "heart",      "check",   "cross", "play",
                                "pause",  "lock",  "gear",       "coin",       "cash",    "arrowLeft",
                                "arrowRight", "speaker", "speakerOff", "vibrate", "hand", "shirt", "glow"};

}  // namespace

TextureLibrary::TextureLibrary() {
    using namespace textures;
    // Surfaces: light grey on white so that a material's colour tints them; sizes in metres
    // chosen for a level measured in metres (a character is about 1 m wide).
    registerGenerator("white", [] { return solid(4, kWhite); });
    registerGenerator("checker", [] { return checker(128, 2, kWhite, kLight); }, {4.0f});
    registerGenerator("stripes", [] { return stripes(128, 2, kWhite, kLight, true); }, {2.0f});
    registerGenerator("grid", [] { return grid(128, 1, 0.06f, kWhite, kLight); }, {2.0f});
    registerGenerator("dots", [] { return dots(128, 2, 0.18f, kWhite, kLight); }, {1.0f});
    registerGenerator("noise", [] { return noise(128, glm::vec4(0.94f, 0.94f, 0.94f, 1), 0.05f, 11); }, {3.0f});
    registerGenerator("bricks", [] { return bricks(128, 4, kWhite, kLight); }, {2.0f});
    registerGenerator("planks", [] { return planks(128, 4, kWhite, kLight); }, {2.0f});
    registerGenerator("gradient", [] { return gradient(64, kWhite, kLight); });
    // The lambda keeps only the pointer, which stays valid because the names are string literals.
    for (const char* name : kSprites)
        registerGenerator(name, [name] { return stockSprite(name, 128); });
    registerLookTextures(*this);
}

void TextureLibrary::registerImage(const std::string& name, Image image, TextureOptions options) {
    Slot& s = entries_[name];
    s.entry = {options, nextVersion_++};
    // With no generator and `made` set, image() hands this picture out as it is.
    s.make = nullptr;
    s.image = std::move(image);
    s.made = true;
}

void TextureLibrary::registerGenerator(const std::string& name, Generator make, TextureOptions options) {
    Slot& s = entries_[name];
    s.entry = {options, nextVersion_++};
    s.make = std::move(make);
    // The old picture is dropped, so the next image() call runs the new generator.
    s.image = Image();
    s.made = false;
}

// Reads options and version without making the image.
const TextureLibrary::Entry* TextureLibrary::entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.entry;
}

const Image* TextureLibrary::image(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Slot& s = it->second;
    if (!s.made) {
        s.image = s.make ? s.make() : Image();
        // Set even when the result is empty, so a generator runs once per registration. The
        // returned pointer leads into the slot, and registering the name again changes what it
        // shows.
        s.made = true;
    }
    return &s.image;
}

std::vector<std::string> TextureLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : entries_) out.push_back(n);
    return out;
}

}  // namespace qb
