#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/LibraryAllocations.h"
#include "platform/input/Screen.h"
#include "platform/render/DrawLists.h"
#include "platform/render/FloatingTexts.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Particles.h"
#include "platform/render/PassState.h"
#include "platform/render/SceneView.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SightCircles.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UIDraw.h"
#include "platform/render/VisualClock.h"
#include "platform/ui/UILayout.h"

namespace qb {

// What every scene program of this frame is given.
struct Renderer::FrameLight {
    glm::mat4 viewProj, lightViewProj;
    glm::vec3 toLight, lightColor, sky, ground, camera, fogColor;
    glm::vec2 fog;
    float shadowOffset = 0.0f, time = 0.0f;
    GLuint shadowMap = 0;
    SightCircles sight;   // where see-through meshes open
};

// What the frame's passes draw, worked out before the first of them.
struct Renderer::ScenePlan {
    bool shadows = false;         // the meshes read the shadow map
    bool redrawShadows = false;   // the map is drawn anew this frame
    glm::mat4 lightViewProj{1.0f};
    DrawLists lists;
};

// The frame's particles by how they are drawn.
struct Renderer::EffectParticles {
    std::vector<ParticleInstance> solid, glow, puffs, stars;
};

namespace {

// Sky and ground light, the look's base: bright, slightly cool from above.
const glm::vec3 kSkyLight{0.56f, 0.6f, 0.68f};
const glm::vec3 kGroundLight{0.4f, 0.37f, 0.34f};
const glm::vec4 kNoCamera{0.1f, 0.12f, 0.16f, 1.0f};

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    // The look's clock and textures are the renderer's own: it installs them with itself.
    engine_.installServiceOnce<VisualClock>();
    engine_.installServiceOnce<TextureLibrary>();
    if (!gl::hasCurrentContext()) {
        problem_ = "no GL context is current";
        return;
    }
    std::string error;
    if (sceneProgram(kShadows | kTextured | kGlint | kFog) == 0) {
        problem_ = "the renderer's shaders did not build";
        return;
    }
    const shaders::ProgramText shadowText = shaders::shadow(), particleText = shaders::particle();
    shadowProgram_ = gl::buildProgram(shadowText.vertex.c_str(), shadowText.fragment.c_str(), error);
    if (shadowProgram_) particleProgram_ = gl::buildProgram(particleText.vertex.c_str(), particleText.fragment.c_str(), error);
    if (!particleProgram_) {
        problem_ = "the renderer's shaders did not build: " + error;
        return;
    }
    meshes_ = std::make_unique<GpuMeshes>();
    textures_ = std::make_unique<GpuTextures>(engine_.service<TextureLibrary>());
    ui_ = std::make_unique<UIDraw>(*textures_);
    if (!ui_->ready()) {
        problem_ = "the UI shaders did not build: " + ui_->problem();
        return;
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &particleBuffer_);
    glGenBuffers(1, &glowBuffer_);
    glGenBuffers(1, &puffBuffer_);
    glGenBuffers(1, &starBuffer_);
    glGenBuffers(1, &cornerBuffer_);
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = sizeof(ParticleInstance);
    const size_t offsets[] = {offsetof(ParticleInstance, centre), offsetof(ParticleInstance, u),
                              offsetof(ParticleInstance, v), offsetof(ParticleInstance, color)};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, i == 3 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
        glVertexAttribDivisor(3 + i, 1);
    }
    // The screen-filling quad of the sky and the flash: the corners alone.
    glGenVertexArrays(1, &screenVao_);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glUseProgram(particleProgram_);
    glUniform1i(glGetUniformLocation(particleProgram_, "uTex"), 0);
}

Renderer::~Renderer() {
    // Without a current context GL calls do nothing, so this is safe after the context went.
    ui_.reset();
    floatCache_.reset();
    shadow_.reset();
    textures_.reset();
    meshes_.reset();
    for (auto& [v, p] : scenePrograms_)
        if (p) glDeleteProgram(p);
    for (GLuint p : {shadowProgram_, particleProgram_, skyProgram_, flashProgram_, floorShadowProgram_})
        if (p) glDeleteProgram(p);
    for (GLuint b : {instanceBuffer_, particleBuffer_, glowBuffer_, puffBuffer_, starBuffer_, cornerBuffer_})
        if (b) glDeleteBuffers(1, &b);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (screenVao_) glDeleteVertexArrays(1, &screenVao_);
    capture_.reset();
}

