/*
 * Builds the level's ready-made objects: pickups, teleport pads, trigger zones, doors, traps,
 * footprint pools, wall blocks and the objects that pick colours. Small helpers add a mesh, a
 * trigger box, a solid box or a pickup body; a builder then adds the behaviour component and fills
 * in the pointers it works with. Positions passed in are world positions, and meshes and boxes are
 * raised from them by offsets. The builders only assemble and link; movement, fading and random
 * choices happen later, in the components.
 */
#include "level/LevelObjectPrefabs.h"

#include <string>
#include <utility>

#include "level/Confiner.h"
#include "level/FootPrintController.h"
#include "level/FootPrintHandler.h"
#include "level/FootPrintPoolManager.h"
#include "level/Gold.h"
#include "level/GroundColors.h"
#include "level/LevelGenerator.h"
#include "level/MaterialChanger.h"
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

namespace levelprefab {
namespace {

constexpr float kZoneHeight = 1.0f;   // trigger volumes reach this far up from the ground

constexpr glm::vec4 kGoldColour{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kClockColour{0.3f, 0.65f, 1.0f, 1.0f};
constexpr glm::vec4 kBoltColour{1.0f, 0.95f, 0.3f, 1.0f};
constexpr glm::vec4 kPadColour{0.2f, 0.9f, 0.9f, 1.0f};
// The alpha below 1 is what makes mesh() mark the water's material as transparent.
constexpr glm::vec4 kWaterColour{0.2f, 0.5f, 0.95f, 0.7f};
constexpr glm::vec4 kDoorColour{0.55f, 0.35f, 0.2f, 1.0f};
constexpr glm::vec4 kMarkerColour{1.0f, 1.0f, 0.6f, 1.0f};
constexpr glm::vec4 kConfinerColour{0.7f, 0.3f, 0.95f, 1.0f};
constexpr glm::vec4 kSteelColour{0.6f, 0.62f, 0.66f, 1.0f};
constexpr glm::vec4 kObstacleColour{0.85f, 0.3f, 0.25f, 1.0f};
constexpr glm::vec4 kWallColour{0.75f, 0.75f, 0.78f, 1.0f};

// Adds a renderer and returns it so the caller can go on setting glint, shadow or transparency.
// Transparency follows the colour: alpha 0.7 switches it on, alpha 1 leaves it off. The offset
// moves the drawn shape away from the object's position without moving the object.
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
    c.kind = qb::ColliderShape::Box;
    c.size = {size.x, kZoneHeight, size.y};
    // The centre is half the height up, so with kZoneHeight at 1 the box spans 0 to 1 above the
    // object.
    c.center = {0.0f, kZoneHeight * 0.5f, 0.0f};
    c.trigger = true;
    c.isStatic = true;
    return c;
}

// A solid box standing on its object's position (the ground point under it).
qb::Collider& solidBox(qb::GameObject& o, glm::vec3 size, bool standing = true) {
    auto& c = o.add<qb::Collider>();
    c.kind = qb::ColliderShape::Box;
    c.size = size;
    // Standing, a box 2 high has its centre at 1 and spans 0 to 2 above the object. With standing
    // false the centre stays on the object and the same box spans -1 to 1.
    c.center = {0.0f, standing ? size.y * 0.5f : 0.0f, 0.0f};
    c.isStatic = true;
    return c;
}

// Sets the world position after parenting, so `at` means the same place wherever the parent
// stands.
qb::GameObject& placed(qb::Engine& e, const std::string& name, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = e.createObject(name, parent);
    o.transform().setPosition(at);
    return o;
}

// The common body of a pickup: trigger sphere, mesh and burst; returns its renderer and burst.
// The mesh goes on `look` (the pickup itself or a child of it).
std::pair<qb::MeshRenderer*, qb::ParticleEffect*> pickupBody(qb::GameObject& o, qb::GameObject& look,
                                                             qb::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
    // The trigger goes on the pickup itself even when the mesh is on a child, so turning the child
    // does not affect it.
    auto& zone = o.add<qb::Collider>();
    zone.kind = qb::ColliderShape::Sphere;
    zone.radius = kPickupReach;
    zone.trigger = true;
    zone.isStatic = true;
    qb::MeshRenderer& r = mesh(look, shape, size, colour);
    r.material().glint = 0.8f;
    auto& burst = o.add<qb::ParticleEffect>();
    burst.style = qb::ParticleEffect::Style::Burst;
    burst.color = colour;
    burst.duration = 1.0f;
    // Both point at components just added to the objects; the caller passes them on as the
    // pickup's Renderer and PS.
    return {&r, &burst};
}

// Lets callers give the ground point of a pickup or confiner; only y changes, by kPickupHeight.
glm::vec3 lifted(glm::vec3 at) { return {at.x, at.y + kPickupHeight, at.z}; }

// Makes one pad with no destination yet; teleportPads links the two once both exist.
qb::GameObject& teleportPad(qb::Engine& e, qb::GameObject* parent, const std::string& name, glm::vec3 at) {
    qb::GameObject& pad = placed(e, name, parent, at);
    zoneVolume(pad, {1.6f, 1.6f});
    // Raised by half its 0.08 thickness, so the disc rests on the ground instead of sinking into
    // it.
    mesh(pad, qb::MeshShape::Cylinder, {1.6f, 0.08f, 1.6f}, kPadColour, {0.0f, 0.04f, 0.0f}).material().glint = 0.5f;
    pad.add<TeleportController>();
    return pad;
}

// Builds a free mark as the pool manager expects it: an inactive child of its pool.
qb::GameObject& footMark(qb::Engine& e, qb::GameObject& pool, const std::string& name, const std::string& tag) {
    qb::GameObject& mark = e.createObject(name, &pool);
    // The handler compares this tag when the mark has faded to choose the pool it goes back to, so
    // it must agree with the pool the mark is made in.
    mark.tag = tag;
    qb::MeshRenderer& r = mesh(mark, qb::MeshShape::Quad, {0.2f, 0.32f, 1.0f}, glm::vec4(1.0f));
    // The white passed above has alpha 1, so mesh() left the material opaque; without this line
    // the falling alpha would not show as a fade.
    r.material().transparent = true;
    r.castsShadow = false;
    mark.add<FootPrintHandler>();
    mark.setActive(false);
    return mark;
}

// Searches depth first, the root before its children, and returns the first collider on an object
// of that name. An object with the right name but no collider does not end the search: its
// children and then the rest of the tree are still tried. Returns null when nothing fits.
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
    auto& gold = o.add<Gold>();
    // The renderer sits on the coin child, not on the pickup, so it is handed over by pointer.
    gold.Renderer = renderer;
    gold.PS = burst;
    return o;
}

// Built like the gold pickup, with the ring on a child turned upright; additionalTime goes to the
// Timer unchanged.
qb::GameObject& timePickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, int additionalTime) {
    qb::GameObject& o = placed(e, "Timer", parent, lifted(at));
    qb::GameObject& face = e.createObject("Clock", &o);
    face.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto [renderer, burst] = pickupBody(o, face, qb::MeshShape::Torus, {0.6f, 0.6f, 0.6f}, kClockColour);
    auto& timer = o.add<Timer>();
    timer.AdditionalTime = additionalTime;
    timer.Renderer = renderer;
    timer.PS = burst;
    return o;
}

