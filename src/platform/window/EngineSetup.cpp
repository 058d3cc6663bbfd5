/*
 * Fills an engine with default-made services in two independent steps, one for the engine's own
 * systems and one for the platform services. Each line names only a type and leaves it to
 * installServiceOnce to keep an instance that is already there, so a caller's own variant must be
 * installed before these functions run. Nothing is kept here between calls.
 */
#include "platform/window/EngineSetup.h"

#include "platform/audio/AudioSystem.h"
#include "platform/components/NavigationSystem.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/render/FloatingTexts.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/WallClock.h"
#include "platform/tween/Tweens.h"
#include "platform/window/Display.h"
#include "platform/window/Screenshot.h"
#include "platform/input/TapRouter.h"

namespace qb {

void installEngineSystems(Engine& engine) {
    // What others use comes first, so that it is gone last (services go in reverse order).
    engine.installServiceOnce<Screen>();
    engine.installServiceOnce<Pointer>();
    engine.installServiceOnce<TapRouter>();
    engine.installServiceOnce<Tweens>();
    engine.installServiceOnce<PhysicsSystem>();
    engine.installServiceOnce<NavigationSystem>();
    engine.installServiceOnce<AudioSystem>();
    engine.installServiceOnce<FloatingTexts>();
    // Being last, it goes first, while the services above still exist. It costs little until a
    // shot is asked for, as its context and renderer are made on first use.
    engine.installServiceOnce<OffscreenRenderer>();
}

void installServiceStandIns(Engine& engine) {
    engine.installServiceOnce<Analytics>();
    engine.installServiceOnce<App>();
    engine.installServiceOnce<WallClock>();
    engine.installServiceOnce<Haptics>();
    engine.installServiceOnce<Attribution>();
    engine.installServiceOnce<LocalNotifications>();
}

}  // namespace qb
