#include "content/LevelObjectPrefabs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "level/Confiner.h"
#include "level/Foot.h"
#include "level/FootPrintController.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintLook.h"
#include "level/FootPrintPoolManager.h"
#include "level/Gold.h"
#include "level/GroundColors.h"
#include "level/LevelGenerator.h"
#include "level/MaterialChanger.h"
#include "level/ObjectTuning.h"
#include "level/ObstacleAnimation.h"
#include "level/OpenerController.h"
#include "level/Pool.h"
#include "level/SpeedBolt.h"
#include "level/StainController.h"
#include "level/TeleportController.h"
#include "level/Timer.h"
#include "level/TyreBurstController.h"
#include "level/WalkthroughController.h"
#include "level/WheelsDetector.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/render/LookParts.h"

namespace levelprefab {
namespace {

constexpr float kZoneHeight = 1.0f;   // trigger volumes reach this far up from the ground

constexpr glm::vec4 kGoldColour{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kClockColour{0.3f, 0.65f, 1.0f, 1.0f};
constexpr glm::vec4 kBoltColour{1.0f, 0.95f, 0.3f, 1.0f};
constexpr glm::vec4 kPadColour{0.2f, 0.9f, 0.9f, 1.0f};
constexpr glm::vec4 kWaterColour{0.2f, 0.5f, 0.95f, 0.7f};
constexpr glm::vec4 kDoorColour{0.55f, 0.35f, 0.2f, 1.0f};
constexpr glm::vec4 kMarkerColour{1.0f, 1.0f, 0.6f, 1.0f};
constexpr glm::vec4 kConfinerColour{0.7f, 0.3f, 0.95f, 1.0f};
constexpr glm::vec4 kSteelColour{0.6f, 0.62f, 0.66f, 1.0f};
constexpr glm::vec4 kObstacleColour{0.85f, 0.3f, 0.25f, 1.0f};
constexpr glm::vec4 kWallColour{0.75f, 0.75f, 0.78f, 1.0f};

qb::MeshRenderer& mesh(qb::GameObject& o, qb::MeshShape shape, glm::vec3 size, glm::vec4 colour,
                       glm::vec3 offset = glm::vec3(0.0f)) {
    auto& r = o.add<qb::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.offset = offset;
    r.material().setColor("_Color", colour);
    r.material().transparent = colour.a < 1.0f;
    return r;
}

// A static trigger box on the ground, reaching kZoneHeight up.
qb::Collider& zoneVolume(qb::GameObject& o, glm::vec2 size) {
    auto& c = o.add<qb::Collider>();
    c.kind = qb::ShapeKind::Box;
    c.size = {size.x, kZoneHeight, size.y};
    c.center = {0.0f, kZoneHeight * 0.5f, 0.0f};
    c.trigger = true;
    c.isStatic = true;
    return c;
}

// A solid box standing on its object's position (the ground point under it).
qb::Collider& solidBox(qb::GameObject& o, glm::vec3 size, bool standing = true) {
    auto& c = o.add<qb::Collider>();
    c.kind = qb::ShapeKind::Box;
    c.size = size;
    c.center = {0.0f, standing ? size.y * 0.5f : 0.0f, 0.0f};
    c.isStatic = true;
    return c;
}

qb::GameObject& placed(qb::Engine& e, const std::string& name, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = e.createObject(name, parent);
    o.transform().setPosition(at);
    return o;
}

// The common body of a pickup: trigger sphere, mesh and burst; returns its renderer and burst.
// The mesh goes on `look` (the pickup itself or a child of it).
std::pair<qb::MeshRenderer*, qb::ParticleEffect*> pickupBody(qb::GameObject& o, qb::GameObject& look,
                                                             qb::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
    auto& zone = o.add<qb::Collider>();
    zone.kind = qb::ShapeKind::Sphere;
    zone.radius = kPickupReach;
    zone.trigger = true;
    zone.isStatic = true;
    qb::MeshRenderer& r = mesh(look, shape, size, colour);
    r.material().glint = 0.8f;
    auto& burst = o.add<qb::ParticleEffect>();
    burst.style = qb::ParticleEffect::Style::Burst;
    burst.color = colour;
    burst.duration = 1.0f;
    return {&r, &burst};
}

// Looks only: pieces drawn with a mesh (LookParts.h), never seen by the rules.
qb::LookPart& trim(qb::GameObject& o, qb::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    qb::LookParts* look = o.get<qb::LookParts>();
    if (!look) look = &o.add<qb::LookParts>();
    return look->add(shape, at, size, colour);
}

glm::vec3 lifted(glm::vec3 at) { return {at.x, at.y + kPickupHeight, at.z}; }

// A soft glow on the ground under a pickup, in its colour, breathing: it marks the pickup from
// afar whichever way its spin has turned it. Drawn with the pickup's mesh (`body`, turned by
// `turn` degrees from the pickup), so it goes when the pickup is taken; `down` is the way to the
// ground in the body's own space.
void groundGlow(qb::GameObject& body, glm::vec3 down, glm::vec3 turn, glm::vec4 colour) {
    qb::LookPart& glow = trim(body, qb::MeshShape::Plane, down * (kPickupHeight - 0.04f), {1.4f, 1.0f, 1.4f},
                              {colour.r, colour.g, colour.b, 0.6f});
    glow.euler = -turn;
    glow.texture = "lookBlob";
    glow.unlit = true;
    glow.motion = qb::LookPart::Motion::Pulse;
    glow.period = 1.4f;
}

qb::GameObject& teleportPad(qb::Engine& e, qb::GameObject* parent, const std::string& name, glm::vec3 at) {
    qb::GameObject& pad = placed(e, name, parent, at);
    zoneVolume(pad, {1.6f, 1.6f});
    mesh(pad, qb::MeshShape::Cylinder, {1.6f, 0.08f, 1.6f}, {0.16f, 0.22f, 0.32f, 1.0f}, {0.0f, 0.04f, 0.0f}).material().glint = 0.5f;
    // A glowing ring on a dark plate, a breathing glow inside it and sparks rising.
    qb::LookPart& ring = trim(pad, qb::MeshShape::Torus, {0, 0.09f, 0}, {1.5f, 0.6f, 1.5f}, kPadColour);
    ring.unlit = true;
    qb::LookPart& glow = trim(pad, qb::MeshShape::Plane, {0, 0.1f, 0}, {1.7f, 1.0f, 1.7f}, {0.4f, 1.0f, 1.0f, 0.6f});
    glow.texture = "lookBlob";
    glow.unlit = true;
    glow.motion = qb::LookPart::Motion::Pulse;
    glow.period = 1.6f;
    qb::LookPart& wave = trim(pad, qb::MeshShape::Plane, {0, 0.11f, 0}, {1.5f, 1.0f, 1.5f}, {0.7f, 1.0f, 1.0f, 0.9f});
    wave.texture = "lookRipple";
    wave.unlit = true;
    wave.motion = qb::LookPart::Motion::Ripple;
    wave.period = 1.2f;
    pad.get<qb::LookParts>()->sparks = 1.0f;
    pad.get<qb::LookParts>()->sparkColour = {0.5f, 1.0f, 1.0f, 1.0f};
    pad.add<TeleportController>();
    return pad;
}

qb::GameObject& footMark(qb::Engine& e, qb::GameObject& pool, const std::string& name, std::string_view tag) {
    qb::GameObject& mark = e.createObject(name, &pool);
    mark.tag = tag;
    qb::MeshRenderer& r = mesh(mark, qb::MeshShape::Quad, {0.2f, 0.32f, 1.0f}, glm::vec4(1.0f));
    r.material().transparent = true;
    r.castsShadow = false;
    mark.add<FootPrintHandler>();
    // Plain until a hint asks for it: then bigger, over a dark edge that fades with the mark
    // (just beneath it: the mark's +z points down once it lies on the ground).
    auto& edge = mark.add<qb::LookParts>();
    edge.add(qb::MeshShape::Quad, {0.0f, 0.0f, 0.008f}, {0.3f, 0.44f, 1.0f}, {0.08f, 0.06f, 0.1f, 0.0f}).unlit = true;
    edge.setEnabled(false);
    auto& look = mark.add<FootPrintLook>();
    look.Edge = &edge;
    look.setEnabled(false);
    mark.setActive(false);
    return mark;
}

qb::Collider* namedCollider(qb::GameObject& root, const std::string& name) {
    if (root.name == name)
        if (auto* c = root.get<qb::Collider>()) return c;
    for (qb::GameObject* child : root.children())
        if (qb::Collider* c = namedCollider(*child, name)) return c;
    return nullptr;
}

}  // namespace

qb::GameObject& goldPickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = placed(e, "Gold", parent, lifted(at));
    // The coin stands on its edge (a disc turned up about x) and spins with its pickup.
    qb::GameObject& coin = e.createObject("Coin", &o);
    coin.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto [renderer, burst] = pickupBody(o, coin, qb::MeshShape::Cylinder, {0.6f, 0.1f, 0.6f}, kGoldColour);
    // A raised rim on both faces and an embossed star-like mark in the middle.
    trim(coin, qb::MeshShape::Torus, {0, 0, 0}, {0.66f, 0.72f, 0.66f}, {1.0f, 0.68f, 0.1f, 1}).glint = 0.9f;
    for (float side : {-1.0f, 1.0f}) {
        trim(coin, qb::MeshShape::Cylinder, {0, side * 0.055f, 0}, {0.28f, 0.03f, 0.28f}, {1.0f, 0.92f, 0.45f, 1}).glint = 0.9f;
        qb::LookPart& bar = trim(coin, qb::MeshShape::Box, {0, side * 0.07f, 0}, {0.06f, 0.02f, 0.2f}, {0.85f, 0.55f, 0.05f, 1});
        bar.glint = 0.5f;
    }
    groundGlow(coin, {0, 0, 1}, {90, 0, 0}, kGoldColour);
    auto& gold = o.add<Gold>();
    gold.Renderer = renderer;
    gold.PS = burst;
    return o;
}

qb::GameObject& timePickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, int additionalTime) {
    qb::GameObject& o = placed(e, "Timer", parent, lifted(at));
    qb::GameObject& face = e.createObject("Clock", &o);
    face.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto [renderer, burst] = pickupBody(o, face, qb::MeshShape::Torus, {0.6f, 0.6f, 0.6f}, kClockColour);
    // A white dial with two hands and a bell on top, inside the blue rim.
    trim(face, qb::MeshShape::Cylinder, {0, 0, 0}, {0.5f, 0.06f, 0.5f}, {1, 1, 1, 1});
    for (float side : {-1.0f, 1.0f}) {
        trim(face, qb::MeshShape::Box, {0, side * 0.04f, -0.07f}, {0.035f, 0.02f, 0.16f}, {0.1f, 0.1f, 0.15f, 1});
        qb::LookPart& minute = trim(face, qb::MeshShape::Box, {0.08f, side * 0.045f, 0.0f}, {0.2f, 0.02f, 0.03f}, {0.1f, 0.1f, 0.15f, 1});
        minute.euler = {0, 30, 0};
        trim(face, qb::MeshShape::Sphere, {0, side * 0.04f, 0}, {0.06f, 0.03f, 0.06f}, {0.9f, 0.2f, 0.2f, 1});
    }
    trim(face, qb::MeshShape::Sphere, {0, 0, -0.36f}, {0.14f, 0.1f, 0.14f}, kClockColour).glint = 0.8f;
    // An alarm clock from any side: two bells on top and two feet, standing out of the rim.
    for (float side : {-1.0f, 1.0f}) {
        trim(face, qb::MeshShape::Sphere, {side * 0.2f, 0, -0.3f}, {0.2f, 0.16f, 0.2f}, kClockColour).glint = 0.8f;
        trim(face, qb::MeshShape::Box, {side * 0.17f, 0, 0.33f}, {0.07f, 0.1f, 0.1f}, {0.15f, 0.2f, 0.35f, 1});
    }
    groundGlow(face, {0, 0, 1}, {90, 0, 0}, kClockColour);
    auto& timer = o.add<Timer>();
    timer.AdditionalTime = additionalTime;
    timer.Renderer = renderer;
    timer.PS = burst;
    return o;
}

