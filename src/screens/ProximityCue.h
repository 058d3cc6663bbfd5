#pragma once
// A hint for a seeker hunting an invisible crowd: while a hidden member of the crowd is within
// `radius` metres of the player's seeker, the seeker's ring pulses, a soft ping sounds and a
// light vibration is felt, the quicker the closer the nearest one is (`fastest` seconds apart
// right beside it, `slowest` at the radius). It says "near", never where: the hidden members
// stay invisible, and nothing of the match changes.
//
// Recipe (the gameplay scene's builder):
//   auto& cue = holder.add<ProximityCue>();
//   cue.on = cues.proximity.on; cue.radius = 5; cue.fastest = 0.3f; cue.slowest = 1.4f;
//   cue.Ring = parts::marker(playerSeeker);   // the ring on the ground that pulses
//   cue.Ping = &pingSource;                    // a sound source of its own (not one of Sounds')
//
// Only in a Seek match that runs (mode Play, not ended). Every frame it measures (near()); a
// routine pulses once something is near and the period its nearness asks for has passed since
// the last pulse (the first comes at once; coming closer quickens the next one). The ping
// is silent while the sound is switched off and the vibration is left out while vibration is;
// the vibration goes to the haptics service aside, so the game's own record of vibrations
// keeps only its events.
//
// Limits: distances on the ground (x, z); the crowd is read from the level's container.
#include <optional>

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// Seconds between two pulses with the nearest hidden member `distance` metres away: `fastest`
// at 0, `slowest` at `radius`, in a straight line between; none beyond the radius.
std::optional<float> proximityPeriod(float distance, float radius, float fastest, float slowest);

class ProximityCue : public qb::Component {
public:

    struct Near {
        bool active = false;
        std::optional<float> distance;   // metres to the nearest hidden member within the radius
        std::optional<float> period;     // seconds between pulses
    };

    bool on = true;
    float radius = 5.0f;
    float fastest = 0.3f;
    float slowest = 1.4f;
    qb::Handle<qb::GameObject> Ring;
    qb::Handle<qb::SoundSource> Ping;

    void onStart() override;
    void onFrame() override;

    const Near& near() const { return near_; }
    int pulses() const { return pulses_; }

private:
    qb::Routine Beating();
    void Pulse();
    Near measure() const;
    void swellRing();

    Near near_;
    int pulses_ = 0;
    double pulsedAt_ = -1e9;   // game time of the last pulse
};
