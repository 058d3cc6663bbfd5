#pragma once
// The renderer: draws the scene through the first active camera, lit by the first active
// light with its shadow map, with particles, then the UI on top. An engine system: while
// presenting, its render hook draws every frame into the default framebuffer at the screen's
// size; drawFrame() draws into whatever framebuffer is bound; capture() draws the current
// state into an offscreen image at any size (screenshots, tests).
//
// Recipe (with a GL ES 3 context current: the window's, or platform/window/GlContext.h's):
//   auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
//   if (!renderer.ready()) ... renderer.problem() says why it cannot draw
//   renderer.setPresenting(true);                 // the window (GameWindow::attach does this)
//   engine.frame(dt);                             // draws in the frame's render phase
//   qb::Image shot = renderer.capture(540, 960);  // the frame as it stands, rows from the top
//
// A frame, pass by pass (SceneView.h says which objects draw, DrawLists.h how meshes are
// culled, detailed, batched and ordered); each pass sets the GL state it needs and puts it
// back (PassState.h):
//   clear        the sky's horizon colour (the background without a sky)
//   shadows      the casters' depth into the sun's map, fitted to the view (ShadowMap.h);
//                while presenting only every other frame (a moving shadow trails by a
//                sixtieth of a second), always in captures
//   sky          the gradient and clouds, only when the view reaches above the land
//   opaque       instanced meshes of the shared shapes (one draw per shape, detail, texture
//                and shader features), then the player's outline as an inverted hull
//   confetti     paper particles, solid
//   transparent  blended meshes far to near, not writing depth (marks on the floor, fades)
//   sprites      the catches' puffs and stars
//   glow         bursts, sparks and sparkles, added light
//   overlay      the player's badge, over everything (through walls and bodies)
//   floating     the floating texts ("+50") over the player's own character
//   flash        the red flash at the edges when the steered figure slumps
//   UI           the UI canvas (UILayout.h, UIDraw.h) with its inset views (InsetView.h), each
//                a small scene drawn among the UI's elements; then the window's overlay
//                (setOverlay) on presented frames only
// Shadows are read with one filtered tap (a 2 x 2 blend) for soft edges; faces turned from the
// sun skip it. Textures come from the engine's TextureLibrary. It installs the VisualClock that
// ages particles and animations.
//
// Limits: without a current context it draws nothing and says why (problem()); one light,
// one shadow cascade; no post effects; display-space colours (no gamma handling).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/render/Image.h"
#include "platform/ui/UILayout.h"

namespace qb {

class GpuMeshes;
class GpuTextures;
class OffscreenTarget;
class ShadowMap;
class TextCache;
class TextureLibrary;
class UIDraw;
struct SceneView;
struct Batch;
struct DrawLists;
struct ParticleInstance;
namespace shaders {
struct ProgramText;
}

class Renderer : public EngineSystem {
public:
    struct Stats {
        int drawn = 0;        // meshes drawn (after culling)
        int shadowCasters = 0;
        int drawCalls = 0;
        long long triangles = 0;   // of every pass
        int particles = 0;
        int uiElements = 0;
        // With profiling on: milliseconds of each pass, each finished before the next starts.
        double shadowMs = 0, opaqueMs = 0, effectsMs = 0, uiMs = 0;
    };

    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SystemOrder systemOrder() const override { return SystemOrder::Renderer; }
    void render() override;

    // Presenting: the render hook draws each frame into the default framebuffer at the
    // screen's size (qb::Screen). Off (the default), only capture() draws.
    void setPresenting(bool on) { presenting_ = on; }
    bool isPresenting() const { return presenting_; }
    // Shadow map texels per side (default 1024); 0 turns shadows off.
    void setShadowMapSize(int texels);
    // Extra UI drawn over presented frames only, never in captures: the window's own signs
    // (the "Paused" sheet, the keyboard focus). Elements in pixels, as layoutUI gives them.
    using Overlay = std::function<std::vector<UIElement>(int width, int height)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // Extra UI drawn in every frame, captures included, over the UI canvas and under the
    // overlay: what the player sees of the game that is not the game's own UI (the focus frame).
    void setExtras(Overlay extras) { extras_ = std::move(extras); }
    // Times each pass (waiting for the GPU after each: slower, for benchmarks only).
    void setProfiling(bool on) { profiling_ = on; }