qb::GameObject& speedPickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = placed(e, "SpeedBolt", parent, lifted(at));
    // A lightning bolt: three slanted strokes and a point.
    qb::GameObject& shape = e.createObject("Bolt", &o);
    shape.transform().setLocalEulerAngles({0.0f, 0.0f, -20.0f});
    auto [renderer, burst] = pickupBody(o, shape, qb::MeshShape::Box, {0.16f, 0.42f, 0.22f}, kBoltColour);
    struct Stroke {
        qb::MeshShape shape;
        glm::vec3 at, size;
        float tilt;
    };
    // Thick enough to read as a bolt edge-on too.
    for (const Stroke& st : {Stroke{qb::MeshShape::Box, {0.1f, 0.27f, 0}, {0.14f, 0.3f, 0.22f}, 30.0f},
                             Stroke{qb::MeshShape::Box, {0.02f, 0.02f, 0}, {0.36f, 0.12f, 0.22f}, 10.0f},
                             Stroke{qb::MeshShape::Cone, {-0.08f, -0.3f, 0}, {0.22f, 0.36f, 0.22f}, 160.0f}}) {
        qb::LookPart& p = trim(shape, st.shape, st.at, st.size, kBoltColour);
        p.euler = {0, 0, st.tilt};
        p.glint = 0.8f;
    }
    // The bolt leans 20 degrees: the ground lies that way from it.
    groundGlow(shape, {0.342f, -0.94f, 0.0f}, {0, 0, -20}, kBoltColour);
    auto& bolt = o.add<SpeedBolt>();
    bolt.Renderer = renderer;
    bolt.PS = burst;
    return o;
}

