#pragma once
// The music of the completion card: once the win jingle has sounded and the card is up, a calm
// loop plays under it until the card goes (the gameplay scene, which carries this, is loaded
// afresh by every way on). It follows the sound setting as every source does.
//
// Recipe (the gameplay scene): add it with `Loop` a looping source of its own and `CardShown`
// telling whether the completion card is on screen.
//
// Limits: only with a Sounds instance (no Sounds, no sound); the loop's volume is 0 while the
// sound is switched off, else 1.
#include <functional>

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ResultMusic : public qb::Component {
public:
    qb::Handle<qb::SoundSource> Loop;
    std::function<bool()> CardShown;

    void onFrame() override;
};
