#include "content/ResultClips.h"

#include <vector>

namespace {

using namespace qb::synth;

Envelope pluck(float decay, float release = 0.03f) { return {0.004f, decay, 0.0f, release}; }

// Soft chords, a slow bass and a music-box line over them: the card's calm after the jingle.
Samples resultLoop() {
    const float bpm = 84.0f, beat = 60.0f / bpm;
    const float roots[] = {48, 53, 45, 43};   // C, F, A minor, G
    const float thirds[] = {4, 4, 3, 4};
    Samples out = silence(16 * beat);
    for (int bar = 0; bar < 4; ++bar) {
        const float at = bar * 4 * beat, root = roots[bar];
        for (float st : {0.0f, thirds[bar], 7.0f})
            mixInto(out, tone(midiToHz(root + 12 + st), 4 * beat, Wave::Sine, {0.4f, 0.6f, 0.6f, 0.5f}, 0.08f), at);
        mixInto(out, tone(midiToHz(root - 12), 4 * beat, Wave::Triangle, {0.05f, 1.0f, 0.5f, 0.4f}, 0.22f), at);
        // The arpeggio: up the chord and back, an eighth each.
        const float steps[] = {0, thirds[bar], 7, 12, 7, thirds[bar], 0, 7};
        for (int e = 0; e < 8; ++e)
            mixInto(out, tone(midiToHz(root + 24 + steps[e]), 0.45f * beat, Wave::Sine, pluck(0.35f, 0.05f), 0.12f),
                    at + e * 0.5f * beat);
    }
    // Quiet enough that the card's clicks and the jingle before it stand 6 to 8 dB over it.
    normalize(out, 0.37f);
    return out;
}

// Two falling notes, a little out of tune with each other: short, not a wail.
Samples lossSting() {
    Samples s = tone(466.2f, 0.22f, Wave::Triangle, {0.005f, 0.15f, 0.5f, 0.05f}, 0.5f);
    mixInto(s, sweep(349.2f, 311.1f, 0.6f, Wave::Triangle, {0.01f, 0.3f, 0.4f, 0.25f}, 0.5f), 0.2f);
    mixInto(s, sweep(174.6f, 155.6f, 0.6f, Wave::Sine, {0.01f, 0.3f, 0.4f, 0.25f}, 0.35f), 0.2f);
    // 6 to 8 dB over the match's music, as the other effects are.
    normalize(s, 0.72f);
    return s;
}

// A muted tap: a low sine blip with a breath of dark noise, no bright edge.
Samples softClick() {
    Samples s = tone(660.0f, 0.05f, Wave::Sine, pluck(0.04f, 0.008f), 0.55f);
    mixInto(s, noise(0.015f, pluck(0.012f, 0.003f), 0.12f, 9, 0.7f), 0.0f);
    return s;
}

}  // namespace

void registerResultClips(qb::ClipLibrary& clips) {
    clips.registerGenerator(kResultLoopClip, kResultLoopSeconds, resultLoop);
    clips.registerGenerator(kLossStingClip, 0.85, lossSting);
    clips.registerGenerator(kSoftClickClip, 0.06, softClick);
}
