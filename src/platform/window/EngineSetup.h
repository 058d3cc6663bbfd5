#pragma once
// Setting up an engine: everything the engine's parts and the game ask for with
// engine.service<T>() is installed here, at set-up, before the first scene loads; asking for a
// service that was never installed stops the program (see Engine.h).
//
// Recipe (the desktop game, the driver, a test):
//     qb::Engine engine;
//     engine.installService(std::make_unique<qb::Pointer>(engine));   // any of one's own first
//     qb::installEngineSystems(engine);      // the rest of the engine's own, in their plain form
//     qb::installServiceStandIns(engine);    // a test: the platform services, kept in memory
//
// installEngineSystems: the screen, the pointer and the tap router, tweens, physics,
// navigation, the audio system, floating texts and the offscreen renderer for screenshots.
// Each is harmless while unused (no input, no tween, no collider, no nav body, no sound source,
// no shot asked for). Not here, as their being there is a choice: the keys and the button
// focus (the desktop's controls), the window's renderer and mixer (GameWindow::attach), the
// sound clips and textures (their libraries are installed by whoever registers them), the
// visual clock (the renderer and the driver's screenshots), the stores and the ad services.
//
// installServiceStandIns: the analytics, app identity, wall clock, haptics, attribution and
// reminder services, each in the form that keeps what it is told in memory only.
//
// Limits: neither replaces what is installed already; both may be called more than once.
namespace qb {

class Engine;

void installEngineSystems(Engine& engine);
void installServiceStandIns(Engine& engine);

}  // namespace qb
