#include "content/Vehicle.h"

#include <string>

#include "content/BurstTyre.h"
#include "content/LevelShapes.h"
#include "content/LevelObjectPrefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/render/LookParts.h"

namespace {

constexpr glm::vec4 kPaint{0.2f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.14f, 1.0f};
constexpr float kGroundClearance = 0.35f;   // the body's underside above the ground
// Wheel centres from the vehicle's middle, and how far the tyre stands out beyond its centre.
constexpr float kWheelInset = 0.55f;
constexpr float kTyreOut = 0.3f;
constexpr float kAxle = 1.25f;

}  // namespace

qb::GameObject& parkedVehicle(qb::Engine& e, qb::GameObject* parent, const LevelPlace& place) {
    qb::GameObject& root = e.createObject("Vehicle", parent);
    root.transform().setPosition({place.position.x, 0.0f, place.position.y});
    root.transform().setLocalEulerAngles({0.0f, place.yaw, 0.0f});

    qb::GameObject& body = e.createObject("Body", &root);
    const glm::vec3 middle{0.0f, kGroundClearance + kVehicleBody.y * 0.5f, 0.0f};
    auto& shell = body.add<qb::Collider>();
    shell.kind = qb::ShapeKind::Box;
    // From the ground up, so that nothing walks under it.
    shell.size = {kVehicleBody.x, kGroundClearance + kVehicleBody.y, kVehicleBody.z};
    shell.center = {0.0f, shell.size.y * 0.5f, 0.0f};
    shell.isStatic = true;
    auto& paint = body.add<qb::MeshRenderer>();
    paint.shape = qb::MeshShape::Box;
    paint.size = kVehicleBody;
    paint.offset = middle;
    paint.material().setColor("_Color", kPaint);
    paint.material().glint = 0.5f;
    // A toy car: a cabin with windows all round, bumpers and lamps (looks only; the body's
    // contact box stays the one above).
    auto& car = body.add<qb::LookParts>();
    const float top = kGroundClearance + kVehicleBody.y;
    const glm::vec4 glass{0.25f, 0.4f, 0.6f, 1.0f};
    car.add(qb::MeshShape::Box, {0, top + 0.35f, -0.25f}, {1.7f, 0.7f, 1.9f}, {0.3f, 0.55f, 0.95f, 1.0f}).glint = 0.5f;
    car.add(qb::MeshShape::Box, {0, top + 0.38f, -0.25f}, {1.74f, 0.42f, 1.6f}, glass).glint = 0.9f;
    car.add(qb::MeshShape::Box, {0, top + 0.38f, -0.25f}, {1.5f, 0.42f, 1.94f}, glass).glint = 0.9f;
    car.add(qb::MeshShape::Box, {0, top + 0.72f, -0.25f}, {1.6f, 0.06f, 1.7f}, {0.9f, 0.92f, 0.95f, 1.0f});
    for (float end : {-1.0f, 1.0f}) {
        car.add(qb::MeshShape::Box, {0, kGroundClearance + 0.15f, end * (kVehicleBody.z * 0.5f + 0.06f)}, {kVehicleBody.x + 0.1f, 0.25f, 0.18f},
                {0.82f, 0.84f, 0.88f, 1.0f})
            .glint = 0.6f;
        for (float side : {-1.0f, 1.0f}) {
            qb::LookPart& lamp = car.add(qb::MeshShape::Sphere, {side * 0.65f, kGroundClearance + 0.6f, end * kVehicleBody.z * 0.5f},
                                         {0.32f, 0.22f, 0.12f}, end > 0 ? glm::vec4(1.0f, 0.97f, 0.75f, 1.0f) : glm::vec4(1.0f, 0.2f, 0.15f, 1.0f));
            lamp.unlit = true;
        }
    }

    struct Wheel {
        const char* name;
        float side;    // -1 left, +1 right
        float along;   // +1 front, -1 back
    };
    for (const Wheel& w : {Wheel{"FL", -1, 1}, Wheel{"FR", 1, 1}, Wheel{"BL", -1, -1}, Wheel{"BR", 1, -1}}) {
        qb::GameObject& wheel = e.createObject(w.name, &root);
        wheel.transform().setLocalPosition({w.side * kWheelInset, kVehicleWheelRadius, w.along * kAxle});
        auto& contact = wheel.add<qb::Collider>();
        contact.kind = qb::ShapeKind::Sphere;
        contact.radius = kVehicleWheelRadius;
        // The tyre: a disc on its side, across the vehicle, out beyond the contact's centre.
        qb::GameObject& disc = e.createObject("Tyre", &wheel);
        disc.transform().setLocalPosition({w.side * kTyreOut, 0.0f, 0.0f});
        disc.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
        auto& tyre = disc.add<qb::MeshRenderer>();
        tyre.shape = qb::MeshShape::Cylinder;
        tyre.size = {kVehicleWheelRadius * 2.0f, 0.3f, kVehicleWheelRadius * 2.0f};
        tyre.material().setColor("_Color", kTyre);
        disc.add<qb::LookParts>().add(qb::MeshShape::Cylinder, {0, 0, 0}, {kVehicleWheelRadius * 1.1f, 0.32f, kVehicleWheelRadius * 1.1f},
                                      {0.85f, 0.86f, 0.9f, 1.0f}).glint = 0.7f;
        // It goes flat, with a puff of dust, if a spike trap bursts the wheel.
        auto& puff = disc.add<qb::ParticleEffect>();
        puff.style = qb::ParticleEffect::Style::Burst;
        puff.color = {0.85f, 0.82f, 0.76f, 1.0f};
        puff.duration = 0.8f;
        auto& flat = disc.add<BurstTyre>();
        flat.Wheel = &contact;
        flat.restRadius = kVehicleWheelRadius;
        flat.Puff = &puff;
    }
    levelprefab::wheelsDetector(e, &root, root);
    return root;
}
