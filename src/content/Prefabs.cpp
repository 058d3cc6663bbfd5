#include "content/Prefabs.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/AutoPlayerController.h"
#include "characters/AutoPlayerSeekDetection.h"
#include "characters/BigEnemyController.h"
#include "characters/BigEnemySeekDetection.h"
#include "characters/CharacterPoses.h"
#include "characters/CharacterTuning.h"
#include "characters/ControlledAgentSeekDetection.h"
#include "characters/PlayerController.h"
#include "characters/PlayerSeekDetection.h"
#include "characters/Roles.h"
#include "content/CueLooks.h"
#include "level/FootPrintController.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/Animator.h"
#include "platform/components/CharacterMover.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavAgent.h"
#include "platform/render/Figure.h"
#include "platform/render/LookParts.h"

namespace prefab {

namespace {

struct Look {
    glm::vec4 body;
    float radius;   // world units
    float height;   // world units
    std::optional<glm::vec4> ring;   // the marker's colour; none for the crowd
    bool bigCage = false;            // the big enemy's cage scale, else the crowd's
    float glint = 0.0f;
    // The figure drawn for the body (looks only).
    qb::Figure::Accessory accessory = qb::Figure::Accessory::None;
    glm::vec4 accessoryColour{0.15f, 0.13f, 0.14f, 1.0f};
    bool own = false;          // the player's own character: outline and badge
    float cone = 0.0f;         // metres of the seeker's cone of view on the ground
    glm::vec4 coneColour{1.0f, 0.92f, 0.35f, 0.4f};
};

constexpr glm::vec4 kCageColour{1.0f, 0.82f, 0.2f, 1.0f};

qb::MeshRenderer& mesh(qb::GameObject& o, qb::MeshShape shape, glm::vec3 size, glm::vec3 offset, glm::vec4 colour) {
    auto& m = o.add<qb::MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.offset = offset;
    m.material().setColor("_Color", colour);
    return m;
}

glm::vec3 cageScaleOf(const Look& look) {
    const CharacterTuning::Catches& catches = characterTuning().catches;
    return look.bigCage ? catches.bigEnemyCage : catches.cage;
}

// A frame of twelve bars around a character of `look`'s size, before the cage's own scale.
void cageFrame(qb::Engine& e, qb::GameObject& cage, const Look& look) {
    const glm::vec3 cageScale = cageScaleOf(look);
    // At the authored scale the frame stands a little wider and taller than the body.
    const glm::vec3 inner{(look.radius * 2.0f + 0.4f) / cageScale.x, (look.height + 0.3f) / cageScale.y,
                          (look.radius * 2.0f + 0.4f) / cageScale.z};
    const glm::vec3 half = inner * 0.5f;
    const float bar = 0.08f;
    // Round bars: each a cylinder along its longest side.
    auto piece = [&](glm::vec3 centre, glm::vec3 size) {
        qb::GameObject& b = e.createObject("Bar", &cage);
        b.transform().setLocalPosition(centre);
        glm::vec3 along = size;
        if (size.x > size.y && size.x > size.z) {
            b.transform().setLocalEulerAngles({0, 0, 90});
            along = {size.y, size.x, size.z};
        } else if (size.z > size.y) {
            b.transform().setLocalEulerAngles({90, 0, 0});
            along = {size.x, size.z, size.y};
        }
        mesh(b, qb::MeshShape::Cylinder, along * glm::vec3(1.6f, 1.0f, 1.6f), {0, 0, 0}, kCageColour).material().glint = 0.7f;
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) piece({sx * half.x, half.y, sz * half.z}, {bar / cageScale.x, inner.y, bar / cageScale.z});
    for (float y : {0.0f, inner.y})
        for (float s : {-1.0f, 1.0f}) {
            piece({0, y, s * half.z}, {inner.x, bar / cageScale.y, bar / cageScale.z});
            piece({s * half.x, y, 0}, {bar / cageScale.x, bar / cageScale.y, inner.z});
        }
}

// The root and children 0 to 3, shared by every character.
qb::GameObject& character(qb::Engine& e, qb::GameObject* parent, const std::string& name, std::string_view tag,
                          const Look& look) {
    qb::GameObject& root = e.createObject(name, parent);
    root.tag = tag;
    game::nameCharacterPoses(root.add<qb::Animator>());

    qb::GameObject& marker = e.createObject("Marker", &root);
    if (look.ring) {
        auto& ring = mesh(marker, qb::MeshShape::Torus, {look.radius * 2.6f, 0.05f, look.radius * 2.6f}, {0, 0.03f, 0},
                          *look.ring);
        ring.castsShadow = false;
    }

    qb::GameObject& body = e.createObject("Body", &root);
    auto& bodyMesh = mesh(body, qb::MeshShape::Capsule, {look.radius * 2.0f, look.height, look.radius * 2.0f},
                          {0, look.height * 0.5f, 0}, look.body);
    bodyMesh.material().glint = look.glint;
    auto& figure = body.add<qb::Figure>();
    figure.accessory = look.accessory;
    figure.accessoryColour = look.accessoryColour;
    figure.own = look.own;
    figure.cone = look.cone;
    figure.coneColour = look.coneColour;

    qb::GameObject& cage = e.createObject("Cage", &root);
    cage.transform().setLocalScale(cageScaleOf(look));
    cageFrame(e, cage, look);
    cage.setActive(false);
    figure.slumpWhileActive = &cage;

    e.createObject("FootPrints", &root);
    return root;
}

qb::Collider& contactCapsule(qb::GameObject& root, const Look& look) {
    auto& c = root.add<qb::Collider>();
    c.kind = qb::ShapeKind::Capsule;
    c.radius = look.radius;
    c.height = look.height;
    c.center = {0, look.height * 0.5f, 0};
    return c;
}

qb::CharacterMover& mover(qb::GameObject& root, const Look& look) {
    auto& m = root.add<qb::CharacterMover>();
    m.radius = look.radius;
    m.height = look.height;
    m.center = {0, look.height * 0.5f, 0};
    return m;
}

// Puts a catch rule on a detection object.
using AddRule = void (*)(qb::GameObject& detection);
template <class Rule>
void addRule(qb::GameObject& detection) {
    detection.add<Rule>();
}

// Child 4: the trigger sphere that the catch rule listens on.
qb::GameObject& detection(qb::Engine& e, qb::GameObject& root, const Look& look, float reach, bool active, AddRule rule) {
    qb::GameObject& d = e.createObject("Detection", &root);
    auto& trigger = d.add<qb::Collider>();
    trigger.kind = qb::ShapeKind::Sphere;
    trigger.trigger = true;
    trigger.radius = reach;
    trigger.center = {0, look.height * 0.5f, 0};
    rule(d);
    d.setActive(active);
    return d;
}

// A seeker's detection beyond the sphere that detection() gives it: the gaze's kGazeSteps
// trigger boxes, and the shape's drawing on the ground (the sphere's widest circle and the gaze's
// wedge, outlined where a hider's edge starts to be caught), switched off until a hint asks for
// it and drawn only while the detection object is on, as its catching is. shapeDetection sizes
// them.
void seekerDetection(qb::GameObject& detection, glm::vec4 colour) {
    for (int i = 0; i < kGazeSteps; ++i) {
        auto& box = detection.add<qb::Collider>();
        box.kind = qb::ShapeKind::Box;
        box.trigger = true;
    }
    auto& look = detection.add<qb::LookParts>();
    for (const char* texture : {kReachTexture, kGazeTexture}) {
        qb::LookPart& p = look.add(qb::MeshShape::Plane, {}, glm::vec3(0.0f), colour);
        p.texture = texture;
        p.unlit = true;
        p.transparent = true;
    }
    look.setEnabled(false);
}

using Accessory = qb::Figure::Accessory;
const Look kAgentLook{{1, 1, 1, 1}, 0.4f, 1.8f, std::nullopt};
const Look kControlledLook{{0.97f, 0.97f, 1.0f, 1.0f}, 0.4f, 1.8f, glm::vec4{0.2f, 0.95f, 0.35f, 1.0f}, false, 0.4f,
                           Accessory::None, {}, true};
// The player's seeker wears the player's skin as it is (a white body under the texture) and a
// red cap.
const Look kPlayerSeekerLook{{0.97f, 0.97f, 1.0f, 1.0f}, 0.5f, 2.2f, glm::vec4{1.0f, 0.3f, 0.25f, 1.0f}, false, 0.3f,
                             Accessory::Cap, {0.92f, 0.16f, 0.12f, 1.0f}, true};
const Look kAiSeekerLook{{1.0f, 0.32f, 0.08f, 1.0f}, 0.5f, 2.2f, glm::vec4{1.0f, 0.6f, 0.1f, 1.0f}, false, 0.3f,
                         Accessory::Headband, {0.12f, 0.1f, 0.12f, 1.0f}, false, 5.5f};
const Look kBigEnemyLook{{0.36f, 0.12f, 0.55f, 1.0f}, 0.8f, 3.2f, glm::vec4{0.6f, 0.05f, 0.2f, 1.0f}, true, 0.2f,
                         Accessory::Horns, {0.22f, 0.06f, 0.32f, 1.0f}, false, 7.0f, {0.75f, 0.3f, 1.0f, 0.35f}};

// The footprint emitter on its place (child 3), with its two foot anchors: a stain the character
// walks out of starts its trail.
FootPrintController& footPrints(qb::Engine& e, qb::GameObject& root) {
    return levelprefab::footPrintEmitter(e, *parts::footPrints(root));
}

// What sets the two characters the player steers apart; the rest of them is the same.
struct Steered {
    const char* name;
    std::string_view tag;
    const Look& look;
    float reach;          // of the detection object
    bool detectionOn;     // whether the detection object is on from the start
    AddRule rule;         // the detection object's catch rule
};

// The player's seeker catches once the match enables it; the controlled agent frees caged
// agents from the start of a Hide match.
const Steered kControlledAgent{"ControlledAgent", role::kControlledAgent, kControlledLook, kControlledAgentReach, true,
                               addRule<ControlledAgentSeekDetection>};
const Steered kPlayerSeeker{"PlayerSeeker", role::kPlayerSeeker, kPlayerSeekerLook, kSeekerReach, false,
                            addRule<PlayerSeekDetection>};

// A character with a CharacterMover and a PlayerController, its parts wired to the controller.
qb::GameObject& steered(qb::Engine& e, qb::GameObject* parent, const Steered& kind) {
    qb::GameObject& root = character(e, parent, kind.name, kind.tag, kind.look);
    auto& m = mover(root, kind.look);
    auto& pc = root.add<PlayerController>();
    pc._charController = &m;
    pc._animator = root.get<qb::Animator>();
    pc.Cage = parts::cage(root);
    pc.footPrintController = &footPrints(e, root);
    pc.DetectionObject = &detection(e, root, kind.look, kind.reach, kind.detectionOn, kind.rule);
    return root;
}

// A seeker that patrols on a NavAgent, with its contact capsule and its controller `Controller`
// (the AI seeker's or the big enemy's) holding the navigation agent and the animator; the
// caller adds the rest of its parts.
template <class Controller>
Controller& patrolling(qb::Engine& e, qb::GameObject* parent, const char* name, std::string_view tag, const Look& look) {
    qb::GameObject& root = character(e, parent, name, tag, look);
    auto& nav = root.add<qb::NavAgent>();
    nav.radius = look.radius;
    contactCapsule(root, look);
    auto& controller = root.add<Controller>();
    controller.agent = &nav;
    controller.animator = root.get<qb::Animator>();
    return controller;
}

}  // namespace

glm::vec4 crowdColour(int i) {
    static const std::array<glm::vec4, 8> palette{{
        // Pastels round the colour wheel, none near the player's own blue or the seekers' reds.
        {1.0f, 0.86f, 0.35f, 1.0f},   // butter
        {0.66f, 0.9f, 0.45f, 1.0f},   // lime
        {1.0f, 0.62f, 0.78f, 1.0f},   // pink
        {0.45f, 0.88f, 0.78f, 1.0f},  // mint
        {0.78f, 0.64f, 1.0f, 1.0f},   // lavender
        {1.0f, 0.72f, 0.5f, 1.0f},    // peach
        {0.93f, 0.55f, 0.95f, 1.0f},  // orchid
        {0.85f, 0.92f, 0.55f, 1.0f},  // pistachio
    }};
    const int n = static_cast<int>(palette.size());
    return palette[static_cast<size_t>(((i % n) + n) % n)];
}

qb::GameObject& agent(qb::Engine& e, qb::GameObject& parent, int colour, float speed) {
    Look look = kAgentLook;
    look.body = crowdColour(colour);
    qb::GameObject& root = character(e, &parent, "Agent", role::kCrowdMember, look);
    auto& nav = root.add<qb::NavAgent>();
    nav.radius = look.radius;
    nav.setSpeed(speed);
    contactCapsule(root, look);
    footPrints(e, root);
    return root;
}

qb::GameObject& controlledAgent(qb::Engine& e, qb::GameObject* parent) { return steered(e, parent, kControlledAgent); }

qb::GameObject& showcase(qb::Engine& e, qb::GameObject* parent) {
    Look look = kControlledLook;
    look.ring.reset();
    look.own = false;
    return character(e, parent, "Showcase", "", look);
}

qb::GameObject& playerSeeker(qb::Engine& e, qb::GameObject* parent) { return steered(e, parent, kPlayerSeeker); }

qb::GameObject& aiSeeker(qb::Engine& e, qb::GameObject* parent) {
    auto& ai = patrolling<AutoPlayerController>(e, parent, "AISeeker", role::kAiSeeker, kAiSeekerLook);
    qb::GameObject& root = ai.gameObject();
    ai.footPrintController = &footPrints(e, root);
    ai.DetectionObject = &detection(e, root, kAiSeekerLook, kAiSeekerDetection.reach, false, addRule<AutoPlayerSeekDetection>);
    seekerDetection(*ai.DetectionObject.get(), {1.0f, 0.45f, 0.1f, 0.9f});
    shapeDetection(root, kAiSeekerDetection);
    return root;
}

qb::GameObject& bigEnemy(qb::Engine& e, qb::GameObject* parent) {
    auto& big = patrolling<BigEnemyController>(e, parent, "BigEnemy", role::kBigEnemy, kBigEnemyLook);
    qb::GameObject& root = big.gameObject();
    big.Cage = parts::cage(root);
    big.DetectionObject = &detection(e, root, kBigEnemyLook, kBigEnemyDetection.reach, false, addRule<BigEnemySeekDetection>);
    seekerDetection(*big.DetectionObject.get(), {0.8f, 0.25f, 1.0f, 0.9f});
    shapeDetection(root, kBigEnemyDetection);
    return root;
}

void shapeDetection(qb::GameObject& seeker, const DetectionShape& shape) {
    qb::GameObject* detection = parts::detection(seeker);
    if (!detection) return;
    const std::vector<qb::Collider*> volumes = detection->getAll<qb::Collider>();
    if (volumes.empty()) return;
    // The sphere keeps its height (half the body's); the gaze's boxes stand as tall as the body.
    const float height = volumes.front()->center.y * 2.0f;
    volumes.front()->radius = shape.reach;
    const float slope = std::tan(glm::radians(shape.halfAngle));
    const float depth = shape.length / static_cast<float>(kGazeSteps);
    for (std::size_t i = 1; i < volumes.size(); ++i) {
        // Each box as wide as the wedge is halfway along it, so that together they follow it.
        const float middle = depth * (static_cast<float>(i) - 0.5f);
        qb::Collider& box = *volumes[i];
        box.size = {2.0f * slope * middle, height, depth};
        box.center = {0, height * 0.5f, middle};
        box.setEnabled(shape.length > 0.0f);
    }
    if (auto* look = detection->get<qb::LookParts>(); look && look->parts.size() == 2) {
        look->parts[0].position = {0, 0.05f, 0};
        look->parts[0].size = {2.0f * shape.reach, 1.0f, 2.0f * shape.reach};
        look->parts[1].position = {0, 0.055f, shape.length * 0.5f};
        look->parts[1].size = {2.0f * slope * shape.length, 1.0f, shape.length};
    }
}

}  // namespace prefab