PadPair teleportPads(qb::Engine& e, qb::GameObject* parent, glm::vec3 first, glm::vec3 second) {
    qb::GameObject& a = teleportPad(e, parent, "TeleportPad A", first);
    qb::GameObject& b = teleportPad(e, parent, "TeleportPad B", second);
    a.get<TeleportController>()->TeleportedPoint = &b;
    b.get<TeleportController>()->TeleportedPoint = &a;
    return {&a, &b};
}

qb::GameObject& swimZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size) {
    qb::GameObject& o = placed(e, "Pool", parent, center);
    zoneVolume(o, size);
    mesh(o, qb::MeshShape::Plane, {size.x, 1.0f, size.y}, kWaterColour, {0.0f, 0.03f, 0.0f}).castsShadow = false;
    // Moving ripple rings over the water and a stone rim round it.
    const float ring = std::min(size.x, size.y) * 0.45f;
    for (int i = 0; i < 4; ++i) {
        qb::LookPart& ripple = trim(o, qb::MeshShape::Plane,
                                    {size.x * (i % 2 ? 0.22f : -0.2f), 0.04f, size.y * (i / 2 ? 0.2f : -0.22f)},
                                    {ring, 1.0f, ring}, {1, 1, 1, 0.6f});
        ripple.texture = "lookRipple";
        ripple.unlit = true;
        ripple.motion = qb::LookPart::Motion::Ripple;
        ripple.period = 2.4f;
        ripple.phase = 0.27f * static_cast<float>(i);
    }
    for (float s : {-1.0f, 1.0f}) {
        trim(o, qb::MeshShape::Box, {0, 0.05f, s * (size.y * 0.5f + 0.1f)}, {size.x + 0.4f, 0.1f, 0.2f}, {0.82f, 0.82f, 0.86f, 1});
        trim(o, qb::MeshShape::Box, {s * (size.x * 0.5f + 0.1f), 0.05f, 0}, {0.2f, 0.1f, size.y}, {0.82f, 0.82f, 0.86f, 1});
    }
    o.add<Pool>();
    return o;
}

