#pragma once
// The order of the engine's systems inside a frame, in one list. Each system names its entry
// (EngineSystem::systemOrder()); within each of a frame's system hooks (physics step, input,
// advance, render; see the frame in Engine.h) the systems run top to bottom of this list,
// whatever order they were installed in.
//
// Recipe (a new system): add an entry where it must run, with the reason, and return it:
//     SystemOrder systemOrder() const override { return SystemOrder::Tweens; }
//
// Limits: one entry per kind of system; two systems of one entry would run in the order they
// were installed.

namespace qb {

enum class SystemOrder {
    // --- input (the frame's input phase, before the frame calls) ------------------------------
    // A released button's action runs first, so it is ahead of everything the frame calls read,
    // and a touch that is not a button's reaches the pointer before the pointer is sampled.
    TapRouter,
    // The keyboard and gamepad, sampled before the focus that reads them.
    Keys,
    // Presses the focused button from this frame's keys, as a tap would: before the pointer.
    ButtonFocus,
    // The game's pointer, sampled last, with what the tap router passed on this frame.
    Pointer,

    // --- physics step -------------------------------------------------------------------------
    // Contacts, after the behaviours' physics-step calls of the same step (the frame runs it).
    Physics,

    // --- advance (after the routines due, by the frame's game time) ---------------------------
    // The ad services deliver their due reports first, on the main thread, before anything of
    // the look moves; rewarded before app-open, the order the game has always set them up in.
    RewardedAds,
    AppOpenAds,
    // Tweens before navigation: a tween that moves a nav body's object is a warp navigation sees
    // in the same frame.
    Tweens,
    Navigation,
    // Sound sources age after everything that may have played them this frame; the mixer then
    // hands the result to the device.
    Audio,
    Mixer,
    // The look's clocks last: nothing the game's rules read depends on them.
    VisualClock,
    FloatingTexts,

    // --- render (after the after-frame calls) -------------------------------------------------
    // Draws the frame as the after-frame calls (the camera) left it.
    Renderer,
};

}  // namespace qb