void Renderer::setShadowMapSize(int texels) {
    if (texels == shadowSize_) return;
    shadowSize_ = std::max(0, texels);
    if (ready()) shadow_.reset();
}

void Renderer::render() {
    if (!presenting_ || !ready()) return;
    const Screen& screen = engine_.service<Screen>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawFrame(screen.width(), screen.height(), true);
}

void Renderer::lap(double& into) {
    if (!profiling_) return;
    glFinish();
    const double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    into += now - lapStart_;
    lapStart_ = now;
}

void Renderer::drawFrame(int width, int height, bool asPresented) {
    if (!ready() || width <= 0 || height <= 0) return;
    presentingFrame_ = presentingFrame_ || asPresented;
    stats_ = {};
    double ignored = 0;
    lap(ignored);
    const SceneView view = collectScene(engine_, static_cast<float>(width) / static_cast<float>(height));
    glViewport(0, 0, width, height);
    clearPass(view);
    if (view.hasCamera) drawScene(view, width, height);
    uiPass(width, height, asPresented);
    lap(stats_.uiMs);
    presentingFrame_ = false;
}

GLuint Renderer::sceneProgram(int features) {
    auto it = scenePrograms_.find(features);
    if (it != scenePrograms_.end()) return it->second;
    std::string error;
    const shaders::ProgramText text = shaders::scene(features);
    const GLuint p = gl::buildProgram(text.vertex.c_str(), text.fragment.c_str(), error);
    if (p) {
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uTex"), 0);
        glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);
    } else if (problem_.empty()) {
        problem_ = "the renderer's shaders did not build: " + error;
    }
    scenePrograms_[features] = p;
    return p;
}

int Renderer::programFeatures(const Batch& b, float fogStart) {
    int f = b.features;
    const MeshShape s = b.mesh.shape;
    const bool flatFaces = s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Quad;
    if (flatFaces && !(f & (kGlint | kUnlit))) f |= kFlat;
    // Wholly nearer than the haze begins: the haze would add nothing. Wholly outside the
    // shadow map: in the sun all over.
    if (b.reach <= fogStart) f &= ~kFog;
    if (!b.inShadowBox) f &= ~kShadows;
    return f;
}

GLuint Renderer::lazyProgram(GLuint& program, shaders::ProgramText (*text)()) {
    // Built when first needed: a software rasteriser keeps every program it ever built.
    if (!program) {
        LibraryAllocations quiet;
        const shaders::ProgramText t = text();
        program = gl::buildProgram(t.vertex.c_str(), t.fragment.c_str(), lazyError_);
    }
    return program;
}

// The scene, pass by pass; each pass sets the GL state it needs and puts it back.
void Renderer::drawScene(const SceneView& view, int width, int height) {
    const ScenePlan plan = planScene(view, height);
    if (plan.redrawShadows) shadowPass(plan);
    FrameLight light = frameLight(view, plan);
    light.sight = sightCircles(view, width, height);
    skyPass(view, light);
    opaquePass(plan.lists, light);
    lap(stats_.opaqueMs);

    EffectParticles parts = gatherParticles(view);
    confettiPass(parts.solid, light.viewProj);
    transparentPass(plan.lists, light);
    spritePass(parts, light.viewProj);
    glowPass(parts.glow, light.viewProj);
    overlayPass(plan.lists, light);
    floatingPass(view, light.viewProj, height);
    flashPass(view, light.viewProj, width, height);
    glBindVertexArray(0);
    lap(stats_.effectsMs);
}

