#pragma once
// A particle effect (confetti, pickup bursts). Play starts an emission burst; stop ends
// emission and, with clear, removes the live particles at once. The renderer draws the
// particles from `age` and `seed`; game code only plays, stops and clears.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

class ParticleEffect : public Component {
public:
    enum class Style { Burst, Confetti };
    Style style = Style::Burst;
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float duration = 1.0f;   // authored length of one burst, seconds

    void play() { playing_ = true; emitting_ = true; alive_ = true; age = 0.0f; ++plays_; }
    // Stops emission; `clear` also removes the live particles at once. Child effects follow.
    void stop(bool clear);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool hasLiveParticles() const { return alive_; }
    int plays() const { return plays_; }

    float age = 0.0f;   // seconds since play, advanced by the renderer

private:
    bool playing_ = false, emitting_ = false, alive_ = false;
    int plays_ = 0;
};

}  // namespace qb
