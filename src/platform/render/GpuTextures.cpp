/*
 * Caches textures by name, separately for surfaces and sprites because their wrapping and mipmaps
 * differ, and compares versions with the library to notice a new registration.
 */
#include "platform/render/GpuTextures.h"

namespace qb {

GpuTextures::~GpuTextures() {
    for (auto* m : {&surfaces_, &sprites_})
        for (auto& [n, s] : *m) glDeleteTextures(1, &s.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextures::white() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = gl::uploadTexture(px, 1, 1, true, false);
    }
    return white_;
}

GLuint GpuTextures::get(const std::string& name, bool surface) {
    const TextureLibrary::Entry* e = library_.entry(name);
    if (!e) return white();
    auto& slots = surface ? surfaces_ : sprites_;
    Slot& s = slots[name];
    if (s.id && s.version == e->version) return s.id;
    // The version has changed, so ids returned earlier for this name die here; callers should ask
    // again rather than keep them.
    if (s.id) glDeleteTextures(1, &s.id);
    s.id = 0;
    const Image* img = library_.image(name);
    // The slot's id stays 0, so the next call asks the library again.
    if (!img || img->empty()) {
        s.version = e->version;
        s.id = 0;
        return white();
    }
    s.id = gl::uploadTexture(*img, surface, surface);
    s.version = e->version;
    return s.id;
}

float GpuTextures::tileMetres(const std::string& name) const {
    const TextureLibrary::Entry* e = library_.entry(name);
    return e ? e->options.tileMetres : 0.0f;
}

}  // namespace qb
