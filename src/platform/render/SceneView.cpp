/*
 * Turns the engine's live components into one flat SceneView that can be drawn without walking the
 * objects again. collectScene() settles the camera first, then light and sky, taking the first
 * enabled one of each, because the shake of a caught figure later alters the view matrix the
 * camera gave. Figures and look parts are broken into LookPieces, which addPieces() converts to
 * DrawItems, while plain meshes become DrawItems directly. Both routes share one TextureIds, so an
 * item's texture is an index into the view's texture list, and both finish with measure(), which
 * derives the bounds from the final matrix.
 */
#include "platform/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshData.h"
#include "platform/render/Figure.h"
#include "platform/render/FloatingTexts.h"
#include "platform/render/LookParts.h"
#include "platform/render/Particles.h"
#include "platform/render/Sky.h"

namespace qb {
namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kCaughtFlashSeconds = 0.7f;

// A rigid frame: rotation and position only. Leaving scale out keeps pose distances in world units
// however large the object is, and keeps the matrix invertible even at zero scale.
glm::mat4 withoutScale(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.rotation());
    m[3] = glm::vec4(t.position(), 1.0f);
    return m;
}

// Bounds and sizes of a drawn mesh from its unit-mesh-to-world matrix.
void measure(DrawItem& d) {
    // The unit mesh spans half a unit either side of its origin, so the translation column is its
    // centre.
    d.centre = glm::vec3(d.model[3]);
    // Half the summed absolute axes give the world-aligned box of the turned mesh. A 2 x 1 x 1 box
    // turned 90 degrees about Z has axes (0,2,0), (-1,0,0), (0,0,1), hence half extents (0.5, 1,
    // 0.5).
    d.halfExtent = 0.5f * (glm::abs(glm::vec3(d.model[0])) + glm::abs(glm::vec3(d.model[1])) + glm::abs(glm::vec3(d.model[2])));
    d.radius = 0.5f * glm::length(glm::vec3(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                            glm::length(glm::vec3(d.model[2]))));
}

// Gives each texture name one index in the view's list. It keeps a reference to the view, which
// must outlive it, and nothing else may append to that list meanwhile or the indices would drift
// apart.
class TextureIds {
public:
    // Seeding from names already listed lets a later instance on the same view continue the
    // numbering instead of starting again at 0.
    explicit TextureIds(SceneView& view) : view_(view) {
        for (size_t i = 0; i < view.textures.size(); ++i) ids_.emplace(view.textures[i], static_cast<int>(i));
    }
    int operator()(const std::string& name) {
        if (name.empty()) return -1;
        // The size before the append is the index a new name will get: with two names listed, a
        // third gets 2. A known name ignores that candidate and keeps its old index.
        auto [it, added] = ids_.emplace(name, static_cast<int>(view_.textures.size()));
        if (added) view_.textures.push_back(name);
        return it->second;
    }

private:
    SceneView& view_;
    std::unordered_map<std::string, int> ids_;
};

void addPieces(const std::vector<LookPiece>& pieces, TextureIds& textures, SceneView& out, float seeThrough = 0.0f) {
    for (const LookPiece& p : pieces) {
        DrawItem d;
        d.mesh.shape = p.shape;
        d.model = p.model;
        d.worldSize = glm::vec3(glm::length(glm::vec3(p.model[0])), glm::length(glm::vec3(p.model[1])),
                                glm::length(glm::vec3(p.model[2])));
        if (p.shape == MeshShape::Capsule)
            d.mesh.aspect = capsuleAspectBucket(d.worldSize.y / std::max(1e-4f, std::max(d.worldSize.x, d.worldSize.z)));
        d.color = p.colour;
        d.transparent = p.transparent;
        // Opaque pieces get full alpha, whatever their colour carried.
        if (!d.transparent) d.color.a = 1.0f;
        d.castsShadow = p.castsShadow && !p.transparent && !p.onTop && !p.outline;
        d.shadowOnly = p.shadowOnly;
        d.finest = p.finest;
        d.glint = p.glint;
        d.rim = p.rim;
        d.unlit = p.unlit;
        d.onTop = p.onTop;
        d.outline = p.outline;
        d.dropBelowPixels = p.dropBelowPixels;
        d.figureRadius = p.figureRadius;
        d.texture = textures(p.texture);
        d.seeThrough = seeThrough;
        measure(d);
        out.items.push_back(d);
    }
}

// The search starts at the object itself and ends at the nearest Animator. If that one is disabled
// the result is null; animators further up are not consulted.
const Animator* animatorAbove(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (const Animator* a = g->get<Animator>()) return a->enabled() ? a : nullptr;
    return nullptr;
}

}  // namespace

