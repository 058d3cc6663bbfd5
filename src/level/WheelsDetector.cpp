/*
 * Looks up a wheel's collider by name, reached through a static handle that the newest created
 * instance takes over.
 */
#include "level/WheelsDetector.h"

qb::Handle<WheelsDetector> WheelsDetector::Instance;

void WheelsDetector::onCreate() { Instance = this; }

qb::Collider* WheelsDetector::Wheel(const std::string& name) const {
    if (name == "FL") return FL.get();
    if (name == "BL") return BL.get();
    if (name == "FR") return FR.get();
    if (name == "BR") return BR.get();
    return nullptr;
}