void Renderer::clearPass(const SceneView& view) {
    PassState::Want want;   // depth writes on, or the depth buffer keeps last frame's
    const PassState state(want);
    const glm::vec4 bg = !view.hasCamera ? kNoCamera : view.hasSky ? view.skyHorizon : view.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearStencil(0);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Renderer::ScenePlan Renderer::planScene(const SceneView& view, int height) {
    ScenePlan plan;
    plan.shadows = view.hasLight && view.shadows && shadowSize_ > 0;
    // The map is redrawn every other presented frame (a moving shadow lags by one frame at
    // most, unseen at 60 per second); captures always redraw it.
    plan.redrawShadows = plan.shadows && (!shadow_ || !presentingFrame_ || !shadowFresh_);
    if (plan.redrawShadows) shadowViewProj_ = ShadowMap::fit(view, shadowSize_);
    shadowFresh_ = plan.redrawShadows && presentingFrame_;
    plan.lightViewProj = plan.shadows ? shadowViewProj_ : glm::mat4(1.0f);

    DrawListInput in;
    in.screenHeight = height;
    in.shadows = plan.shadows;
    // Floors are shaded without the map where the framebuffer can mark them and the casters
    // are few: the casters are laid on them instead, which costs a software rasteriser less
    // than reading the map under every pixel of the ground.
    GLint stencilBits = 0;   // of the framebuffer the frame draws into
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    in.floorShadows = plan.shadows && stencilBits > 0;
    in.castShadows = plan.redrawShadows;
    in.lightViewProj = plan.lightViewProj;
    textureIds_.assign(view.textures.size(), 0);
    {
        LibraryAllocations quiet;   // Mesa keeps what its first uploads and mipmaps allocate
        for (size_t i = 0; i < view.textures.size(); ++i) {
            textureIds_[i] = textures_->get(view.textures[i], true);
            in.tileMetres.push_back(textures_->tileMetres(view.textures[i]));
        }
    }
    plan.lists = buildDrawLists(view, in);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.lists.instances.size() * sizeof(InstanceData)),
                 plan.lists.instances.data(), GL_STREAM_DRAW);
    stats_.drawn = plan.lists.seen;
    stats_.shadowCasters = plan.lists.castersCount;
    return plan;
}

void Renderer::shadowPass(const ScenePlan& plan) {
    PassState::Want want;
    want.cull = GL_BACK;   // only faces towards the sun: closed shapes cast the same shadow for half the work
    want.offsetFactor = 2.0f;
    want.offsetUnits = 4.0f;
    const PassState state(want);   // and the framebuffer the scene draws into, for after
    if (!shadow_) shadow_ = std::make_unique<ShadowMap>(shadowSize_);   // it binds framebuffers of its own
    shadow_->begin();
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(plan.lightViewProj));
    drawMeshes(plan.lists.casters, nullptr);
    lap(stats_.shadowMs);
}

Renderer::FrameLight Renderer::frameLight(const SceneView& view, const ScenePlan& plan) const {
    FrameLight light;
    light.viewProj = view.projection * view.view;
    light.lightViewProj = plan.lightViewProj;
    light.toLight = -view.lightDirection;
    light.lightColor = view.hasLight ? view.lightColor * 0.55f : glm::vec3(0.0f);
    light.sky = view.hasLight ? kSkyLight : kSkyLight + 0.3f;
    light.ground = kGroundLight;
    light.camera = view.cameraPosition;
    light.fogColor = glm::vec3(view.hasSky ? view.skyHorizon : view.background);
    light.fog = {std::min(kFogStart, view.farClip * 0.5f), std::min(kFogEnd, view.farClip)};
    // Two texels of the map, in metres: the ortho projection's x scale is 2 / width.
    const glm::mat4& lvp = plan.lightViewProj;
    const float mapWidth = 2.0f / std::max(1e-6f, glm::length(glm::vec3(lvp[0][0], lvp[1][0], lvp[2][0])));
    light.shadowOffset = plan.shadows ? 2.0f * mapWidth / static_cast<float>(shadowSize_) : 0.0f;
    light.time = static_cast<float>(std::fmod(engine_.time(), 1000.0));
    light.shadowMap = plan.shadows ? shadow_->texture() : 0;
    return light;
}