// Only one motion applies: win beats swim, swim beats walk, and with none set the body breathes by
// 1.5% of its height, once every 2 units of clock.
glm::mat4 animatorPose(bool walk, bool swim, bool win, float clock) {
    glm::mat4 m(1.0f);
    if (win) {
        // The absolute value makes two hops per sine period. On the ground (hop 0) the body is
        // squashed to 0.94 height and 1.04 width; at the top (hop 1) it is unscaled and 0.35 up.
        const float hop = std::abs(std::sin(clock * kTau * 1.2f));
        m = glm::translate(m, {0.0f, hop * 0.35f, 0.0f});
        m = glm::scale(m, {1.0f + 0.04f * (1 - hop), 1.0f - 0.06f * (1 - hop), 1.0f + 0.04f * (1 - hop)});
    } else if (swim) {
        const float s = std::sin(clock * kTau * 0.8f);
        m = glm::translate(m, {0.0f, -0.25f + 0.05f * s, 0.0f});
        m = glm::rotate(m, glm::radians(6.0f * s), {0, 0, 1});
    } else if (walk) {
        const float phase = clock * kTau * 1.8f;
        // Two bobs for each full sway from side to side, since the height uses the sine's absolute
        // value and the lean its sign.
        m = glm::translate(m, {0.0f, std::abs(std::sin(phase)) * 0.07f, 0.0f});
        m = glm::rotate(m, glm::radians(5.0f * std::sin(phase)), {0, 0, 1});
    } else {
        m = glm::scale(m, {1.0f, 1.0f + 0.015f * std::sin(clock * kTau * 0.5f), 1.0f});
    }
    return m;
}

// Appends a single figure to an existing view, without an animator and with the body matrix the
// caller supplies.
void addFigure(const Figure& f, const MeshRenderer& body, const glm::mat4& bodyWorld, SceneView& out) {
    TextureIds textureIds(out);
    std::vector<LookPiece> pieces;
    figurePieces(f, body, bodyWorld, nullptr, pieces, out.lookEffects);
    addPieces(pieces, textureIds, out);
}