qb::GameObject& stainZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size,
                          glm::vec4 colour) {
    qb::GameObject& o = placed(e, "Stain", parent, center);
    zoneVolume(o, size);
    // The stain's own renderer carries its colour (StainController reads "_Color").
    qb::MeshRenderer& puddle = mesh(o, qb::MeshShape::Plane, {size.x, 1.0f, size.y}, colour, {0.0f, 0.02f, 0.0f});
    puddle.castsShadow = false;
    // A glossy puddle with soft edges (the texture's alpha), in the stain's own colour.
    puddle.material().setTexture("_MainTex", "lookPuddle");
    puddle.material().transparent = true;
    puddle.material().glint = 0.6f;
    o.add<StainController>();
    return o;
}

qb::GameObject& door(qb::Engine& e, qb::GameObject* parent, const DoorPlan& plan) {
    qb::GameObject& opener = placed(e, "DoorOpener", parent, plan.zoneCenter);
    zoneVolume(opener, plan.zoneSize);
    qb::GameObject& closed = placed(e, "CloseTarget", &opener, plan.closed);
    qb::GameObject& open = placed(e, "OpenTarget", &opener, plan.open);
    qb::GameObject& slab = placed(e, "Door", &opener, plan.closed);
    // The door slides and never turns; its frame stands across the same gap, turned alike.
    slab.transform().setLocalEulerAngles({0.0f, plan.yaw, 0.0f});
    closed.transform().setLocalEulerAngles({0.0f, plan.yaw, 0.0f});
    mesh(slab, qb::MeshShape::Box, plan.doorSize, kDoorColour, {0.0f, plan.doorSize.y * 0.5f, 0.0f}).material().setTexture("_MainTex", "lookBoard");
    solidBox(slab, plan.doorSize);
    for (float side : {-1.0f, 1.0f}) {
        trim(slab, qb::MeshShape::Box, {0, plan.doorSize.y * 0.5f, side * plan.doorSize.z * 0.5f},
             {plan.doorSize.x * 0.7f, plan.doorSize.y * 0.6f, 0.04f}, {0.65f, 0.42f, 0.25f, 1});
        trim(slab, qb::MeshShape::Sphere, {plan.doorSize.x * 0.38f, plan.doorSize.y * 0.45f, side * (plan.doorSize.z * 0.5f + 0.05f)},
             glm::vec3(0.14f), {1.0f, 0.82f, 0.3f, 1}).glint = 0.8f;
    }
    // The frame stands where the door closes, with a lintel over the gap.
    const glm::vec4 frameColour{0.95f, 0.95f, 0.97f, 1.0f};
    trim(closed, qb::MeshShape::Box, {0, plan.doorSize.y + 0.12f, 0}, {plan.doorSize.x + 0.5f, 0.24f, plan.doorSize.z + 0.2f}, frameColour).castsShadow = true;
    for (float side : {-1.0f, 1.0f})
        trim(closed, qb::MeshShape::Box, {side * (plan.doorSize.x * 0.5f + 0.12f), (plan.doorSize.y + 0.24f) * 0.5f, 0},
             {0.24f, plan.doorSize.y + 0.24f, plan.doorSize.z + 0.2f}, frameColour)
            .castsShadow = true;
    auto& c = opener.add<OpenerController>();
    c.openTarget = &open;
    c.closeTarget = &closed;
    c.Door = &slab;
    return opener;
}