void Renderer::skyPass(const SceneView& view, const FrameLight& light) {
    if (!view.hasSky) return;
    // Only when the view reaches above the land: a top corner looking up.
    const glm::mat4 inv = glm::inverse(light.viewProj);
    bool above = false;
    for (float x : {-1.0f, 1.0f}) {
        const glm::vec4 a = inv * glm::vec4(x, 1.0f, -1.0f, 1.0f), b = inv * glm::vec4(x, 1.0f, 1.0f, 1.0f);
        above = above || (glm::vec3(b) / b.w - glm::vec3(a) / a.w).y > -0.05f * glm::length(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
    }
    if (!above) return;
    const GLuint program = lazyProgram(skyProgram_, shaders::sky);
    if (!program) return;
    PassState::Want want;   // behind everything: drawn first, on the far plane, leaving the depth clear
    want.depthTest = false;
    want.depthWrite = false;
    const PassState state(want);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(glGetUniformLocation(program, "uTop"), 1, glm::value_ptr(glm::vec3(view.skyTop)));
    glUniform3fv(glGetUniformLocation(program, "uHorizon"), 1, glm::value_ptr(glm::vec3(view.skyHorizon)));
    glUniform1f(glGetUniformLocation(program, "uClouds"), view.skyClouds);
    glUniform1f(glGetUniformLocation(program, "uTime"), light.time);
    glBindVertexArray(screenVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
}

void Renderer::opaquePass(const DrawLists& lists, const FrameLight& light) {
    {
        PassState::Want want;
        want.cull = GL_BACK;
        const PassState state(want);
        drawMeshes(lists.opaque, &light);
    }
    if (!lists.floors.empty()) {
        PassState::Want want;   // last, mostly hidden; what shows of them is marked for their shadows
        want.cull = GL_BACK;
        want.stencil = PassState::Stencil::Mark;
        const PassState state(want);
        drawMeshes(lists.floors, &light);
    }
    floorShadowPass(lists, light);
    if (!lists.outlines.empty()) {
        // Inverted hulls: only their inside shows, as a rim round what they wrap.
        PassState::Want want;
        want.cull = GL_FRONT;
        const PassState state(want);
        drawMeshes(lists.outlines, &light);
    }
}

void Renderer::floorShadowPass(const DrawLists& lists, const FrameLight& light) {
    if (lists.floors.empty() || lists.casters.empty()) return;
    const GLuint program = lazyProgram(floorShadowProgram_, shaders::floorShadow);
    if (!program) return;
    // The casters laid flat on the floor along the light, over the floor's own pixels only and
    // once each: what shows of the floor there is darkened to its colour in shade. Faces
    // turned to the sun cover a closed shape's whole shadow, as in the map.
    PassState::Want want;
    want.depthTest = false;
    want.depthWrite = false;
    want.cull = GL_BACK;
    want.blend = PassState::Blend::Multiply;
    want.stencil = PassState::Stencil::OnceWhereMarked;
    const PassState state(want);
    // A level floor in the sun is lit by the sky and the sun; in shade the sun's part goes,
    // all but what the scene's shader keeps on faces the sun grazes.
    const float sun = std::max(light.toLight.y, 0.0f);
    const float shaded = 1.0f - std::clamp(sun * 6.0f, 0.0f, 1.0f);
    const glm::vec3 lit = light.sky + light.lightColor * sun;
    const glm::vec3 shade = (light.sky + light.lightColor * (sun * shaded)) / glm::max(lit, glm::vec3(1e-4f));
    glUseProgram(program);
    auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
    glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(light.viewProj));
    glUniform3fv(loc("uToLight"), 1, glm::value_ptr(light.toLight));
    glUniform1f(loc("uFloorY"), lists.floorHeight);
    glUniform3fv(loc("uShade"), 1, glm::value_ptr(shade));
    drawMeshes(lists.casters, nullptr);
}

Renderer::EffectParticles Renderer::gatherParticles(const SceneView& view) {
    EffectParticles parts;
    const glm::mat4 camWorld = glm::inverse(view.view);
    const glm::vec3 right(camWorld[0]), up(camWorld[1]);
    for (size_t i = 0; i < view.effects.size(); ++i)
        buildParticles(*view.effects[i], view.effectMatrices[i], right, up, parts.solid, parts.glow);
    for (const LookEffect& fx : view.lookEffects) buildLookEffect(fx, right, up, parts.puffs, parts.stars, parts.glow);
    stats_.particles = static_cast<int>(parts.solid.size() + parts.glow.size() + parts.puffs.size() + parts.stars.size());
    return parts;
}

void Renderer::confettiPass(const std::vector<ParticleInstance>& solid, const glm::mat4& viewProj) {
    if (solid.empty()) return;
    PassState::Want want;   // paper seen from both sides, its see-through texels discarded
    const PassState state(want);
    drawParticles(solid, false, viewProj);
}

void Renderer::transparentPass(const DrawLists& lists, const FrameLight& light) {
    if (lists.transparent.empty()) return;
    // Over everything opaque, far to near, not writing depth.
    PassState::Want want;
    want.depthWrite = false;
    want.blend = PassState::Blend::Over;
    want.offsetFactor = -1.0f;   // marks lying on the floor stay on top of it
    want.offsetUnits = -2.0f;
    const PassState state(want);
    drawMeshes(lists.transparent, &light);
}

void Renderer::spritePass(const EffectParticles& parts, const glm::mat4& viewProj) {
    if (parts.puffs.empty() && parts.stars.empty()) return;
    PassState::Want want;
    want.depthWrite = false;
    want.blend = PassState::Blend::Over;
    const PassState state(want);
    if (!parts.puffs.empty()) drawParticles(parts.puffs, true, viewProj, "circle", puffBuffer_);
    if (!parts.stars.empty()) drawParticles(parts.stars, true, viewProj, "star", starBuffer_);
}

void Renderer::glowPass(const std::vector<ParticleInstance>& glow, const glm::mat4& viewProj) {
    if (glow.empty()) return;
    PassState::Want want;
    want.depthWrite = false;
    want.blend = PassState::Blend::Add;
    const PassState state(want);
    drawParticles(glow, true, viewProj);
}

void Renderer::overlayPass(const DrawLists& lists, const FrameLight& light) {
    if (lists.overlay.empty()) return;
    // The player's badge over everything, only it hiding itself: its depths nearer than all
    // the scene's (clearing the depth buffer instead costs a software rasteriser a pass over
    // every pixel).
    PassState::Want want;
    want.cull = GL_BACK;
    want.nearest = true;
    const PassState state(want);
    drawMeshes(lists.overlay, &light);
}

void Renderer::floatingPass(const SceneView& view, const glm::mat4& viewProj, int height) {
    if (view.floating.empty()) return;
    LibraryAllocations quiet;
    if (!floatCache_) floatCache_ = std::make_unique<TextCache>();
    const glm::mat4 camWorld = glm::inverse(view.view);
    const glm::vec3 right(camWorld[0]), up(camWorld[1]);
    PassState::Want want;   // the floating texts ("+50") over the player's own character, facing the camera
    want.depthTest = false;
    want.blend = PassState::Blend::OverKeepAlpha;
    const PassState state(want);
    const int px = std::max(16, height / 18);
    // Metres per pixel where a text floats: it keeps its size on screen at any distance.
    auto metresPerPixel = [&](const SceneView::Floating& f) {
        return 2.0f * glm::distance(f.at, view.cameraPosition) / (view.projection[1][1] * static_cast<float>(height));
    };
    // Stacked in pixels, youngest (the last shown, lowest) first, a line apart at least.
    std::vector<float> risen;
    for (auto f = view.floating.rbegin(); f != view.floating.rend(); ++f) risen.push_back(f->rise / metresPerPixel(*f));
    const std::vector<float> stacked = FloatingTexts::stacked(risen, 1.05f * static_cast<float>(px));
    for (size_t i = 0; i < view.floating.size(); ++i) {
        const SceneView::Floating& f = view.floating[i];
        const TextCache::Texture* t = floatCache_->get(f.text, px, true, 0, TextCache::Align::Center);
        if (!t || !t->id) continue;
        const float mpp = metresPerPixel(f);
        const size_t k = view.floating.size() - 1 - i;
        const glm::vec3 at = f.at + up * ((stacked[k] - risen[k]) * mpp);
        const glm::vec3 u = right * (0.5f * static_cast<float>(t->width) * mpp);
        const glm::vec3 v = -up * (0.5f * static_cast<float>(t->height) * mpp);   // rows run from the top
        const glm::vec3 drop = (right - up) * (0.06f * static_cast<float>(px) * mpp);
        std::vector<ParticleInstance> two{{at + drop, u, v, {0.05f, 0.1f, 0.05f, 0.7f * f.alpha}},
                                          {at, u, v, {0.55f, 1.0f, 0.4f, f.alpha}}};
        drawParticles(two, true, viewProj, nullptr, starBuffer_, t->id);
    }
    floatCache_->endFrame();
}

void Renderer::flashPass(const SceneView& view, const glm::mat4& viewProj, int width, int height) {
    if (view.flash <= 0.0f) return;
    const GLuint program = lazyProgram(flashProgram_, shaders::flash);
    if (!program) return;
    LibraryAllocations quiet;
    PassState::Want want;   // the red flash at the edges when the steered figure slumps
    want.depthTest = false;
    want.blend = PassState::Blend::OverKeepAlpha;
    const PassState state(want);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1f(glGetUniformLocation(program, "uFlash"), view.flash);
    glBindVertexArray(screenVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
}

void Renderer::uiPass(int width, int height, bool asPresented) {
    const std::vector<UIElement> ui = layoutUI(engine_, width, height);
    stats_.uiElements = static_cast<int>(ui.size());
    stats_.drawCalls += drawUIWithInsets(ui, width, height);
    if (extras_) stats_.drawCalls += ui_->draw(extras_(width, height), width, height);
    if (overlay_ && asPresented) stats_.drawCalls += ui_->draw(overlay_(width, height), width, height);
}

void Renderer::drawMeshes(const std::vector<Batch>& batches, const FrameLight* light) {
    LibraryAllocations quiet;   // Mesa keeps what its first draws of a kind allocate
    GLuint boundTexture = 0;
    GLuint program = 0;
    for (const Batch& b : batches) {
        if (light) {
            const GLuint p = sceneProgram(programFeatures(b, light->fog.x));
            if (!p) continue;
            if (p != program) {
                program = p;
                glUseProgram(p);
                auto loc = [&](const char* n) { return glGetUniformLocation(p, n); };
                glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(light->viewProj));
                glUniformMatrix4fv(loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(light->lightViewProj));
                glUniform3fv(loc("uToLight"), 1, glm::value_ptr(light->toLight));
                glUniform3fv(loc("uLightColor"), 1, glm::value_ptr(light->lightColor));
                glUniform3fv(loc("uSky"), 1, glm::value_ptr(light->sky));
                glUniform3fv(loc("uGround"), 1, glm::value_ptr(light->ground));
                glUniform3fv(loc("uCamPos"), 1, glm::value_ptr(light->camera));
                glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(light->fogColor));
                glUniform2fv(loc("uFog"), 1, glm::value_ptr(light->fog));
                glUniform1f(loc("uShadowOffset"), light->shadowOffset);
                glUniform1f(loc("uTime"), light->time);
                if (b.features & kSeeThrough) light->sight.apply(p);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, light->shadowMap);
                glActiveTexture(GL_TEXTURE0);
            }
        }
        const GpuMesh& m = meshes_->get(b.mesh);
        glBindVertexArray(m.vao);
        GpuMeshes::bindInstances(instanceBuffer_, b.first);
        if (light && (b.features & kTextured)) {
            const GLuint t = b.texture >= 0 ? textureIds_[b.texture] : textures_->white();
            if (t != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, t);
                boundTexture = t;
            }
        }
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(m.indexCount / 3) * static_cast<long long>(b.count);
    }
}