qb::GameObject& speedPickup(qb::Engine& e, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = placed(e, "SpeedBolt", parent, lifted(at));
    // The pickup is passed as its own look: the cone needs no turning, so there is no child to
    // carry the mesh.
    auto [renderer, burst] = pickupBody(o, o, qb::MeshShape::Cone, {0.4f, 0.7f, 0.4f}, kBoltColour);
    auto& bolt = o.add<SpeedBolt>();
    bolt.Renderer = renderer;
    bolt.PS = burst;
    return o;
}

PadPair teleportPads(qb::Engine& e, qb::GameObject* parent, glm::vec3 first, glm::vec3 second) {
    qb::GameObject& a = teleportPad(e, parent, "TeleportPad A", first);
    qb::GameObject& b = teleportPad(e, parent, "TeleportPad B", second);
    // The pads point at each other, so linking has to wait until both are made. The lookups cannot
    // come back null, since teleportPad has just added the controller.
    a.get<TeleportController>()->TeleportedPoint = &b;
    b.get<TeleportController>()->TeleportedPoint = &a;
    return {&a, &b};
}

qb::GameObject& swimZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size) {
    qb::GameObject& o = placed(e, "Pool", parent, center);
    zoneVolume(o, size);
    // The surface lies 0.03 up, clear of the ground and 0.01 above the height used for stains.
    mesh(o, qb::MeshShape::Plane, {size.x, 1.0f, size.y}, kWaterColour, {0.0f, 0.03f, 0.0f}).castsShadow = false;
    o.add<Pool>();
    return o;
}