SceneView collectScene(Engine& engine, float aspect) {
    SceneView out;
    for (Camera* c : engine.findComponents<Camera>()) {
        if (!c->enabled()) continue;
        const Transform& t = c->transform();
        out.hasCamera = true;
        out.cameraPosition = t.position();
        // The camera's +Z is forward and +X right: a left-handed view of our coordinates.
        out.view = glm::lookAtLH(out.cameraPosition, out.cameraPosition + t.forward(), t.up());
        out.nearClip = c->nearClip;
        // Keeps the far plane beyond the near one, as the projection divides by their difference.
        out.farClip = std::max(c->farClip, c->nearClip + 0.01f);
        out.projection = glm::perspectiveLH_NO(glm::radians(glm::clamp(c->fieldOfView, 1.0f, 179.0f)),
                                               std::max(aspect, 1e-3f), c->nearClip, out.farClip);
        out.background = c->background;
        const size_t sights = std::min(c->sightPoints.size(), static_cast<size_t>(Camera::kMostSightPoints));
        out.sightPoints.assign(c->sightPoints.begin(), c->sightPoints.begin() + static_cast<std::ptrdiff_t>(sights));
        out.sightRadius = c->sightRadius;
        break;
    }
    for (Light* l : engine.findComponents<Light>()) {
        if (!l->enabled()) continue;
        out.hasLight = true;
        const glm::vec3 f = l->transform().forward();
        out.lightDirection = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0, -1, 0);
        out.lightColor = l->color * l->intensity;
        out.shadows = l->shadows;
        break;
    }
    // Without a camera the light is still filled in, but no items, sky or effects are.
    if (!out.hasCamera) return out;

    // Poses of animated characters, applied to every mesh below their object.
    std::unordered_map<const GameObject*, glm::mat4> poses;
    for (Animator* a : engine.findComponents<Animator>()) {
        if (!a->enabled()) continue;
        const glm::mat4 pose = animatorPose(a->posed(Animator::Pose::Stride), a->posed(Animator::Pose::Sink), a->posed(Animator::Pose::Spin), a->clock);
        const glm::mat4 frame = withoutScale(a->transform());
        // Applies the pose about the animator's own origin and axes. With the animator at (5,0,0)
        // and a height scale of 1.015, the point (5,2,0) becomes (0,2,0), then (0,2.03,0), and
        // returns as (5,2.03,0).
        poses[&a->gameObject()] = frame * pose * glm::inverse(frame);
    }

    TextureIds textureIds(out);
    // Wrapped while still in double precision, so the float keeps its fine steps in long sessions;
    // 1003.5 becomes 3.5.
    out.time = static_cast<float>(std::fmod(engine.time(), 1000.0));
    for (Sky* s : engine.findComponents<Sky>()) {
        if (!s->enabled()) continue;
        out.hasSky = true;
        out.skyTop = s->top;
        out.skyHorizon = s->horizon;
        out.skyClouds = s->clouds;
        break;
    }
    std::vector<LookPiece> pieces;
    for (Figure* f : engine.findComponents<Figure>()) {
        const MeshRenderer* r = f->gameObject().get<MeshRenderer>();
        if (!f->enabled() || !r || !r->enabled() || r->materials.empty()) continue;
        if (f->own && f->wasSlumped && f->slumpedAge < kCaughtFlashSeconds) {
            // The player's own character caught: a red flash at the edges and a short shake.
            const float left = 1.0f - f->slumpedAge / kCaughtFlashSeconds;
            out.flash = std::max(out.flash, left);
            const float a = f->slumpedAge * 55.0f;
            // Multiplying on the left shifts the picture in camera space, across the screen. The
            // squared falloff calms it quickly: at age 0.35, left is 0.5 and the shift at most
            // 0.045 per axis.
            out.view = glm::translate(glm::mat4(1.0f), glm::vec3(std::sin(a), std::cos(a * 1.3f), 0.0f) * 0.18f * left * left) * out.view;
        }
        if (f->own && out.floating.empty())
            if (const FloatingTexts* texts = engine.findService<FloatingTexts>())
                for (const FloatingTexts::Text& t : texts->texts()) {
                    const float u = t.age / FloatingTexts::kLifetime;
                    const float rise = 1.2f * u;
                    const glm::vec3 head = f->transform().position() + glm::vec3(0, r->size.y + 1.4f + rise, 0);
                    // Opacity stays at 1 until three quarters of the lifetime, then falls to 0: at
                    // u = 0.9 it is 0.4.
                    out.floating.push_back({t.text, head, rise, std::min(1.0f, 4.0f * (1.0f - u))});
                }
        // Tested only now, so the flash, shake and floating texts still appear for a figure that
        // is itself hidden.
        if (!r->visible) continue;
        pieces.clear();
        figurePieces(*f, *r, f->transform().worldMatrix(), animatorAbove(f->gameObject()), pieces, out.lookEffects);
        addPieces(pieces, textureIds, out);
    }
    for (LookParts* lp : engine.findComponents<LookParts>()) {
        if (!lp->enabled()) continue;
        glm::vec4 main(1.0f);
        float seeThrough = 0.0f;
        if (const MeshRenderer* r = lp->gameObject().get<MeshRenderer>()) {
            // A renderer on the same object that is off, hidden or without materials hides the
            // parts too; with no renderer at all they draw with white as main colour.
            if (!r->enabled() || !r->visible || r->materials.empty()) continue;
            main = r->materials.front().color("_Color");
            seeThrough = r->seeThrough;
        }
        pieces.clear();
        partPieces(*lp, main, lp->transform().worldMatrix(), out.time, pieces, out.lookEffects);
        addPieces(pieces, textureIds, out, seeThrough);
    }

    for (MeshRenderer* r : engine.findComponents<MeshRenderer>()) {
        if (!r->enabled() || !r->visible || r->materials.empty()) continue;
        if (r->gameObject().get<Figure>()) continue;   // drawn above as a whole figure
        const Material& mat = r->materials.front();
        DrawItem d;
        d.mesh.shape = r->shape;
        const glm::mat4 world = r->transform().worldMatrix();
        const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                              glm::length(glm::vec3(world[2])));
        d.worldSize = r->size * scale;
        if (r->shape == MeshShape::Capsule) {
            const float diameter = std::max(1e-4f, std::max(d.worldSize.x, d.worldSize.z));
            d.mesh.aspect = capsuleAspectBucket(d.worldSize.y / diameter);
        }
        // Size is applied first, then the offset, so the offset is in the object's own units and
        // not stretched by the mesh size.
        d.model = glm::scale(glm::translate(world, r->offset), r->size);
        // Stops at the nearest posed ancestor, the object itself included, so poses of nested
        // animators do not add up.
        for (const GameObject* o = &r->gameObject(); o; o = o->parent()) {
            auto it = poses.find(o);
            if (it == poses.end()) continue;
            d.model = it->second * d.model;
            break;
        }
        d.color = mat.color("_Color");
        d.transparent = mat.transparent;
        if (!d.transparent) d.color.a = 1.0f;
        // Skipped before its texture is looked up, so a faded-out mesh adds no name to the list.
        if (d.transparent && d.color.a <= 0.002f) continue;
        d.glint = glm::clamp(mat.glint, 0.0f, 1.0f);
        d.castsShadow = r->castsShadow && !d.transparent;
        d.texture = textureIds(mat.texture("_MainTex"));
        d.seeThrough = glm::clamp(r->seeThrough, 0.0f, 1.0f);
        measure(d);
        out.items.push_back(d);
    }

    for (ParticleEffect* p : engine.findComponents<ParticleEffect>()) {
        if (!p->enabled() || !particlesAlive(*p)) continue;
        out.effects.push_back(p);
        // Kept parallel to the effects list: the same index in both means the same effect.
        out.effectMatrices.push_back(p->transform().worldMatrix());
    }
    return out;
}

}  // namespace qb
