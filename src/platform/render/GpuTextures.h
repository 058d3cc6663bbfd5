#pragma once
// The TextureLibrary's images on the GPU: uploaded on first use and again whenever a name is
// registered anew; unknown names give plain white.
//
// Limits: needs a current GL context for every call, including the destructor.
#include <string>
#include <unordered_map>

#include "platform/render/Gl.h"
#include "platform/render/TextureLibrary.h"

namespace qb {

class GpuTextures {
public:
    explicit GpuTextures(TextureLibrary& library) : library_(library) {}
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // `surface`: repeat and mipmap (meshes); otherwise clamp (sprites).
    GLuint get(const std::string& name, bool surface);
    GLuint white();
    // Metres per repeat of the named texture (0 = stretch once).
    float tileMetres(const std::string& name) const;

private:
    struct Slot {
        GLuint id = 0;
        uint64_t version = 0;
    };
    TextureLibrary& library_;
    std::unordered_map<std::string, Slot> surfaces_, sprites_;
    GLuint white_ = 0;
};

}  // namespace qb