    // Draws the current frame into the bound framebuffer, `width` x `height` pixels.
    // `asPresented`: as the render hook does (the shadow map is then redrawn every other frame).
    void drawFrame(int width, int height, bool asPresented = false);
    // Draws the current frame offscreen and reads it back; an empty image with `error` set
    // when that cannot be done.
    Image capture(int width, int height, std::string* error = nullptr);

    bool ready() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    const Stats& lastStats() const { return stats_; }

private:
    struct FrameLight;
    struct ScenePlan;
    struct EffectParticles;
    // The scene program for a set of features (DrawLists.h), built on first use.
    GLuint sceneProgram(int features);
    // The features of the program that draws `b`: its own, kFlat for flat-faced shapes, no
    // kFog when all of it is nearer than `fogStart` metres, no kShadows when all of it is
    // outside the shadow map (the same picture, for less work).
    static int programFeatures(const Batch& b, float fogStart);
    // `program`, built from `text` the first time it is needed; 0 when it does not build.
    GLuint lazyProgram(GLuint& program, shaders::ProgramText (*text)());
    void drawScene(const SceneView& view, int width, int height);
    ScenePlan planScene(const SceneView& view, int height);
    FrameLight frameLight(const SceneView& view, const ScenePlan& plan) const;
    EffectParticles gatherParticles(const SceneView& view);
    // The passes, in the order a frame draws them; each sets its own GL state and puts it back.
    void clearPass(const SceneView& view);
    void shadowPass(const ScenePlan& plan);
    void skyPass(const SceneView& view, const FrameLight& light);
    void opaquePass(const DrawLists& lists, const FrameLight& light);
    void floorShadowPass(const DrawLists& lists, const FrameLight& light);
    void confettiPass(const std::vector<ParticleInstance>& solid, const glm::mat4& viewProj);
    void transparentPass(const DrawLists& lists, const FrameLight& light);
    void spritePass(const EffectParticles& parts, const glm::mat4& viewProj);
    void glowPass(const std::vector<ParticleInstance>& glow, const glm::mat4& viewProj);
    void overlayPass(const DrawLists& lists, const FrameLight& light);
    void floatingPass(const SceneView& view, const glm::mat4& viewProj, int height);
    void flashPass(const SceneView& view, const glm::mat4& viewProj, int width, int height);
    void uiPass(int width, int height, bool asPresented);
    // The UI canvas, with each inset view drawn at its place in the UI's order (InsetPass.cpp).
    int drawUIWithInsets(const std::vector<UIElement>& ui, int width, int height);
    // Draws instanced batches: lit with `light`, or as bare depth (the shadow map) without.
    void drawMeshes(const std::vector<Batch>& batches, const FrameLight* light);
    void drawParticles(const std::vector<ParticleInstance>& parts, bool glow, const glm::mat4& viewProj,
                       const char* sprite = nullptr, GLuint buffer = 0, GLuint texture = 0);
    // With profiling on: finishes the GPU's work and adds the time since the last lap to `into`.
    void lap(double& into);
    double lapStart_ = 0;

    Engine& engine_;
    std::string problem_;
    bool presenting_ = false;
    bool profiling_ = false;
    Overlay overlay_;
    Overlay extras_;
    bool presentingFrame_ = false;   // drawing the window's frame (not a capture)
    bool shadowFresh_ = false;       // the map was redrawn for the last presented frame
    glm::mat4 shadowViewProj_{1.0f};
    int shadowSize_ = 1024;

    std::unique_ptr<GpuMeshes> meshes_;
    std::unique_ptr<GpuTextures> textures_;
    std::unique_ptr<ShadowMap> shadow_;
    std::unique_ptr<UIDraw> ui_;
    std::unique_ptr<TextCache> floatCache_;   // made when the first floating text shows

    std::map<int, GLuint> scenePrograms_;
    GLuint shadowProgram_ = 0, particleProgram_ = 0, skyProgram_ = 0, flashProgram_ = 0, floorShadowProgram_ = 0;
    GLuint puffBuffer_ = 0, starBuffer_ = 0, screenVao_ = 0;
    std::string lazyError_;   // why a program built on first use did not build
    GLuint instanceBuffer_ = 0, particleBuffer_ = 0, glowBuffer_ = 0, particleVao_ = 0, cornerBuffer_ = 0;
    std::unique_ptr<OffscreenTarget> capture_;
    std::vector<GLuint> textureIds_;   // this frame's SceneView::textures on the GPU
    Stats stats_;
};

}  // namespace qb
