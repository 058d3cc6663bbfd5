/*
 * Starts and halts the card's loop from the state found each frame, remembering nothing in
 * between.
 */
#include "audio/ResultMusic.h"

#include "audio/Sounds.h"

void ResultMusic::onFrame() {
    auto* loop = Loop.get();
    auto* sounds = Sounds::Instance.get();
    if (!loop) return;
    const bool card = sounds && CardShown && CardShown();
    // The jingle leads in: the loop waits for its end.
    const auto* jingle = sounds ? sounds->GameCompletionSound.get() : nullptr;
    const bool play = card && !(jingle && jingle->isPlaying());
    if (play && !loop->isPlaying()) loop->play();
    // Tests `card`, not `play`: a jingle starting later leaves a running loop alone.
    if (!card && loop->isPlaying()) loop->halt();
    if (loop->isPlaying()) loop->setVolume(sounds && sounds->isMuted() ? 0.0f : 1.0f);
}
