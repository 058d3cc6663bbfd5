/*
 * Makes sounds as float samples: an oscillator or hashed noise, shaped by an envelope, is layered
 * with mixInto and may be scaled by normalize. Times in seconds become sample counts through one
 * rounding function. The noise comes from a seed, so the same arguments give the same sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Hash.h"

namespace qb::synth {
namespace {

constexpr float kTau = 6.28318530717958647692f;

// Rounds to the nearest sample; negative times count as 0.
size_t count(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate + 0.5f); }

}  // namespace

// The release scales down whatever level the attack, decay or sustain gives near the end. With
// attack 0.004, decay 0.12, sustain 0, release 0.03 and length 0.1, t = 0.085 gives 0.325 * 0.5,
// about 0.16.
float envelopeAt(const Envelope& env, float t, float length) {
    if (t < 0.0f || t >= length) return 0.0f;
    float level;
    if (t < env.attack) level = t / std::max(env.attack, 1e-6f);
    else if (t < env.attack + env.decay) level = 1.0f + (env.sustain - 1.0f) * (t - env.attack) / std::max(env.decay, 1e-6f);
    else level = env.sustain;
    const float untilEnd = length - t;
    if (untilEnd < env.release) level *= untilEnd / std::max(env.release, 1e-6f);
    return level;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 is 880 Hz.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float oscillator(Wave wave, float phase) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(p * kTau);
        case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;   // squares sound louder: tamed
        case Wave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Wave::Saw: return (2.0f * p - 1.0f) * 0.7f;
    }
    return 0.0f;
}

Samples silence(float s) { return Samples(count(s), 0.0f); }

Samples tone(float hz, float s, Wave wave, Envelope env, float volume) { return sweep(hz, hz, s, wave, env, volume); }

Samples sweep(float fromHz, float toHz, float s, Wave wave, Envelope env, float volume) {
    Samples out(count(s));
    // The envelope spans to the last sample, so every sound ends at exactly 0.
    const float span = out.empty() ? 0.0f : float(out.size() - 1) / kSampleRate;
    double phase = 0.0;
    const float ratio = toHz / std::max(fromHz, 1e-3f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kSampleRate;
        // The pitch glides by equal ratios in equal times: 300 to 900 Hz passes about 520 Hz
        // halfway, not 600.
        const float hz = ratio == 1.0f ? fromHz : fromHz * std::pow(ratio, t / std::max(s, 1e-6f));
        out[i] = oscillator(wave, float(phase)) * envelopeAt(env, t, span) * volume;
        // The phase is summed step by step, so a changing frequency causes no jumps; wrapping it
        // keeps it precise in long sounds.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

Samples noise(float s, Envelope env, float volume, uint32_t seed, float smooth) {
    Samples out(count(s));
    const float span = out.empty() ? 0.0f : float(out.size() - 1) / kSampleRate;
    const float keep = std::clamp(smooth, 0.0f, 0.995f);
    float state = 0.0f;
    const uint32_t base = hash(seed + 0x9E3779B9U);
    for (size_t i = 0; i < out.size(); ++i) {
        // Maps the hash's low 16 bits to -1..1: 0 gives -1, 65535 gives 1.
        const float white = float(hash(uint32_t(i) ^ base) & 0xFFFF) / 32767.5f - 1.0f;
        // A running average: the more is kept, the darker the noise. The 0.995 limit leaves some
        // new noise in each sample.
        state = state * keep + white * (1.0f - keep);
        // Darker noise is quieter; bring it back up.
        const float v = state * (1.0f + keep * 3.0f);
        out[i] = std::clamp(v, -1.0f, 1.0f) * envelopeAt(env, float(i) / kSampleRate, span) * volume;
    }
    return out;
}

Samples sequence(const std::vector<Note>& notes, float bpm, Wave wave, Envelope env, float volume) {
    const float beat = 60.0f / std::max(bpm, 1.0f);
    float total = 0.0f;
    for (const Note& n : notes) total += n.beats * beat;
    Samples out = silence(total);
    float at = 0.0f;
    for (const Note& n : notes) {
        const float len = n.beats * beat;
        if (n.midi >= 0.0f) mixInto(out, tone(midiToHz(n.midi), len, wave, env, volume), at);
        at += len;
    }
    // Note offsets and lengths are rounded separately, so mixing can run a sample over; this
    // restores the exact length.
    out.resize(count(total), 0.0f);
    return out;
}

void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
    const size_t start = count(atSeconds);
    // Grows the target as needed, so recipes can start from an empty buffer.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    // Silence is left alone rather than divided by almost nothing.
    if (top <= 1e-9f) return;
    const float k = peak / top;
    for (float& v : s) v *= k;
}

float seconds(const Samples& s) { return float(s.size()) / kSampleRate; }

}  // namespace qb::synth