qb::GameObject& walkThroughZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size) {
    qb::GameObject& o = placed(e, "WalkThrough", parent, center);
    zoneVolume(o, size);
    qb::GameObject& marker = e.createObject("Blinker", &o);
    marker.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
    auto& ring = mesh(marker, qb::MeshShape::Torus, {size.x, 0.1f, size.y}, kMarkerColour);
    ring.material().glint = 1.0f;
    ring.castsShadow = false;
    marker.setActive(false);
    // While it flashes: a glow filling the zone. All the time: a faint outline of the zone.
    qb::LookPart& fill = trim(marker, qb::MeshShape::Plane, {0, 0.0f, 0}, {size.x, 1.0f, size.y}, {1.0f, 1.0f, 0.6f, 0.45f});
    fill.texture = "lookBlob";
    fill.unlit = true;
    for (float s : {-1.0f, 1.0f}) {
        trim(o, qb::MeshShape::Box, {0, 0.02f, s * size.y * 0.5f}, {size.x, 0.02f, 0.12f}, {1.0f, 1.0f, 0.7f, 0.55f}).unlit = true;
        trim(o, qb::MeshShape::Box, {s * size.x * 0.5f, 0.02f, 0}, {0.12f, 0.02f, size.y}, {1.0f, 1.0f, 0.7f, 0.55f}).unlit = true;
    }
    o.add<WalkthroughController>().Blinker = &marker;
    return o;
}