qb::GameObject& stainZone(qb::Engine& e, qb::GameObject* parent, glm::vec3 center, glm::vec2 size,
                          glm::vec4 colour) {
    qb::GameObject& o = placed(e, "Stain", parent, center);
    zoneVolume(o, size);
    // The stain's own renderer carries its colour (StainController reads "_Color").
    mesh(o, qb::MeshShape::Plane, {size.x, 1.0f, size.y}, colour, {0.0f, 0.02f, 0.0f}).castsShadow = false;
    o.add<StainController>();
    return o;
}

// The opener is the root and owns the trigger zone; the two targets and the slab are its children,
// placed at the plan's world points. The opener is what is returned, not the slab.
qb::GameObject& door(qb::Engine& e, qb::GameObject* parent, const DoorPlan& plan) {
    qb::GameObject& opener = placed(e, "DoorOpener", parent, plan.zoneCenter);
    zoneVolume(opener, plan.zoneSize);
    // The targets are bare objects that only mark where the slab should go. The slab itself starts
    // at the closed point, so the door begins shut.
    qb::GameObject& closed = placed(e, "CloseTarget", &opener, plan.closed);
    qb::GameObject& open = placed(e, "OpenTarget", &opener, plan.open);
    qb::GameObject& slab = placed(e, "Door", &opener, plan.closed);
    mesh(slab, qb::MeshShape::Box, plan.doorSize, kDoorColour, {0.0f, plan.doorSize.y * 0.5f, 0.0f});
    solidBox(slab, plan.doorSize);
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
    // Starts hidden; the controller receives it as Blinker and does the switching.
    marker.setActive(false);
    o.add<WalkthroughController>().Blinker = &marker;
    return o;
}

qb::GameObject& confiner(qb::Engine& e, qb::GameObject* parent, glm::vec3 at) {
    qb::GameObject& o = placed(e, "Confiner", parent, lifted(at));
    auto& zone = o.add<qb::Collider>();
    zone.kind = qb::ColliderShape::Sphere;
    // The confiner has its own reach and no burst, which is why it does not use pickupBody.
    zone.radius = 0.7f;
    zone.trigger = true;
    zone.isStatic = true;
    auto& r = mesh(o, qb::MeshShape::Torus, {0.9f, 0.9f, 0.9f}, kConfinerColour);
    r.material().glint = 0.8f;
    o.add<Confiner>().Renderer = &r;
    return o;
}

