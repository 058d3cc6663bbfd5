#include "platform/render/LookPieces.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/components/Animator.h"
#include "platform/render/Figure.h"
#include "platform/render/LookParts.h"

namespace qb {
namespace {

constexpr float kTau = glm::two_pi<float>();
// Far figures keep only their body and head: limbs and trims are left out under this many
// pixels of figure radius, eyes at their own.
constexpr float kDetailPixels = 34.0f;
constexpr float kEyePixels = 12.0f;
// The squash on starting and stopping: its depth (a share of the height) and how long it lasts.
constexpr float kSquash = 0.07f;
constexpr float kSquashSeconds = 0.6f;

glm::mat4 rx(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), {1, 0, 0}); }
glm::mat4 ry(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), {0, 1, 0}); }
glm::mat4 rz(float deg) { return glm::rotate(glm::mat4(1.0f), glm::radians(deg), {0, 0, 1}); }
glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

struct Emitter {
    std::vector<LookPiece>& out;
    float radius;   // the figure's, for the detail test
    LookPiece& add(MeshShape shape, const glm::mat4& frame, glm::vec3 size, glm::vec4 colour, float dropBelow = kDetailPixels) {
        LookPiece p;
        p.shape = shape;
        p.model = glm::scale(frame, size);
        p.colour = colour;
        p.dropBelowPixels = dropBelow;
        // Every small piece is a Tiny blob (a shape of a few pixels needs no more); bodies and
        // heads of a many-figure throng stay Low (the camera never comes close enough to see the facets).
        p.finest = dropBelow > 0.0f ? Detail::Tiny : Detail::Low;
        p.figureRadius = radius;
        out.push_back(p);
        return out.back();
    }
};

const glm::vec4 kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPupil{0.08f, 0.07f, 0.1f, 1.0f};
const glm::vec4 kSweat{0.55f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kBone{0.98f, 0.95f, 0.85f, 1.0f};
const glm::vec4 kShadow{0.05f, 0.07f, 0.12f, 0.38f};

}  // namespace

float lookEffectLifetime(LookEffect::Kind kind) {
    switch (kind) {
        case LookEffect::Kind::Puff: return 0.9f;
        case LookEffect::Kind::Stars: return 1.6f;
        case LookEffect::Kind::Sparkles: return 1.0f;
        case LookEffect::Kind::Sparks: return 1e9f;
    }
    return 1.0f;
}