qb::GameObject& confiner(qb::Engine& e, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = placed(e, "Confiner", parent, lifted(at));
    auto& zone = o.add<qb::Collider>();
    zone.kind = qb::ShapeKind::Sphere;
    zone.radius = 0.7f;
    zone.trigger = true;
    zone.isStatic = true;
    auto& r = mesh(o, qb::MeshShape::Torus, {0.9f, 0.9f, 0.9f}, kConfinerColour);
    r.material().glint = 0.8f;
    // A little cage trap: a base, bars in a ring, a dome and a glowing core that pulses.
    trim(o, qb::MeshShape::Cylinder, {0, -0.62f, 0}, {1.1f, 0.16f, 1.1f}, {0.25f, 0.2f, 0.3f, 1}).castsShadow = true;
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        trim(o, qb::MeshShape::Cylinder, {0.42f * std::sin(a), -0.15f, 0.42f * std::cos(a)}, {0.07f, 0.95f, 0.07f}, kSteelColour).glint = 0.6f;
    }
    trim(o, qb::MeshShape::Sphere, {0, 0.32f, 0}, {0.95f, 0.4f, 0.95f}, kConfinerColour).glint = 0.8f;
    qb::LookPart& core = trim(o, qb::MeshShape::Sphere, {0, -0.2f, 0}, glm::vec3(0.32f), {1.0f, 0.6f, 1.0f, 1});
    core.unlit = true;
    o.add<Confiner>().Renderer = &r;
    return o;
}

qb::GameObject& spikeTrap(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, glm::vec2 size) {
    qb::GameObject& trap = placed(e, "SpikeTrap", parent, at);
    qb::Collider& spikes = zoneVolume(trap, size);
    qb::GameObject& board = e.createObject("Spikes", &trap);
    mesh(board, qb::MeshShape::Box, {size.x, 0.1f, size.y}, kSteelColour, {0.0f, 0.05f, 0.0f});
    trim(trap, qb::MeshShape::Box, {0, 0.01f, 0}, {size.x + 0.3f, 0.02f, size.y + 0.3f}, {1, 1, 1, 1}).texture = "lookHazard";
    // Three rows of teeth on the board, tilting with it: they stand up while it lies flat and
    // sink into it as it tips away (a look only: the trap's contact is the zone's).
    constexpr int kTeeth = 5;
    for (float z : {-0.28f, 0.0f, 0.28f})
        for (int i = 0; i < kTeeth; ++i) {
            const float x = size.x * ((static_cast<float>(i) + 0.5f) / kTeeth - 0.5f);
            qb::LookPart& tooth = trim(board, qb::MeshShape::Cone, {x, 0.275f, z * size.y}, {0.2f, 0.35f, 0.2f}, kSteelColour);
            tooth.glint = 0.6f;
            tooth.retracts = true;
            tooth.castsShadow = z == 0.0f;
        }
    board.get<qb::LookParts>()->retractDegrees = objectTuning().tyre.tiltDegrees;
    auto& c = trap.add<TyreBurstController>();
    c.Spikes = &board;
    c.SpikeCollider = &spikes;
    return trap;
}

qb::GameObject& wheelsDetector(qb::Engine& e, qb::GameObject* parent, qb::GameObject& vehicle) {
    qb::GameObject& o = e.createObject("Wheels", parent);
    auto& w = o.add<WheelsDetector>();
    w.FL = namedCollider(vehicle, "FL");
    w.BL = namedCollider(vehicle, "BL");
    w.FR = namedCollider(vehicle, "FR");
    w.BR = namedCollider(vehicle, "BR");
    return o;
}

