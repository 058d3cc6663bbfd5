// The stock clips: two music loops and fifteen effects, each a short recipe of the synth.
// Lengths are fixed here so that the audio system knows them before anything is made.
#include "platform/audio/ClipLibrary.h"

namespace qb {
namespace {

using namespace synth;

// Sustain is 0, so the sound dies away by itself once attack and decay have passed; the release
// matters where the sound is cut before that.
Envelope pluck(float decay, float release = 0.03f) { return {0.004f, decay, 0.0f, release}; }

// One step of the walk: a foot lands at every low of the walk's bob (1.8 sways a second).
constexpr float kStepSeconds = 1.0f / 3.6f;

// {45, 3, 7} stands for the notes 45, 48 and 52; a third of 3 makes the chord minor, 4 major.
struct Chord {
    float root;                 // MIDI of the root in octave 3
    float third, fifth;         // semitones above the root
};

// Drums shared by the loops.
Samples kick() { return sweep(150.0f, 45.0f, 0.14f, Wave::Sine, pluck(0.12f), 0.8f); }
// The seed picks the noise pattern, so hits with different seeds do not sound identical. The short
// tone under the noise gives the drum its body.
Samples snare(uint32_t seed) {
    Samples s = noise(0.16f, pluck(0.14f), 0.4f, seed, 0.25f);
    mixInto(s, tone(190.0f, 0.08f, Wave::Triangle, pluck(0.07f), 0.3f), 0.0f);
    return s;
}
Samples hat(uint32_t seed, float volume) { return noise(0.035f, pluck(0.03f, 0.005f), volume, seed, 0.0f); }

// Eight bars of four beats at 100 bpm: a beat is 0.6 s, so 32 beats last 19.2 s, the length
// registered below. Chords, bass, soft offbeat noise and a melody are added into one buffer. Each
// note fades to 0 by its own end, so the loop's seam does not click.
Samples calmLoop() {
    const float bpm = 100.0f, beat = 60.0f / bpm;
    const Chord chords[] = {{48, 4, 7}, {45, 3, 7}, {41, 4, 7}, {43, 4, 7},
                            {48, 4, 7}, {45, 3, 7}, {38, 3, 7}, {43, 4, 7}};
    Samples out = silence(32 * beat);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const float at = bar * 4 * beat;
        // The chord {48, 4, 7} sounds as 60, 64 and 67, with the bass below at 36.
        for (float st : {0.0f, c.third, c.fifth})
            mixInto(out, tone(midiToHz(c.root + 12 + st), 4 * beat, Wave::Triangle, {0.25f, 0.5f, 0.7f, 0.4f}, 0.07f), at);
        // Two bass notes a bar, on the first and third beats.
        for (int half = 0; half < 2; ++half)
            mixInto(out, tone(midiToHz(c.root - 12), 2 * beat, Wave::Triangle, {0.01f, 0.6f, 0.5f, 0.2f}, 0.28f),
                    at + half * 2 * beat);
        for (int off = 0; off < 4; ++off)
            mixInto(out, noise(0.05f, pluck(0.045f, 0.005f), 0.05f, uint32_t(bar * 8 + off), 0.2f), at + (off + 0.5f) * beat);
    }
    // Each note is a MIDI number and its beats; a negative number is a rest. The beats must add up
    // to 32, or the tune ends early or runs past the chords.
    const std::vector<Note> melody = {
        {76, 1}, {79, 1}, {81, 1}, {79, 1},   {76, 1.5f}, {74, 0.5f}, {72, 2},   {69, 1}, {72, 1}, {74, 1}, {72, 1},
        {74, 2}, {-1, 2},                     {76, 1}, {79, 1}, {84, 1.5f}, {81, 0.5f}, {79, 1}, {76, 1}, {74, 1}, {72, 1},
        {74, 1}, {77, 1}, {76, 1}, {74, 1},   {71, 1}, {74, 1}, {72, 2}};
    mixInto(out, sequence(melody, bpm, Wave::Sine, {0.01f, 0.25f, 0.45f, 0.12f}, 0.2f), 0.0f);
    // The layers simply add up, so the sum is scaled to a known peak at the end.
    normalize(out, 0.55f);
    return out;
}

// Built like the calm loop, with drums: 32 beats at 124 bpm, about 15.48 s. Changing the tempo or
// bar count means changing the registered length too, or the loop is cut or padded with silence.
Samples upbeatLoop() {
    const float bpm = 124.0f, beat = 60.0f / bpm;
    const Chord chords[] = {{45, 3, 7}, {41, 4, 7}, {48, 4, 7}, {43, 4, 7},
                            {45, 3, 7}, {41, 4, 7}, {48, 4, 7}, {43, 4, 7}};
    Samples out = silence(32 * beat);
    // Made once, since each kick is the same; snares and hats are made per hit with their own
    // seeds.
    const Samples k = kick();
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const float at = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            mixInto(out, k, at + b * beat);
            // Snares fall on the second and fourth beats.
            if (b % 2 == 1) mixInto(out, snare(uint32_t(bar * 4 + b)), at + b * beat);
        }
        for (int e = 0; e < 8; ++e) {
            // The hats between the beats (odd e) are the louder ones.
            mixInto(out, hat(uint32_t(100 + bar * 8 + e), e % 2 ? 0.09f : 0.05f), at + e * 0.5f * beat);
            // The fourth and eighth notes of the bar jump up an octave: root 45 gives 33, 33, 33,
            // 45, twice.
            const float bassNote = c.root - 12 + (e % 4 == 3 ? 12 : 0);
            mixInto(out, tone(midiToHz(bassNote), 0.5f * beat, Wave::Saw, pluck(0.2f), 0.22f), at + e * 0.5f * beat);
        }
        // Short chords halfway between the beats, leaving the beats to the drums.
        for (int off = 0; off < 4; ++off)
            for (float st : {0.0f, c.third, c.fifth})
                mixInto(out, tone(midiToHz(c.root + 12 + st), 0.4f * beat, Wave::Triangle, pluck(0.15f), 0.05f),
                        at + (off + 0.5f) * beat);
    }
    // Sixteen beats, one bar to a line. The last bar is exactly five entries, which the repeat
    // below relies on.
    const std::vector<Note> phrase = {
        {69, .5f}, {72, .5f}, {76, .5f}, {81, .5f}, {79, .5f}, {76, .5f}, {72, .5f}, {76, .5f},
        {77, 1},   {76, .5f}, {72, .5f}, {69, 1},   {-1, 1},
        {67, .5f}, {72, .5f}, {76, .5f}, {79, .5f}, {76, 1},   {72, 1},
        {74, 1},   {71, .5f}, {67, .5f}, {74, 1.5f}, {-1, .5f}};
    std::vector<Note> lead = phrase;
    // The repeat leaves out the phrase's last five entries (4 beats) and gets a new 4-beat ending,
    // so the lead fills 16 + 12 + 4 = 32 beats.
    lead.insert(lead.end(), phrase.begin(), phrase.end() - 5);
    lead.insert(lead.end(), {{79, .5f}, {77, .5f}, {76, .5f}, {74, .5f}, {71, 1}, {-1, 1}});
    mixInto(out, sequence(lead, bpm, Wave::Square, {0.005f, 0.12f, 0.35f, 0.05f}, 0.12f), 0.0f);
    normalize(out, 0.6f);
    return out;
}