void Renderer::drawParticles(const std::vector<ParticleInstance>& parts, bool glow, const glm::mat4& viewProj,
                             const char* sprite, GLuint buffer, GLuint texture) {
    LibraryAllocations quiet;
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(glGetUniformLocation(particleProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(glGetUniformLocation(particleProgram_, "uGlow"), glow ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture ? texture
                                 : sprite ? textures_->get(sprite, false)
                                 : glow   ? textures_->get("glow", false)
                                          : textures_->white());
    glBindVertexArray(particleVao_);
    // Paper and sparks each have their own buffer: refilling one still being drawn from would
    // make the software rasteriser wait.
    glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : glow ? glowBuffer_ : particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.size() * sizeof(ParticleInstance)), parts.data(),
                 GL_STREAM_DRAW);
    for (GLuint i = 0; i < 4; ++i) {
        static const size_t offsets[] = {offsetof(ParticleInstance, centre), offsetof(ParticleInstance, u),
                                         offsetof(ParticleInstance, v), offsetof(ParticleInstance, color)};
        glVertexAttribPointer(3 + i, i == 3 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(offsets[i]));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(parts.size()));
    ++stats_.drawCalls;
}

Image Renderer::capture(int width, int height, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return Image();
    };
    if (!ready()) return fail("the renderer cannot draw: " + problem_);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        return fail("a screenshot of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be drawn (1 to " + std::to_string(maxSize) + " per side)");
    if (!capture_) capture_ = std::make_unique<OffscreenTarget>();
    if (!capture_->resize(width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return fail("the offscreen target is not usable on this GL");
    }
    drawFrame(width, height);
    Image out = capture_->read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;   // a screenshot is opaque
    return out;
}

}  // namespace qb
