#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace qb {
namespace {

constexpr float kMaxShadowDistance = 40.0f;   // metres from the camera; farther, no shadows
constexpr float kMargin = 2.0f;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of compared depths gives a 2 x 2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::fit(const SceneView& view, int mapSize) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const DrawItem& d : view.items) {
        if (d.transparent) continue;
        lo = glm::min(lo, d.centre - d.halfExtent);
        hi = glm::max(hi, d.centre + d.halfExtent);
    }
    if (lo.x > hi.x) {
        lo = glm::vec3(-1.0f);
        hi = glm::vec3(1.0f);
    }

    // The ground the camera sees: its view's corner rays down to the floor.
    const float floorY = (lo.y <= 0.0f && hi.y >= 0.0f) ? 0.0f : lo.y;
    const glm::mat4 inv = glm::inverse(view.projection * view.view);
    glm::vec3 flo(1e30f), fhi(-1e30f);
    auto include = [&](glm::vec3 p) {
        flo = glm::min(flo, p);
        fhi = glm::max(fhi, p);
    };
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 n = inv * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 f = inv * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(n) / n.w, b = glm::vec3(f) / f.w;
            include(a);
            glm::vec3 dir = b - a;
            const float len = glm::length(dir);
            dir /= std::max(len, 1e-6f);
            const float reach = std::min(len, kMaxShadowDistance);
            float t = reach;
            if (dir.y < -1e-4f) t = std::min(reach, (floorY - a.y) / dir.y);
            include(a + dir * std::max(t, 0.0f));
        }
    flo -= kMargin;
    fhi += kMargin;
    // Only where there is something.
    glm::vec3 blo = glm::max(flo, lo), bhi = glm::min(fhi, hi);
    if (blo.x > bhi.x || blo.z > bhi.z) {
        blo = lo;
        bhi = hi;
    }
    blo.y = lo.y;
    bhi.y = hi.y;

    const glm::vec3 dir = view.lightDirection;
    // The map's "up" is the camera's forward as the sun sees it: the ground in view, a
    // trapezoid running away from the camera, then fills the map's square with the least waste.
    const glm::vec3 camForward = glm::vec3(glm::inverse(view.view)[2]);
    glm::vec3 up = camForward - dir * glm::dot(camForward, dir);
    if (glm::length(up) < 1e-3f) up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    up = glm::normalize(up);
    const glm::vec3 centre = (blo + bhi) * 0.5f;
    const float reach = glm::length(hi - lo) + 10.0f;
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * reach, centre, up);

    glm::vec3 llo(1e30f), lhi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c(i & 1 ? bhi.x : blo.x, i & 2 ? bhi.y : blo.y, i & 4 ? bhi.z : blo.z);
        const glm::vec3 p = glm::vec3(lightView * glm::vec4(c, 1.0f));
        llo = glm::min(llo, p);
        lhi = glm::max(lhi, p);
    }
    // Depth must reach every caster between the sun and the focus, anywhere in the scene.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const float z = (lightView * glm::vec4(c, 1.0f)).z;
        llo.z = std::min(llo.z, z);
        lhi.z = std::max(lhi.z, z);
    }
    // Whole texels, so the shadows' edges do not crawl as the camera glides.
    const float texel = std::max(lhi.x - llo.x, lhi.y - llo.y) / static_cast<float>(std::max(1, mapSize));
    if (texel > 0.0f) {
        llo.x = std::floor(llo.x / texel) * texel;
        llo.y = std::floor(llo.y / texel) * texel;
        lhi.x = std::ceil(lhi.x / texel) * texel;
        lhi.y = std::ceil(lhi.y / texel) * texel;
    }
    const glm::mat4 proj = glm::orthoLH_NO(llo.x, lhi.x, llo.y, lhi.y, llo.z - 1.0f, lhi.z + 1.0f);
    return proj * lightView;
}

}  // namespace qb