namespace {

// What every part of one figure is placed and coloured from.
struct FigureFrame {
    const Figure& f;
    glm::mat4 bodyWorld;   // the body object's own frame, without the animation
    glm::mat4 M;           // the body's frame with the pose of the moment
    glm::vec4 colour;
    std::string texture;
    float H, W;            // height and width of the body
    float D;               // head diameter
    float bodyW;
    bool walk, swim, slumped;
    float clock, going, s; // the animator's clock, how much of the walk shows, the stride's sine
    float armSwing = 0.0f, armOut = 12.0f, hop = 0.0f;
    float rim = 0.0f;
    glm::mat4 bodyFrame{1.0f}, headFrame{1.0f};
    glm::vec3 bodySize{0.0f}, headSize{0.0f};
};

// The whole body's pose: slumped while its enclosure shows, hopping and spinning on a win, sunk while swimming,
// bobbing and leaning on a walk, breathing when it stands; then the squash of starting or stopping.
glm::mat4 figurePose(FigureFrame& fr, bool win) {
    const Figure& f = fr.f;
    const float H = fr.H, clock = fr.clock, going = fr.going, s = fr.s;
    glm::mat4 pose(1.0f);
    if (fr.slumped) {
        pose = rx(12.0f) * glm::scale(glm::mat4(1.0f), {1.04f, 0.9f, 1.04f});
        fr.armOut = 4.0f;
    } else if (win) {
        fr.hop = std::abs(std::sin(clock * kTau * 1.1f));
        const float hop = fr.hop;
        pose = at({0, hop * 0.22f * H, 0}) * ry(clock * 200.0f) *
               glm::scale(glm::mat4(1.0f), {1.0f + 0.05f * (1 - hop), 1.0f - 0.07f * (1 - hop), 1.0f + 0.05f * (1 - hop)});
        fr.armOut = 140.0f + 20.0f * std::sin(clock * kTau * 2.2f);
    } else if (fr.swim) {
        pose = at({0, -0.5f * H + 0.03f * H * std::sin(clock * kTau * 0.9f), 0}) * rz(5.0f * std::sin(clock * kTau * 0.7f));
        fr.armSwing = 55.0f * std::sin(clock * kTau * 1.4f);
        fr.armOut = 50.0f;
    } else if (fr.walk) {
        pose = at({0, std::abs(s) * 0.06f * H * going, 0}) * rx(9.0f * going) * rz(3.0f * s * going);
        fr.armSwing = 38.0f * s * going;
    } else {
        const float breath = std::sin(clock * kTau * 0.5f);
        pose = glm::scale(glm::mat4(1.0f), {1.0f - 0.008f * breath, 1.0f + 0.016f * breath, 1.0f - 0.008f * breath});
    }
    // Starting and stopping squash it a little, then it springs back through a slight
    // stretch; its feet stay on the ground and its volume about the same.
    if (!fr.slumped && !win && !fr.swim && f.squashAge < kSquashSeconds) {
        const float sq = kSquash * std::exp(-7.0f * f.squashAge) * std::cos(18.0f * f.squashAge);
        pose = glm::scale(glm::mat4(1.0f), {1.0f + 0.5f * sq, 1.0f - sq, 1.0f + 0.5f * sq}) * pose;
    }
    return pose;
}

// Body and head: a bean under a big round head, both in the body's colour; one plain capsule casts the
// figure's shadow, and the player's own has a white outline round body and head.
void bodyAndHead(Emitter& e, FigureFrame& fr) {
    const Figure& f = fr.f;
    const float H = fr.H, D = fr.D;
    const float headY = H - D * 0.5f;
    const float bodyLo = 0.1f * H, bodyHi = headY;
    fr.bodyFrame = fr.M * at({0, (bodyLo + bodyHi) * 0.5f, 0});
    fr.bodySize = {fr.bodyW, bodyHi - bodyLo, fr.bodyW * 0.94f};
    LookPiece& torso = e.add(MeshShape::Capsule, fr.bodyFrame, fr.bodySize, fr.colour, 0.0f);
    torso.texture = fr.texture;
    if (f.own) torso.finest = Detail::Full;
    // A light rim on the steered figure and on those with an accessory; plain figures, often many
    // and pastel, go without (it is the dearest thing a pixel of a throng pays for).
    fr.rim = f.own || f.accessory != Figure::Accessory::None ? 0.5f : 0.0f;
    torso.rim = fr.rim;
    fr.headFrame = fr.M * at({0, headY, 0}) * (fr.slumped ? rx(16.0f) : glm::mat4(1.0f));
    fr.headSize = {D * 1.06f, D * 0.96f, D};
    LookPiece& head = e.add(MeshShape::Sphere, fr.headFrame, fr.headSize, fr.colour, 0.0f);
    head.texture = fr.texture;
    if (f.own) head.finest = Detail::Full;
    LookPiece& caster = e.add(MeshShape::Capsule, fr.M * at({0, H * 0.5f, 0}), {fr.W, H, fr.W}, fr.colour, 0.0f);
    caster.shadowOnly = caster.castsShadow = true;
    head.rim = fr.rim;
    if (f.own) {
        const float grow = 0.05f;
        LookPiece& a = e.add(MeshShape::Capsule, fr.bodyFrame, fr.bodySize + glm::vec3(grow * 2), {1, 1, 1, 1}, 0.0f);
        LookPiece& b = e.add(MeshShape::Sphere, fr.headFrame, fr.headSize + glm::vec3(grow * 2), {1, 1, 1, 1}, 0.0f);
        for (LookPiece* p : {&a, &b}) {
            p->outline = true;
            p->unlit = true;
        }
    }
}

// Eyes: a blink every few seconds; crosses and a sweat drop while caught.
void eyes(Emitter& e, const FigureFrame& fr) {
    const Figure& f = fr.f;
    const float D = fr.D;
    const float blink = f.blinkAge < 0.14f ? 0.15f : 1.0f;
    const float look = std::clamp(f.turn / 240.0f, -1.0f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 eye = fr.headFrame * ry(side * 17.0f) * at({0, 0.05f * D, 0.47f * D});
        if (fr.slumped) {
            for (float tilt : {-45.0f, 45.0f})
                e.add(MeshShape::Box, eye * at({0, 0, 0.01f * D}) * rz(tilt), {0.26f * D, 0.05f * D, 0.05f * D}, kPupil);
            continue;
        }
        // One piece an eye: the white with its pupil and shine painted on ("lookEye"), turned
        // a little toward where it is heading, so the pupil moves with it.
        LookPiece& white = e.add(MeshShape::Sphere, eye * ry(look * 18.0f + side * 4.0f) * rx(6.0f),
                                 {0.25f * D, 0.33f * D * blink, 0.1f * D}, kEyeWhite, kEyePixels);
        white.unlit = true;
        white.texture = "lookEye";
        white.finest = Detail::Full;   // the eyes pick their own detail by their size
    }
    if (fr.slumped) e.add(MeshShape::Sphere, fr.headFrame * at({0.42f * D, 0.22f * D, 0.2f * D}), {0.09f * D, 0.13f * D, 0.09f * D}, kSweat).glint = 0.8f;
}

// Arms from the shoulders and feet under the body, in opposite phase.
void limbs(Emitter& e, const FigureFrame& fr) {
    const Figure& f = fr.f;
    const float H = fr.H;
    const glm::vec4 limb(glm::vec3(fr.colour) * 0.9f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 arm = fr.M * at({side * (fr.bodyW * 0.5f + 0.01f * H), 0.56f * H, 0}) * rx(-side * fr.armSwing) *
                              rz(side * fr.armOut) * at({0, -0.1f * H, 0});
        LookPiece& a = e.add(MeshShape::Sphere, arm, {0.12f * H, 0.22f * H, 0.12f * H}, limb);
        a.texture = fr.texture;
        const float swing = fr.walk && !fr.slumped ? fr.s * side * fr.going : 0.0f;
        const float lift = fr.walk && !fr.slumped ? std::max(0.0f, std::cos(f.stride) * side) * 0.05f * H * fr.going : 0.0f;
        const glm::mat4 foot = fr.M * at({side * 0.12f * H, 0.05f * H + lift, 0.03f * H + swing * 0.09f * H});
        e.add(MeshShape::Sphere, foot, {0.17f * H, 0.1f * H, 0.23f * H}, glm::vec4(glm::vec3(fr.colour) * 0.72f, 1.0f));
    }
}

// The accessory that tells figures of one look apart.
void accessory(Emitter& e, const FigureFrame& fr) {
    const float D = fr.D, H = fr.H;
    const glm::vec4 acc = fr.f.accessoryColour;
    switch (fr.f.accessory) {
        case Figure::Accessory::Headband: {
            e.add(MeshShape::Torus, fr.headFrame * at({0, 0.17f * D, 0}), {D * 1.02f, D * 0.75f, D * 0.96f}, acc).glint = 0.3f;
            for (float side : {-1.0f, 1.0f})
                e.add(MeshShape::Box, fr.headFrame * at({side * 0.09f * D, 0.1f * D, -0.55f * D}) * rx(35.0f) * rz(side * 20.0f),
                      {0.12f * D, 0.32f * D, 0.04f * D}, acc);
            break;
        }
        case Figure::Accessory::Cap: {
            e.add(MeshShape::Sphere, fr.headFrame * at({0, 0.2f * D, 0}), {D * 1.0f, D * 0.62f, D * 0.96f}, acc, 0.0f);
            e.add(MeshShape::Cylinder, fr.headFrame * at({0, 0.2f * D, 0.4f * D}), {D * 0.7f, 0.05f * D, D * 0.6f}, acc);
            break;
        }
        case Figure::Accessory::Horns: {
            for (float side : {-1.0f, 1.0f})
                e.add(MeshShape::Cone, fr.headFrame * at({side * 0.3f * D, 0.42f * D, 0.05f * D}) * rz(-side * 28.0f),
                      {0.2f * D, 0.45f * D, 0.2f * D}, kBone, 0.0f);
            for (int i = 0; i < 3; ++i)
                e.add(MeshShape::Cone, fr.M * at({0, (0.35f + 0.15f * i) * H, -fr.bodyW * 0.44f}) * rx(-60.0f),
                      {0.1f * H, 0.14f * H, 0.1f * H}, acc);
            break;
        }
        case Figure::Accessory::None: break;
    }
}

// On the ground: the soft contact shadow, and a figure's cone of view.
void groundMarks(Emitter& e, const FigureFrame& fr) {
    const Figure& f = fr.f;
    const float W = fr.W;
    const glm::mat4 ground = fr.bodyWorld * at({0, 0.015f, 0});
    if (!fr.swim) {
        LookPiece& blob = e.add(MeshShape::Plane, ground, glm::vec3(W * 1.7f * (1.0f - 0.35f * fr.hop), 1.0f, W * 1.7f * (1.0f - 0.35f * fr.hop)),
                                kShadow, 0.0f);
        blob.texture = "lookBlob";
        blob.unlit = blob.transparent = true;
    }
    if (f.cone > 0.0f && !fr.slumped) {
        LookPiece& cone = e.add(MeshShape::Plane, fr.bodyWorld * at({0, 0.025f, f.cone * 0.5f + W * 0.3f}),
                                {f.cone * 1.16f, 1.0f, f.cone}, f.coneColour, 0.0f);
        cone.texture = "lookCone";
        cone.unlit = cone.transparent = true;
    }
}

// The player's own badge: a bobbing arrow over the head, drawn over everything.
void badge(Emitter& e, const FigureFrame& fr) {
    const float bob = 0.12f * std::sin(fr.clock * kTau * 1.2f + 1.0f);
    const glm::mat4 frame = fr.bodyWorld * at({0, fr.H + 0.75f + bob, 0}) * ry(fr.clock * 90.0f);
    LookPiece& tip = e.add(MeshShape::Cone, frame * rx(180.0f), {0.55f, 0.5f, 0.55f}, fr.f.badgeColour, 0.0f);
    LookPiece& stem = e.add(MeshShape::Cylinder, frame * at({0, 0.38f, 0}), {0.26f, 0.34f, 0.26f}, fr.f.badgeColour, 0.0f);
    for (LookPiece* p : {&tip, &stem}) {
        p->onTop = true;
        p->rim = 0.8f;
    }
}

// A puff and stars while it is freshly caught, sparkles while freshly freed.
void catchEffects(const FigureFrame& fr, std::vector<LookEffect>& effects) {
    const Figure& f = fr.f;
    const glm::vec3 where(fr.bodyWorld[3]);
    if (f.slumpedAge < lookEffectLifetime(LookEffect::Kind::Stars)) {
        effects.push_back({LookEffect::Kind::Puff, where + glm::vec3(0, fr.H * 0.45f, 0), f.slumpedAge, fr.H, {1, 1, 1, 1}});
        effects.push_back({LookEffect::Kind::Stars, where + glm::vec3(0, fr.H + 0.25f, 0), f.slumpedAge, fr.W, {1.0f, 0.9f, 0.25f, 1}});
    }
    if (f.releasedAge < lookEffectLifetime(LookEffect::Kind::Sparkles))
        effects.push_back({LookEffect::Kind::Sparkles, where + glm::vec3(0, fr.H * 0.5f, 0), f.releasedAge, fr.H, {0.4f, 1.0f, 0.45f, 1}});
}

}  // namespace