// Each pair is a frequency and its start in seconds. Notes longer than the gap to the next overlap
// and add up, and the buffer grows to the end of the last one.
Samples notes(std::initializer_list<std::pair<float, float>> hzAt, float each, Wave w, Envelope env, float volume) {
    Samples out;
    for (auto [hz, at] : hzAt) mixInto(out, tone(hz, each, w, env, volume), at);
    return out;
}

}  // namespace

// Only names and lengths are set here; a recipe runs when its samples are first wanted. A recipe
// longer than its length is cut, so the two must be changed together.
void registerStockClips(ClipLibrary& lib) {
    lib.registerGenerator("music_calm", 32 * 60.0 / 100.0, calmLoop);
    lib.registerGenerator("music_upbeat", 32 * 60.0 / 124.0, upbeatLoop);

    lib.registerGenerator("click", 0.06, [] {
        Samples s = tone(1400.0f, 0.06f, Wave::Sine, pluck(0.045f, 0.01f), 0.6f);
        mixInto(s, noise(0.012f, pluck(0.01f, 0.002f), 0.25f, 1, 0.1f), 0.0f);
        return s;
    });
    lib.registerGenerator("pop", 0.18, [] { return sweep(300.0f, 900.0f, 0.18f, Wave::Sine, pluck(0.15f, 0.02f), 0.7f); });
    // The second note ends at 0.12 + 0.55 = 0.67 s; the rest is padding.
    lib.registerGenerator("chime", 0.7, [] {
        return notes({{1046.5f, 0.0f}, {1568.0f, 0.12f}}, 0.55f, Wave::Sine, {0.003f, 0.5f, 0.0f, 0.05f}, 0.45f);
    });
    lib.registerGenerator("sparkle", 0.5, [] {
        return notes({{1046.5f, 0.0f}, {1318.5f, 0.07f}, {1568.0f, 0.14f}, {2093.0f, 0.21f}}, 0.25f, Wave::Sine,
                     pluck(0.22f), 0.35f);
    });
    lib.registerGenerator("tick", 0.05, [] {
        Samples s = tone(1000.0f, 0.05f, Wave::Triangle, pluck(0.03f, 0.005f), 0.6f);
        mixInto(s, noise(0.01f, pluck(0.008f, 0.002f), 0.3f, 2, 0.3f), 0.0f);
        return s;
    });
    // Notes of 0.18 s start 0.2 s apart, which leaves a short gap between them.
    lib.registerGenerator("buzz", 0.4, [] {
        return notes({{220.0f, 0.0f}, {185.0f, 0.2f}}, 0.18f, Wave::Square, {0.005f, 0.05f, 0.8f, 0.03f}, 0.5f);
    });
    lib.registerGenerator("ding", 0.55, [] {
        Samples s = tone(880.0f, 0.15f, Wave::Sine, pluck(0.12f), 0.45f);
        mixInto(s, tone(1318.5f, 0.45f, Wave::Sine, {0.003f, 0.4f, 0.0f, 0.04f}, 0.5f), 0.1f);
        return s;
    });
    // Three quick rising notes, then a held chord from 0.39 s to 1.59 s.
    lib.registerGenerator("fanfare", 1.6, [] {
        Samples s = notes({{523.3f, 0.0f}, {659.3f, 0.13f}, {784.0f, 0.26f}}, 0.14f, Wave::Square,
                          {0.005f, 0.05f, 0.7f, 0.03f}, 0.3f);
        // Only the top note is a square wave; the softer triangles below keep the chord from
        // turning harsh.
        for (float hz : {1046.5f, 784.0f, 659.3f})
            mixInto(s, tone(hz, 1.2f, hz > 1000 ? Wave::Square : Wave::Triangle, {0.01f, 0.3f, 0.6f, 0.4f}, 0.22f), 0.39f);
        normalize(s, 0.8f);
        return s;
    });
    lib.registerGenerator("sad_trombone", 1.8, [] {
        Samples s;
        const float hz[] = {392.0f, 370.0f, 349.2f, 329.6f};
        const float at[] = {0.0f, 0.35f, 0.7f, 1.05f};
        // The first three notes hold their pitch; the last is longer and sags by 3%, from 329.6 to
        // about 320 Hz, ending at 1.05 + 0.75 = 1.8 s.
        for (int i = 0; i < 4; ++i) {
            const float len = i == 3 ? 0.75f : 0.33f;
            mixInto(s, sweep(hz[i], hz[i] * (i == 3 ? 0.97f : 1.0f), len, Wave::Saw, {0.02f, 0.1f, 0.8f, 0.1f}, 0.4f), at[i]);
        }
        return s;
    });
    lib.registerGenerator("swish", 0.3, [] { return noise(0.3f, {0.08f, 0.15f, 0.3f, 0.07f}, 0.5f, 3, 0.6f); });
    lib.registerGenerator("clang", 0.7, [] {
        Samples s;
        // The frequencies are not whole multiples of the lowest, which makes the ring metallic.
        // Higher ones are quieter: 0.3 at 523 Hz, about 0.09 at 3070 Hz.
        for (float hz : {523.0f, 1410.0f, 2230.0f, 3070.0f})
            mixInto(s, tone(hz, 0.7f, Wave::Sine, {0.001f, 0.6f, 0.0f, 0.05f}, 0.25f * 523.0f / hz + 0.05f), 0.0f);
        mixInto(s, noise(0.03f, pluck(0.025f, 0.004f), 0.4f, 4, 0.2f), 0.0f);
        normalize(s, 0.8f);
        return s;
    });
    lib.registerGenerator("bubble_up", 0.36, [] {
        Samples s;
        // Three rising blips, each starting higher: 400 to 800, 650 to 1100 and 900 to 1400 Hz.
        for (int i = 0; i < 3; ++i)
            mixInto(s, sweep(400.0f + i * 250.0f, 800.0f + i * 300.0f, 0.11f, Wave::Sine, pluck(0.1f, 0.01f), 0.5f), i * 0.12f);
        return s;
    });
    lib.registerGenerator("coin", 0.36, [] {
        Samples s = tone(987.8f, 0.07f, Wave::Square, {0.002f, 0.02f, 0.9f, 0.005f}, 0.35f);
        // Starts just as the first note ends, so the pitch leaps without a gap.
        mixInto(s, tone(1318.5f, 0.28f, Wave::Square, {0.002f, 0.25f, 0.0f, 0.02f}, 0.35f), 0.07f);
        return s;
    });
    // Slower to swell and darker than the swish: 0.2 s of attack against 0.08, smoothing 0.85
    // against 0.6.
    lib.registerGenerator("whoosh", 0.5, [] { return noise(0.5f, {0.2f, 0.25f, 0.2f, 0.05f}, 0.55f, 5, 0.85f); });
    // Two soft steps, left and right, at the walking cadence of the characters' stride (a foot
    // lands at every low of their walk's bob, 3.6 times a second): a dull scuff of dark noise
    // over a faint low knock, short and well under the music.
    lib.registerGenerator("footsteps", 2 * kStepSeconds, [] {
        // The second step is over by about 0.35 s; the silence up to 0.56 s keeps the cadence even
        // when the clip goes round.
        Samples s = silence(2.0f * kStepSeconds);
        for (int foot = 0; foot < 2; ++foot) {
            const float at = static_cast<float>(foot) * kStepSeconds;
            // The feet differ in noise seed, and below in knock pitch, so the pair does not sound
            // like one step repeated.
            mixInto(s, noise(0.07f, {0.003f, 0.05f, 0.0f, 0.015f}, 0.1f, uint32_t(20 + foot), 0.9f), at);
            mixInto(s, sweep(foot ? 110.0f : 120.0f, 70.0f, 0.06f, Wave::Sine, pluck(0.045f, 0.01f), 0.04f), at);
        }
        return s;
    });
    lib.registerGenerator("thud", 0.09, [] {
        Samples s = sweep(140.0f, 60.0f, 0.09f, Wave::Sine, pluck(0.08f, 0.01f), 0.6f);
        mixInto(s, noise(0.04f, pluck(0.035f, 0.005f), 0.15f, 6, 0.8f), 0.0f);
        return s;
    });
}

}  // namespace qb
