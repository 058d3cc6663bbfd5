#pragma once
// A sound source: one clip, played from the start, halted, with a volume. `playing` is true
// from play() until halt() or, for a clip that does not loop, until its length has passed
// (real time, also while game time is frozen). The audio system plays it through a mixer
// channel of its own where a device exists; without one everything works silently.
#include <string>

#include "platform/core/Component.h"

namespace qb {

class SoundSource : public Component {
public:
    std::string clip;          // name of a clip made by the audio system
    float volume = 1.0f;       // 0..1
    bool loop = false;

    void play();
    void halt();
    void setVolume(float v);
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

    void onEnable() override;
    void onDisable() override;

    // The audio system's bookkeeping.
    void advance(double realSeconds, double clipSeconds) {
        if (!playing_ || loop) return;
        elapsed_ += realSeconds;
        if (clipSeconds > 0 && elapsed_ >= clipSeconds) playing_ = false;
    }

private:
    bool playing_ = false;
    double elapsed_ = 0.0;
    int plays_ = 0;
};

}  // namespace qb
