#pragma once
// The sun's shadow map: a depth texture drawn from the light, and the light's view fitted to
// the part of the scene the camera shows (the ground the camera sees up to 40 m away, plus a
// margin, within the scene's bounds), turned so that the view's far side is the map's top, so
// that the map's texels are spent where the player looks.
//
// Recipe (the renderer): glm::mat4 lightVP = ShadowMap::fit(view); map.begin(); ...draw
// casters with lightVP...; map.end(); then sample map.texture() with the same lightVP.
//
// Limits: one cascade; the fit assumes a mostly flat level around y = 0; nothing casts or
// receives a shadow beyond 40 m from the camera.
#include <glm/glm.hpp>

#include "platform/render/Gl.h"
#include "platform/render/SceneView.h"

namespace qb {

class ShadowMap {
public:
    explicit ShadowMap(int size = 1024);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void begin();   // binds the map's framebuffer and clears its depth
    int size() const { return size_; }
    GLuint texture() const { return texture_; }

    // The light's view-projection for this scene view (CPU only). `aspect` is the screen's.
    static glm::mat4 fit(const SceneView& view, int mapSize);

private:
    int size_;
    GLuint framebuffer_ = 0, texture_ = 0;
};

}  // namespace qb