void figurePieces(const Figure& f, const MeshRenderer& body, const glm::mat4& bodyWorld, const Animator* animator,
                  std::vector<LookPiece>& out, std::vector<LookEffect>& effects) {
    const Material& mat = body.materials.front();
    const float H = std::max(0.1f, body.size.y);
    const float W = std::max(0.1f, std::max(body.size.x, body.size.z));
    const bool walk = animator && animator->posed(Animator::Pose::Stride);
    // How much of the walk shows: a standing character with the flag on (one blocked on its way)
    // barely moves its limbs.
    const float going = walk ? std::clamp(f.pace / 1.2f, 0.25f, 1.0f) : 0.0f;
    FigureFrame fr{.f = f,
                   .bodyWorld = bodyWorld,
                   .M = glm::mat4(1.0f),
                   .colour = glm::vec4(glm::vec3(mat.color("_Color")), 1.0f),
                   .texture = mat.texture("_MainTex"),
                   .H = H,
                   .W = W,
                   .D = 0.45f * H,
                   .bodyW = W * 0.9f,
                   .walk = walk,
                   .swim = animator && animator->posed(Animator::Pose::Sink),
                   .slumped = f.wasSlumped,
                   .clock = animator ? animator->clock : 0.0f,
                   .going = going,
                   .s = std::sin(f.stride)};
    fr.M = bodyWorld * figurePose(fr, animator && animator->posed(Animator::Pose::Spin));
    // Room for every piece of one figure up front: the references the parts keep stay valid.
    out.reserve(out.size() + 48);
    Emitter e{out, H * 0.5f};
    bodyAndHead(e, fr);
    eyes(e, fr);
    limbs(e, fr);
    accessory(e, fr);
    groundMarks(e, fr);
    if (f.own) badge(e, fr);
    catchEffects(fr, effects);
}