qb::GameObject& spikeTrap(qb::Engine& e, qb::GameObject* parent, glm::vec3 at, glm::vec2 size) {
    qb::GameObject& trap = placed(e, "SpikeTrap", parent, at);
    // The trigger belongs to the trap, not to the board, so it stays flat while the board tilts.
    // The controller gets both separately.
    qb::Collider& spikes = zoneVolume(trap, size);
    qb::GameObject& board = e.createObject("Spikes", &trap);
    mesh(board, qb::MeshShape::Box, {size.x, 0.1f, size.y}, kSteelColour, {0.0f, 0.05f, 0.0f});
    // A row of teeth along the board, tilting with it.
    constexpr int kTeeth = 5;
    for (int i = 0; i < kTeeth; ++i) {
        qb::GameObject& tooth = e.createObject("Tooth", &board);
        // Spreads the teeth evenly with half a step free at both ends. For a board 2 wide, i = 0
        // gives 2 x (0.1 - 0.5) = -0.8, i = 2 gives 0 and i = 4 gives 0.8.
        const float x = size.x * ((static_cast<float>(i) + 0.5f) / kTeeth - 0.5f);
        // 0.1 is the top of the board, which is 0.1 thick and raised by 0.05; the cone's own
        // offset, half its height, then puts its base there.
        tooth.transform().setLocalPosition({x, 0.1f, 0.0f});
        mesh(tooth, qb::MeshShape::Cone, {0.2f, 0.35f, 0.2f}, kSteelColour, {0.0f, 0.175f, 0.0f}).material().glint = 0.6f;
    }
    auto& c = trap.add<TyreBurstController>();
    c.Spikes = &board;
    c.SpikeCollider = &spikes;
    return trap;
}

// The vehicle must already have its wheel objects, since they are looked up by exact name here and
// now. A wheel that is not found leaves its pointer null.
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
    // With marksPerFoot at 3 each foot gets marks numbered 0 to 2, six in total. At zero or below
    // the pools stay empty, and asking them for a mark gives nullptr.
    for (int i = 0; i < marksPerFoot; ++i) {
        footMark(e, left, "LeftFootPrint " + std::to_string(i), "LeftFootPrint");
        footMark(e, right, "RightFootPrint " + std::to_string(i), "RightFootPrint");
    }
    auto& pools = root.add<FootPrintPoolManager>();
    pools.LeftFootPool = &left;
    pools.RightFootPool = &right;
    return root;
}

// Adds the controller to the given object instead of making a new one, and returns the controller
// so the caller can set it up further.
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
    mesh(o, qb::MeshShape::Box, size, kObstacleColour, {0.0f, size.y * 0.5f, 0.0f});
    // Drawn box and collider have the same size and are raised by the same half height, so they
    // coincide and `at` is the ground point below them.
    solidBox(o, size);
    auto& swing = o.add<ObstacleAnimation>();
    swing.speed = speed;
    swing.strength = strength;
    return o;
}

// The returned template keeps its own shared reference to the material, so the material outlives
// this call and the blocks built from the template can share it.
ObjectTemplate wallBlock(std::shared_ptr<SharedMaterial> material) {
    return [material](qb::Engine& e, qb::GameObject* parent) -> qb::GameObject& {
        qb::GameObject& block = e.createObject("Wall", parent);
        // The width equals the generator's cell step of 2, so blocks in neighbouring cells meet
        // without a gap; change the two together.
        constexpr glm::vec3 kBlock{2.0f, 2.0f, 2.0f};
        qb::MeshRenderer& r = mesh(block, qb::MeshShape::Box, kBlock, kWallColour);
        r.isStatic = true;
        // Without a shared material the block simply keeps the wall colour set above.
        if (material) material->use(r);
        // Not standing: the block is centred on its position, like its mesh, so the generator's
        // wallHeight is the height of the block's middle.
        solidBox(block, kBlock, false);
        return block;
    };
}

// Only stores the settings; the cells are filled when the generator starts. `at` places the
// generator object alone, as the cells are set by world position around x = 0, z = 0.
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
    // This must be the same SharedMaterial that was given to wallBlock, or the chosen colour does
    // not reach those walls.
    c.wallsMaterial = std::move(material);
    c.colors = std::move(colours);
    return o;
}

// Call it while the ground is still being built, after its renderer is added: the colour is drawn
// on creation, and the list has to be filled by then.
GroundColors& groundColours(qb::GameObject& ground, std::vector<glm::vec4> colours) {
    auto& g = ground.add<GroundColors>();
    g.colors = std::move(colours);
    return g;
}

}  // namespace levelprefab
