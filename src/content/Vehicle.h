#pragma once
// A parked vehicle: a cart whose body blocks the way and whose four wheels are contact shapes
// named "FL", "FR", "BL", "BR", so a spike trap it ever rolled onto would know which one burst.
// Nothing in the game drives it; it stands where the level puts it, with its wheel registry
// (WheelsDetector) beside it.
//
// Recipe (inside a level scene's builder):
//     qb::GameObject& cart = parkedVehicle(engine, &levelObjects, *level.vehicle);
//
// Layout: the root at the ground point, turned to its yaw (+z is its front); child "Body" with
// a static box (kVehicleBody) standing on the wheels; children "FL", "FR", "BL", "BR" with a
// sphere contact shape of the wheel's radius (kVehicleWheelRadius), kept within the body's
// outline, and its tyre (which goes flat with a puff if the wheel bursts, BurstTyre.h); child
// "Wheels" carrying the registry.
//
// Limits: navigation sees the body (LevelGeometry.cpp); the wheels never move.
#include "content/LevelData.h"
#include "platform/core/Engine.h"

qb::GameObject& parkedVehicle(qb::Engine& e, qb::GameObject* parent, const LevelPlace& place);