qb::GameObject& footPrintPools(qb::Engine& e, qb::GameObject* parent, int marksPerFoot) {
    qb::GameObject& root = e.createObject("FootPrintPools", parent);
    qb::GameObject& left = e.createObject("LeftFootPool", &root);
    qb::GameObject& right = e.createObject("RightFootPool", &root);
    for (int i = 0; i < marksPerFoot; ++i) {
        footMark(e, left, "LeftFootPrint " + std::to_string(i), kLeftFootPrintTag);
        footMark(e, right, "RightFootPrint " + std::to_string(i), kRightFootPrintTag);
    }
    auto& pools = root.add<FootPrintPoolManager>();
    pools.LeftFootPool = &left;
    pools.RightFootPool = &right;
    return root;
}

FootPrintController& footPrintEmitter(qb::Engine& e, qb::GameObject& place, float markingDistance) {
    // The anchors sit under the feet, just above the ground so the marks do not flicker in it.
    qb::GameObject& left = e.createObject("LeftPos", &place);
    left.transform().setLocalPosition({-0.15f, 0.02f, 0.0f});
    qb::GameObject& right = e.createObject("RightPos", &place);
    right.transform().setLocalPosition({0.15f, 0.02f, 0.0f});
    auto& emitter = place.add<FootPrintController>();
    emitter.markingDistance = markingDistance;
    emitter.LeftPos = &left;
    emitter.RightPos = &right;
    return emitter;
}

qb::GameObject& swingingObstacle(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, glm::vec3 size, float speed,
                                 float strength) {
    qb::GameObject& o = placed(e, "SwingingObstacle", parent, at);
    mesh(o, qb::MeshShape::Box, size, {1, 1, 1, 1}, {0.0f, size.y * 0.5f, 0.0f}).material().setTexture("_MainTex", "lookHazard");
    solidBox(o, size);
    // A red top and warning lamps: it reads as a hazard from afar.
    trim(o, qb::MeshShape::Box, {0, size.y + 0.05f, 0}, {size.x + 0.06f, 0.1f, size.z + 0.06f}, kObstacleColour).castsShadow = true;
    for (float side : {-1.0f, 1.0f}) {
        qb::LookPart& lamp = trim(o, qb::MeshShape::Sphere, {side * size.x * 0.4f, size.y + 0.18f, 0}, glm::vec3(0.22f), {1.0f, 0.55f, 0.1f, 1});
        lamp.unlit = true;
    }
    auto& swing = o.add<ObstacleAnimation>();
    swing.speed = speed;
    swing.strength = strength;
    return o;
}

ObjectTemplate wallBlock(std::shared_ptr<SharedMaterial> material) {
    return [material](qb::Engine& e, qb::GameObject* parent) -> qb::GameObject& {
        qb::GameObject& block = e.createObject("Wall", parent);
        constexpr glm::vec3 kBlock{2.0f, 2.0f, 2.0f};
        qb::MeshRenderer& r = mesh(block, qb::MeshShape::Box, kBlock, kWallColour);
        r.isStatic = true;
        if (material) material->use(r);
        solidBox(block, kBlock, false);
        return block;
    };
}

qb::GameObject& gridGenerator(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, int width, int height,
                              ObjectTemplate wall, ObjectTemplate player) {
    qb::GameObject& o = placed(e, "LevelGenerator", parent, at);
    auto& g = o.add<LevelGenerator>();
    g.width = width;
    g.height = height;
    g.wall = std::move(wall);
    g.player = std::move(player);
    return o;
}

qb::GameObject& wallColours(qb::Engine& e, qb::GameObject* parent, std::shared_ptr<SharedMaterial> material,
                            std::vector<glm::vec4> colours) {
    qb::GameObject& o = e.createObject("WallColours", parent);
    auto& c = o.add<MaterialChanger>();
    c.wallsMaterial = std::move(material);
    c.colors = std::move(colours);
    return o;
}

GroundColors& groundColours(qb::GameObject& ground, std::vector<glm::vec4> colours) {
    auto& g = ground.add<GroundColors>();
    g.colors = std::move(colours);
    return g;
}

}  // namespace levelprefab
