#pragma once
// The wheel registry of a level that holds a vehicle: the spike trap finds a wheel here by its
// name ("FL", "BL", "FR", "BR").
//
// Recipe: one per level with a vehicle; set the four wheel colliders (each a qb::Collider whose
// radius is the wheel's, on an object named like the wheel). Registers Instance when created.
// Limits: no operations; the registry never checks that the wheels exist.
#include <string>

#include "platform/components/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class WheelsDetector : public qb::Component {
public:
    static qb::Handle<WheelsDetector> Instance;   // the registered registry; set when created

    qb::Handle<qb::Collider> FL;   // front left wheel
    qb::Handle<qb::Collider> BL;   // back left wheel
    qb::Handle<qb::Collider> FR;   // front right wheel
    qb::Handle<qb::Collider> BR;   // back right wheel

    // The wheel collider named `name`, or nullptr for any other name or an absent wheel.
    qb::Collider* Wheel(const std::string& name) const;

    void onCreate() override;
};