float retractedShare(const LookParts& parts) {
    if (parts.retractDegrees <= 0.0f) return 0.0f;
    float tilt = std::fmod(parts.transform().localEulerAngles().z, 360.0f);
    if (tilt > 180.0f) tilt -= 360.0f;
    if (tilt < -180.0f) tilt += 360.0f;
    const float u = std::clamp(std::abs(tilt) / parts.retractDegrees, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);   // eased: they stop softly at both ends
}

void partPieces(const LookParts& parts, glm::vec4 main, const glm::mat4& world, float time, std::vector<LookPiece>& out,
                std::vector<LookEffect>& effects) {
    const float down = retractedShare(parts);
    for (const LookPart& p : parts.parts) {
        glm::vec3 size = p.size, pos = p.position;
        if (p.retracts && down > 0.0f) {
            // Shrink toward the base, which stays where it is.
            const float base = pos.y - size.y * 0.5f;
            size.y *= 1.0f - (1.0f - parts.retractKeep) * down;
            pos.y = base + size.y * 0.5f;
        }
        glm::vec4 colour = p.colour;
        if (p.follow > 0.0f) colour = glm::vec4(glm::mix(glm::vec3(p.colour), glm::vec3(main), p.follow), p.colour.a);
        glm::mat4 turn = ry(p.euler.y) * rx(p.euler.x) * rz(p.euler.z);
        const float u = p.period > 0.0f ? std::fmod(time / p.period + p.phase, 1.0f) : 0.0f;
        switch (p.motion) {
            case LookPart::Motion::Ripple:
                size.x *= 0.15f + 0.85f * u;
                size.z *= 0.15f + 0.85f * u;
                colour.a *= 1.0f - u;
                break;
            case LookPart::Motion::Rise:
                pos.y += u * p.amount;
                colour.a *= 1.0f - u;
                break;
            case LookPart::Motion::Pulse: colour.a *= 0.65f + 0.35f * std::sin(kTau * u); break;
            case LookPart::Motion::Spin: turn = ry(time * p.amount * 360.0f) * turn; break;
            case LookPart::Motion::None: break;
        }
        LookPiece piece;
        piece.shape = p.shape;
        piece.model = glm::scale(world * at(pos) * turn, size);
        piece.colour = colour;
        piece.texture = p.texture;
        piece.glint = p.glint;
        piece.rim = p.rim;
        piece.unlit = p.unlit;
        piece.transparent = p.transparent || colour.a < 1.0f;
        piece.castsShadow = p.castsShadow && !piece.transparent;
        out.push_back(std::move(piece));
    }
    if (parts.sparks > 0.0f)
        effects.push_back({LookEffect::Kind::Sparks, glm::vec3(world[3]), time, parts.sparkRadius, parts.sparkColour});
}

}  // namespace qb
