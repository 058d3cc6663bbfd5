#pragma once
// A small synthesiser for the game's clips: tones, sweeps and noise bursts with envelopes,
// note sequences, mixing. Everything is mono float samples in -1..1 at kSampleRate, made by
// fixed arithmetic (the noise is a hash of the sample index and a seed), so a clip is the same
// on every machine.
//
// Recipe:
//   using namespace qb::synth;
//   Samples ding = tone(880, 0.3f, Wave::Sine, {0.005f, 0.25f, 0.0f, 0.05f});
//   Samples hit = noise(0.08f, {0.001f, 0.07f, 0.0f, 0.01f}, 0.6f, /*seed*/ 3, /*smooth*/ 0.5f);
//   mixInto(ding, hit, 0.0f);
//   library.registerClip("ding", ding);
//
// Limits: no filters beyond a one-pole smoothing of noise; no stereo; clips are made whole in
// memory (a few seconds each).
#include <cstdint>
#include <vector>

namespace qb::synth {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds, sustain as a level 0..1. The release starts at the
// end of the sound's length, inside it (the sound is silent at its last sample).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// The envelope's level at `t` seconds of a sound `length` seconds long.
float envelopeAt(const Envelope& env, float t, float length);
float midiToHz(float note);
float oscillator(Wave wave, float phase);   // phase in cycles

Samples silence(float seconds);
Samples tone(float hz, float seconds, Wave wave, Envelope env, float volume = 0.5f);
// The pitch glides from `fromHz` to `toHz` over the sound (exponentially, as ears hear).
Samples sweep(float fromHz, float toHz, float seconds, Wave wave, Envelope env, float volume = 0.5f);
// `smooth` 0..1: 0 white noise, towards 1 ever darker (a one-pole low-pass).
Samples noise(float seconds, Envelope env, float volume, uint32_t seed, float smooth = 0.0f);

// A melody: notes (MIDI numbers, or a rest) of so many beats each, at `bpm`.
struct Note {
    float midi;    // < 0 for a rest
    float beats;
};
Samples sequence(const std::vector<Note>& notes, float bpm, Wave wave, Envelope env, float volume = 0.5f);

// Adds `src` times `gain` into `dst` from `atSeconds`, growing `dst` when needed.
void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain = 1.0f);
// Scales so the loudest sample is `peak`.
void normalize(Samples& s, float peak);
float seconds(const Samples& s);

}  // namespace qb::synth
