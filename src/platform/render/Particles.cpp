/*
 * Turns an effect's age into camera-facing sparks or tumbling paper, appended to the caller's
 * lists as a centre, two half-extents and a colour. Nothing is kept between frames: rnd gives a
 * piece the same numbers on every call, and dragged gives its position directly from the time, so
 * frames may be skipped or repeated. particleLifetime sets the time scale that particlesAlive and
 * buildParticles share. buildLookEffect does the same for figure and pad effects.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/components/ParticleEffect.h"
#include "platform/render/LookPieces.h"

namespace qb {
namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr int kBurstCount = 24;
constexpr int kConfettiCount = 90;

// Fixed per-piece numbers in 0..1: piece i, channel k, play p.
float rnd(int i, int k, int play) {
    uint32_t x = static_cast<uint32_t>(i) * 0x9E3779B1U ^ static_cast<uint32_t>(k) * 0x85EBCA77U ^
                 static_cast<uint32_t>(play) * 0xC2B2AE3DU;
    x ^= x >> 15;
    x *= 0x2C1B3C6DU;
    x ^= x >> 12;
    x *= 0x297A2D39U;
    x ^= x >> 15;
    // The low 24 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Position after t seconds for a start velocity v0 pulled towards a drift velocity vt with
// drag k (1/s): the closed form of dv/dt = k (vt - v).
glm::vec3 dragged(glm::vec3 v0, glm::vec3 vt, float k, float t) {
    // k must not be 0. The result is an offset from the start, 0 at t = 0; a sideways speed of 4
    // with k = 4 and no drift never gets further than 4 / 4 = 1 unit.
    return vt * t + (v0 - vt) * (1.0f - std::exp(-k * t)) / k;
}

const glm::vec4 kPalette[] = {{0.98f, 0.26f, 0.32f, 1}, {1.0f, 0.8f, 0.1f, 1},  {0.2f, 0.6f, 1.0f, 1},
                              {0.3f, 0.85f, 0.4f, 1},   {1.0f, 0.45f, 0.8f, 1}, {1.0f, 0.55f, 0.15f, 1}};

}  // namespace

// The lower bounds keep the lifetime above 0, since buildParticles divides by it. Confetti with a
// duration of 0.2 lasts 0.5 + 2 = 2.5 s.
float particleLifetime(const ParticleEffect& e) {
    if (e.style == ParticleEffect::Style::Confetti) return std::max(0.5f, e.duration) + 2.0f;
    return std::max(0.3f, e.duration);
}

bool particlesAlive(const ParticleEffect& e) {
    return e.hasLiveParticles() && e.plays() > 0 && e.age < particleLifetime(e);
}

// Expects an effect for which particlesAlive holds: it does not check the age, and a burst's sizes
// and alpha are only meaningful up to the lifetime.
void buildParticles(const ParticleEffect& e, const glm::mat4& world, glm::vec3 right, glm::vec3 up,
                    std::vector<ParticleInstance>& solid, std::vector<ParticleInstance>& glow) {
    const float life = particleLifetime(e);
    const float t = e.age;
    const glm::vec3 origin(world[3]);
    // The cube root of the volume change is one mean scale for any matrix: doubling all axes gives
    // a determinant of 8 and a scale of 2. The floor of 1e-6 keeps it at 0.01 or more, so the
    // division below is defined for a flattened effect.
    const float scale = std::cbrt(std::max(1e-6f, std::abs(glm::determinant(glm::mat3(world)))));
    const glm::mat3 axes = glm::mat3(world) / scale;   // rotation of the effect
    const int play = e.plays();

    if (e.style == ParticleEffect::Style::Burst) {
        const float f = t / life;
        for (int i = 0; i < kBurstCount; ++i) {
            const float a = rnd(i, 0, play) * kTau;
            const float z = rnd(i, 1, play) * 1.6f - 0.6f;   // mostly sideways and up
            // The sideways part has length 1, so the vector is never zero and can be normalized.
            const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a), z, std::sin(a)));
            const float speed = (2.5f + 2.5f * rnd(i, 2, play)) * scale;
            // The drift passes through the axes as well, so a tilted effect sinks along its own
            // down direction, not the world's.
            const glm::vec3 p = origin + axes * dragged(dir * speed, {0.0f, -1.0f * scale, 0.0f}, 4.0f, t);
            const float size = 0.16f * scale * (1.0f - f) * (0.7f + 0.6f * rnd(i, 3, play));
            glm::vec4 c = glm::mix(e.color, glm::vec4(1.0f), 0.35f * rnd(i, 4, play));
            // Squaring holds the brightness early and drops it late: halfway through, alpha is
            // still 0.75 of the effect's.
            c.a = e.color.a * (1.0f - f * f);
            glow.push_back({p, right * size, up * size, c});
        }
        // A short flash where the burst began.
        if (f < 0.3f) {
            const float s = 0.6f * scale * (1.0f - f / 0.3f);
            glow.push_back({origin, right * s, up * s, glm::vec4(glm::vec3(e.color) * 0.5f + 0.5f, 0.8f)});
        }
        return;
    }

    const float spread = 0.35f * std::max(0.5f, e.duration);
    for (int i = 0; i < kConfettiCount; ++i) {
        // Staggers the starts slightly: a duration of 2 gives a spread of 0.7, so the last piece
        // starts within 0.105 s.
        const float born = rnd(i, 0, play) * 0.15f * spread;
        const float age = t - born;
        // Pieces not yet born are left out, so fewer than kConfettiCount may be appended.
        if (age <= 0.0f) continue;
        const float a = rnd(i, 1, play) * kTau;
        const float out = 1.0f + 2.5f * rnd(i, 2, play);
        const glm::vec3 v0 = glm::vec3(std::cos(a) * out, 6.0f + 3.0f * rnd(i, 3, play), std::sin(a) * out) * scale;
        const float sway = std::sin(age * 3.0f + rnd(i, 4, play) * kTau) * 0.35f * scale;
        const glm::vec3 local = dragged(v0, {0.0f, -1.3f * scale, 0.0f}, 1.7f, age) + glm::vec3(sway, 0.0f, 0.0f);
        const glm::vec3 p = origin + axes * local;
        // The constant 0.3 keeps the axis away from zero length, whatever the two random parts
        // are.
        const glm::vec3 spinAxis = glm::normalize(glm::vec3(rnd(i, 5, play) - 0.5f, rnd(i, 6, play) - 0.5f, 0.3f));
        const glm::quat q = glm::angleAxis(age * (4.0f + 6.0f * rnd(i, 7, play)), spinAxis);
        const float w = 0.11f * scale, h = 0.07f * scale;
        glm::vec4 c = i % 7 == 0 ? e.color : kPalette[i % 6];
        // Uses the effect's time, not the piece's age, so all the paper fades together over the
        // last half second. This replaces the alpha of the effect's own colour too.
        const float fade = glm::clamp((life - t) / 0.5f, 0.0f, 1.0f);
        c.a = fade;
        solid.push_back({p, q * glm::vec3(w, 0, 0), q * glm::vec3(0, h, 0), c});
    }
}

void buildLookEffect(const LookEffect& fx, glm::vec3 right, glm::vec3 up, std::vector<ParticleInstance>& puffs,
                     std::vector<ParticleInstance>& stars, std::vector<ParticleInstance>& glow) {
    const float t = fx.age;
    // Clamped so that an age past the lifetime leaves puffs, stars and sparkles at size 0 rather
    // than negative.
    const float f = glm::clamp(t / lookEffectLifetime(fx.kind), 0.0f, 1.0f);
    switch (fx.kind) {
        case LookEffect::Kind::Puff: {
            // Smoke balls thrown out from the body, swelling and thinning.
            for (int i = 0; i < 10; ++i) {
                // One ball per tenth of a turn, shifted by up to 0.3 of a slice so that the ring
                // looks uneven without gaps. The fixed play number makes every puff throw the same
                // pattern.
                const float a = kTau * (static_cast<float>(i) + 0.3f * rnd(i, 0, 7)) / 10.0f;
                const float reach = fx.size * (0.35f + 0.3f * rnd(i, 1, 7)) * (1.0f - std::exp(-6.0f * t));
                const glm::vec3 p = fx.at + glm::vec3(std::cos(a) * reach, (rnd(i, 2, 7) - 0.3f) * reach, std::sin(a) * reach);
                // The growing and shrinking factors multiply to 0.6 at the start, 0.75 halfway and
                // 0 at the end.
                const float s = fx.size * (0.16f + 0.14f * rnd(i, 3, 7)) * (0.6f + 0.8f * f) * (1.0f - f * f);
                puffs.push_back({p, right * s, up * s, {1.0f, 1.0f, 1.0f, 0.9f * (1.0f - f)}});
            }
            break;
        }
        case LookEffect::Kind::Stars: {
            // Three stars circling over the head of the one just caught.
            for (int i = 0; i < 3; ++i) {
                const float a = t * 5.0f + kTau * static_cast<float>(i) / 3.0f;
                const glm::vec3 p = fx.at + glm::vec3(std::cos(a) * 0.55f * fx.size + 0.0f, 0.08f * std::sin(a * 2.0f),
                                                      std::sin(a) * 0.55f * fx.size);
                const float pop = std::min(1.0f, t * 6.0f);
                // Full size is reached after 1/6 s and held until the last quarter; at f = 0.875
                // it is down to half.
                const float s = 0.2f * pop * (f > 0.75f ? (1.0f - f) / 0.25f : 1.0f);
                stars.push_back({p, right * s, up * s, fx.colour});
            }
            break;
        }
        case LookEffect::Kind::Sparkles: {
            for (int i = 0; i < 16; ++i) {
                const float a = rnd(i, 0, 3) * kTau;
                const float r = fx.size * (0.2f + 0.35f * rnd(i, 1, 3)) * (0.3f + f);
                const glm::vec3 p = fx.at + glm::vec3(std::cos(a) * r, (rnd(i, 2, 3) - 0.4f) * fx.size + f * 0.8f, std::sin(a) * r);
                const float s = 0.13f * (1.0f - f) * (0.6f + 0.8f * rnd(i, 3, 3));
                glow.push_back({p, right * s, up * s, glm::vec4(glm::vec3(fx.colour), 1.0f - f)});
            }
            break;
        }
        case LookEffect::Kind::Sparks: {
            // Sparks rising from a pad all the time, each on its own beat.
            for (int i = 0; i < 10; ++i) {
                // Loops on t and ignores f, so the sparks do not end with the lifetime. With t = 1
                // and an offset of 0.5, 1.2 wraps to u = 0.2. Size and alpha reach 0 as u nears 1,
                // which hides the jump back to the bottom.
                const float u = std::fmod(t * 0.7f + rnd(i, 0, 5), 1.0f);
                const float a = rnd(i, 1, 5) * kTau + t * 0.5f;
                const float r = fx.size * (0.4f + 0.6f * rnd(i, 2, 5));
                const glm::vec3 p = fx.at + glm::vec3(std::cos(a) * r, 0.1f + u * 1.6f, std::sin(a) * r);
                const float s = 0.11f * (1.0f - u);
                glow.push_back({p, right * s, up * s, glm::vec4(glm::vec3(fx.colour), 1.0f - u)});
            }
            break;
        }
    }
}

}  // namespace qb
