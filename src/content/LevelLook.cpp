/*
 * Turns a level's theme into things to look at: a fixed palette, trims on walls and obstacles, and
 * a sky with scenery round the ground. dressWall and dressObstacle work on one existing object
 * each, while dressLevel makes new objects and hands the ground's corners to the ring builder of
 * the theme. That builder fills a single LookParts. One Scatter, seeded in dressLevel, goes by
 * reference down to the helpers that draw from it, so one draw added, dropped or moved shifts what
 * is placed after it.
 */
#include "content/LevelLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/components/MeshRenderer.h"
#include "platform/render/LookParts.h"
#include "platform/render/Sky.h"

namespace {

using qb::LookPart;
using qb::LookParts;
using qb::MeshShape;

// The values are matched to ThemeLook's fields by position alone: ground, its texture, land, wall,
// obstacle, its texture, sky top, sky horizon. Reordering the colours in the struct would still
// compile and silently swap them in all three palettes.
const ThemeLook kPark{{0.42f, 0.7f, 0.35f, 1.0f}, "lookGrass", {0.4f, 0.66f, 0.33f, 1.0f}, {0.96f, 0.92f, 0.84f, 1.0f},
                      {0.36f, 0.62f, 0.3f, 1.0f}, "lookLeaves", {0.32f, 0.58f, 0.95f, 1.0f}, {0.8f, 0.92f, 1.0f, 1.0f}};
const ThemeLook kBeach{{0.95f, 0.86f, 0.64f, 1.0f}, "lookSand", {0.94f, 0.85f, 0.63f, 1.0f}, {1.0f, 0.95f, 0.86f, 1.0f},
                       {0.8f, 0.62f, 0.42f, 1.0f}, "lookBoard", {0.25f, 0.6f, 0.98f, 1.0f}, {0.82f, 0.95f, 1.0f, 1.0f}};
const ThemeLook kWarehouse{{0.7f, 0.71f, 0.74f, 1.0f}, "lookConcrete", {0.62f, 0.63f, 0.67f, 1.0f}, {0.85f, 0.87f, 0.9f, 1.0f},
                           {0.78f, 0.58f, 0.34f, 1.0f}, "lookCrate", {0.38f, 0.55f, 0.82f, 1.0f}, {0.78f, 0.86f, 0.94f, 1.0f}};

// The surroundings' own numbers: the same level always gets the same trees.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : s_(seed) {}
    // Steps a linear congruential generator that wraps at 32 bits, as unsigned arithmetic does.
    // The lowest eight bits repeat in short cycles, so they are dropped and the next twenty used.
    // Dividing by the largest 20-bit value means that both 0 and 1 can come out.
    float unit() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>((s_ >> 8) & 0xFFFFFu) / static_cast<float>(0xFFFFF);
    }
    float range(float a, float b) { return a + (b - a) * unit(); }

private:
    uint32_t s_;
};

// Scales the colour channels and leaves alpha as it is. The clamp matters for factors above 1:
// 0.95 at 1.1 would be 1.045 and is held at 1.
glm::vec4 shade(glm::vec4 c, float k) { return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a}; }

// The surroundings cast no shadows: they stand behind the fence, where a shadow would hardly
// show, and a shadow pass full of trees is what a phone would pay most for.
LookPart& solid(LookParts& p, MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour, bool shadow = false) {
    // The part is returned so that callers can set texture, turn or glint on it. They finish with
    // it before adding another part, so nothing here depends on an older reference surviving the
    // next add.
    LookPart& part = p.add(shape, at, size, colour);
    part.castsShadow = shadow;
    return part;
}

// A point in the ring round the ground: outside it by `from` to `to` metres. Tall things keep
// out of the strip behind the near (south) fence, where the camera hangs over them.
glm::vec2 ringPoint(Scatter& r, glm::vec2 lo, glm::vec2 hi, float from, float to, bool tall = false) {
    // Draws points in the outer rectangle until one falls in the ring, so the number of draws
    // differs from call to call. It ends only if the ring has room: `from` must not exceed `to`,
    // and a tall ring must reach beyond the strip that is kept clear.
    for (;;) {
        const glm::vec2 p(r.range(lo.x - to, hi.x + to), r.range(lo.y - to, hi.y + to));
        // For each axis, how far the point lies beyond the nearer edge, negative when between the
        // edges. The larger one is the distance, so the ring has square corners. With a ground
        // from -30 to 30, the point (34, 10) gives (4, -20) and so 4.
        const glm::vec2 out = glm::max(lo - p, p - hi);
        const float d = std::max(out.x, out.y);
        // The strip runs from 2 inside the near edge to 16 beyond it, across the full width,
        // corners included. A tall ring of 14 therefore puts nothing behind the near fence, while
        // one of 40 can still place things past the strip.
        if (tall && p.y < lo.y + 2.0f && p.y > lo.y - 16.0f) continue;
        if (d >= from && d <= to) return p;
    }
}

// All lengths are multiplied by size, the heights of the centres too, so a larger tree still has
// its foot on the ground. The main crown is centred above the trunk's top, and two smaller
// spheres, one lighter and one darker, break up its outline.
void tree(LookParts& p, glm::vec2 at, float size, Scatter& r) {
    const glm::vec4 trunk{0.55f, 0.38f, 0.24f, 1.0f};
    const glm::vec4 leaf = glm::mix(glm::vec4{0.3f, 0.62f, 0.26f, 1}, glm::vec4{0.45f, 0.72f, 0.3f, 1}, r.unit());
    solid(p, MeshShape::Cylinder, {at.x, 0.9f * size, at.y}, {0.35f * size, 1.8f * size, 0.35f * size}, trunk);
    solid(p, MeshShape::Sphere, {at.x, 2.5f * size, at.y}, glm::vec3(2.2f * size), leaf).texture = "lookLeaves";
    solid(p, MeshShape::Sphere, {at.x + 0.6f * size, 2.1f * size, at.y + 0.3f * size}, glm::vec3(1.5f * size), shade(leaf, 1.08f)).texture = "lookLeaves";
    solid(p, MeshShape::Sphere, {at.x - 0.5f * size, 2.9f * size, at.y - 0.2f * size}, glm::vec3(1.4f * size), shade(leaf, 0.92f)).texture = "lookLeaves";
}

void palm(LookParts& p, glm::vec2 at, float size, Scatter& r) {
    const glm::vec4 trunk{0.7f, 0.55f, 0.36f, 1.0f};
    const glm::vec4 leaf{0.3f, 0.68f, 0.3f, 1.0f};
    const float lean = r.range(-12.0f, 12.0f);
    // Pieces 1.15 tall are set 1.1 apart, so they overlap a little and no gap shows when they
    // lean. Each one steps sideways by the sine of the lean and is tilted by the same angle. At 12
    // degrees and size 1 the crown ends up about 0.62 to the side.
    for (int i = 0; i < 3; ++i) {
        LookPart& t = solid(p, MeshShape::Cylinder, {at.x + std::sin(glm::radians(lean)) * 1.1f * i * size, (0.55f + 1.1f * i) * size, at.y},
                            {0.3f * size, 1.15f * size, 0.3f * size}, shade(trunk, 1.0f - 0.06f * i));
        t.euler = {0, 0, -lean};
    }
    const glm::vec3 top(at.x + std::sin(glm::radians(lean)) * 3.0f * size, 3.4f * size, at.y);
    for (int i = 0; i < 6; ++i) {
        // The jitter is smaller than the 60 degree step, so neighbouring fronds stay 40 to 80
        // degrees apart and never change places.
        const float a = 60.0f * i + r.range(0.0f, 20.0f);
        LookPart& l = solid(p, MeshShape::Sphere,
                            top + glm::vec3(std::sin(glm::radians(a)), -0.1f, std::cos(glm::radians(a))) * 0.9f * size,
                            {0.5f * size, 0.16f * size, 1.9f * size}, shade(leaf, 0.9f + 0.04f * (i % 3)));
        l.euler = {15.0f, a, 0};
    }
}

void parasol(LookParts& p, glm::vec2 at, Scatter& r) {
    static const glm::vec4 tops[] = {{1.0f, 0.4f, 0.4f, 1}, {0.3f, 0.7f, 1.0f, 1}, {1.0f, 0.8f, 0.25f, 1}, {0.5f, 0.85f, 0.5f, 1}};
    // unit() can return exactly 1, so the factor stays just under the number of colours: 3.99 is
    // cut to index 3, where 4 would read past the array.
    const glm::vec4 top = tops[static_cast<int>(r.unit() * 3.99f)];
    solid(p, MeshShape::Cylinder, {at.x, 1.1f, at.y}, {0.08f, 2.2f, 0.08f}, {0.95f, 0.95f, 0.95f, 1});
    solid(p, MeshShape::Cone, {at.x, 2.25f, at.y}, {2.6f, 0.6f, 2.6f}, top).texture = "stripes";
    LookPart& towel = solid(p, MeshShape::Box, {at.x + 0.9f, 0.02f, at.y + 0.4f}, {0.9f, 0.03f, 1.8f}, shade(top, 1.1f), false);
    towel.euler = {0, r.range(-30.0f, 30.0f), 0};
    towel.texture = "stripes";
}

void crateStack(LookParts& p, glm::vec2 at, Scatter& r) {
    const glm::vec4 wood{0.8f, 0.6f, 0.36f, 1.0f};
    // Gives one to three crates; 2.99 keeps a draw of exactly 1 from making a fourth. The centres
    // lie at 0.6, 1.8 and 3.0, one crate height apart, so each crate rests on the one below.
    const int n = 1 + static_cast<int>(r.unit() * 2.99f);
    for (int i = 0; i < n; ++i) {
        LookPart& c = solid(p, MeshShape::Box, {at.x + r.range(-0.1f, 0.1f), 0.6f + 1.2f * i, at.y}, glm::vec3(1.2f), shade(wood, r.range(0.9f, 1.05f)));
        c.texture = "lookCrate";
        c.euler = {0, r.range(-8.0f, 8.0f), 0};
    }
}

void barrel(LookParts& p, glm::vec2 at, Scatter& r) {
    static const glm::vec4 paints[] = {{0.85f, 0.25f, 0.2f, 1}, {0.2f, 0.45f, 0.8f, 1}, {0.3f, 0.6f, 0.35f, 1}};
    const glm::vec4 paint = paints[static_cast<int>(r.unit() * 2.99f)];
    solid(p, MeshShape::Cylinder, {at.x, 0.6f, at.y}, {0.8f, 1.2f, 0.8f}, paint).glint = 0.3f;
    // The hoops are 0.04 wider than the barrel, which keeps their surface from coinciding with the
    // paint.
    for (float y : {0.25f, 0.95f}) solid(p, MeshShape::Cylinder, {at.x, y, at.y}, {0.84f, 0.06f, 0.84f}, shade(paint, 0.6f), false);
}

void trafficCone(LookParts& p, glm::vec2 at) {
    solid(p, MeshShape::Box, {at.x, 0.03f, at.y}, {0.6f, 0.06f, 0.6f}, {0.95f, 0.45f, 0.1f, 1}, false);
    solid(p, MeshShape::Cone, {at.x, 0.42f, at.y}, {0.45f, 0.8f, 0.45f}, {1.0f, 0.5f, 0.1f, 1});
    solid(p, MeshShape::Cylinder, {at.x, 0.42f, at.y}, {0.3f, 0.1f, 0.3f}, {1, 1, 1, 1}, false);
}

void bench(LookParts& p, glm::vec2 at, float yaw) {
    const glm::vec4 wood{0.72f, 0.48f, 0.28f, 1.0f};
    const glm::vec4 iron{0.25f, 0.27f, 0.3f, 1.0f};
    const float c = std::cos(glm::radians(yaw)), s = std::sin(glm::radians(yaw));
    // Turns a point of the bench about the up axis and moves it into place. At yaw 90 the back, at
    // local z -0.24, lands at x -0.24. Each part must also get the same yaw in its euler, or the
    // pieces would stand in the right places but face the wrong way.
    auto place = [&](glm::vec3 local) { return glm::vec3(at.x + local.x * c + local.z * s, local.y, at.y - local.x * s + local.z * c); };
    solid(p, MeshShape::Box, place({0, 0.45f, 0}), {1.8f, 0.1f, 0.5f}, wood).euler = {0, yaw, 0};
    LookPart& back = solid(p, MeshShape::Box, place({0, 0.8f, -0.24f}), {1.8f, 0.35f, 0.08f}, wood);
    back.euler = {0, yaw, 0};
    for (float x : {-0.75f, 0.75f}) solid(p, MeshShape::Box, place({x, 0.22f, 0}), {0.08f, 0.45f, 0.45f}, iron).euler = {0, yaw, 0};
}

void parkRing(LookParts& p, glm::vec2 lo, glm::vec2 hi, Scatter& r) {
    // A hedge right round the arena's fence, then trees, bushes and benches, then hills.
    const glm::vec4 hedge{0.3f, 0.58f, 0.27f, 1.0f};
    const float gap = 1.4f;
    // Sides 0 and 1 are the far and near edges, 2 and 3 the high and low x edges. Each run is
    // longer than the ground by the gap at both ends, so the four hedges meet at the corners.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float fixed = side == 0 ? hi.y + gap : side == 1 ? lo.y - gap : side == 2 ? hi.x + gap : lo.x - gap;
        const float a = alongX ? lo.x - gap : lo.y - gap, b = alongX ? hi.x + gap : hi.y + gap;
        for (float t = a; t < b; t += 4.0f) {
            // The last piece is cut to what is left. A side of 60 with both gaps is 62.8 long:
            // fifteen pieces of 4 and one of 2.8.
            const float len = std::min(4.0f, b - t);
            const glm::vec3 c = alongX ? glm::vec3(t + len * 0.5f, 0.6f, fixed) : glm::vec3(fixed, 0.6f, t + len * 0.5f);
            const glm::vec3 size = alongX ? glm::vec3(len, 1.2f, 1.0f) : glm::vec3(1.0f, 1.2f, len);
            solid(p, MeshShape::Box, c, size, hedge).texture = "lookLeaves";
            // A rounded top: a capsule laid along the hedge.
            solid(p, MeshShape::Capsule, c + glm::vec3(0, 0.6f, 0), alongX ? glm::vec3(0.55f, len * 0.98f, 1.0f) : glm::vec3(1.0f, len * 0.98f, 0.55f),
                  shade(hedge, 1.06f), false)
                .euler = alongX ? glm::vec3(0, 0, 90) : glm::vec3(90, 0, 0);
        }
    }
    // Dense near the fence, where the camera looks over it; thinner further out.
    for (int i = 0; i < 60; ++i) tree(p, ringPoint(r, lo, hi, 3.5f, 14.0f, true), r.range(0.8f, 1.3f), r);
    // The counts are fixed whatever the ground's size, so the same trees spread thinner round a
    // larger arena.
    for (int i = 0; i < 40; ++i) tree(p, ringPoint(r, lo, hi, 14.0f, 40.0f, true), r.range(1.0f, 1.5f), r);
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at = ringPoint(r, lo, hi, 2.8f, 30.0f);
        solid(p, MeshShape::Sphere, {at.x, 0.35f, at.y}, glm::vec3(r.range(1.0f, 1.6f)), shade(hedge, r.range(1.0f, 1.25f))).texture = "lookLeaves";
    }
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 at = ringPoint(r, lo, hi, 2.6f, 3.0f);
        bench(p, at, 90.0f * static_cast<float>(static_cast<int>(r.unit() * 3.99f)));
    }
    for (int i = 0; i < 14; ++i) {
        const glm::vec2 at = ringPoint(r, lo, hi, 40.0f, 80.0f);
        // The centres are sunk 3 below the ground, so only a low dome shows: with heights of 10 to
        // 16 the tops come out 2 to 5 up.
        solid(p, MeshShape::Sphere, {at.x, -3.0f, at.y}, {r.range(25.0f, 45.0f), r.range(10.0f, 16.0f), r.range(25.0f, 45.0f)},
              glm::vec4{0.42f, 0.68f, 0.36f, 1.0f} * glm::vec4(glm::vec3(r.range(0.92f, 1.05f)), 1), false);
    }
}

void beachRing(LookParts& p, glm::vec2 lo, glm::vec2 hi, Scatter& r) {
    // The sea beyond the far side, with rolling ripples; palms, parasols and dunes elsewhere.
    const float shore = hi.y + 9.0f;
    // The box is 300 deep and centred 150 beyond the shore, so its near edge falls exactly on the
    // shoreline. Its top is at -0.01. The pale strip after it tops out at 0 and the ripples lie at
    // 0.02, so the three layers never share a height.
    LookPart& sea = solid(p, MeshShape::Box, {0.5f * (lo.x + hi.x), -0.06f, shore + 150.0f}, {500.0f, 0.1f, 300.0f},
                          {0.2f, 0.62f, 0.85f, 1.0f}, false);
    sea.glint = 0.5f;
    solid(p, MeshShape::Box, {0.5f * (lo.x + hi.x), -0.03f, shore + 1.2f}, {500.0f, 0.06f, 2.4f}, {0.55f, 0.85f, 0.92f, 1.0f}, false);
    for (int i = 0; i < 24; ++i) {
        LookPart& ripple = p.add(MeshShape::Plane, {r.range(lo.x - 30.0f, hi.x + 30.0f), 0.02f, shore + r.range(4.0f, 40.0f)},
                                 glm::vec3(r.range(3.0f, 6.0f)), {1, 1, 1, 0.55f});
        ripple.texture = "lookRipple";
        ripple.unlit = true;
        ripple.motion = LookPart::Motion::Ripple;
        ripple.period = r.range(2.5f, 4.0f);
        // A phase and a period of its own for each ripple keep them from moving in step.
        ripple.phase = r.unit();
    }
    for (int i = 0; i < 26; ++i) {
        glm::vec2 at = ringPoint(r, lo, hi, 3.0f, 26.0f, true);
        // A palm that would stand in or near the water is moved back, not dropped, so there are
        // always 26. The shore is 9 beyond the ground, which puts a moved palm 3 to 7 beyond it,
        // still outside the arena.
        if (at.y > shore - 2.0f) at.y = shore - 2.0f - r.range(0.0f, 4.0f);
        palm(p, at, r.range(0.9f, 1.2f), r);
    }
    for (int i = 0; i < 16; ++i) {
        glm::vec2 at = ringPoint(r, lo, hi, 2.5f, 14.0f, true);
        // Parasols too near the water are left out instead, so fewer than 16 may appear.
        if (at.y > shore - 2.0f) continue;
        parasol(p, at, r);
    }
    for (int i = 0; i < 10; ++i) {
        const glm::vec2 at = ringPoint(r, lo, hi, 30.0f, 70.0f);
        if (at.y > shore) continue;
        solid(p, MeshShape::Sphere, {at.x, -2.0f, at.y}, {r.range(20.0f, 35.0f), r.range(6.0f, 9.0f), r.range(20.0f, 35.0f)},
              {0.93f, 0.84f, 0.6f, 1.0f}, false)
            .texture = "lookSand";
    }
}

void warehouseRing(LookParts& p, glm::vec2 lo, glm::vec2 hi, Scatter& r) {
    // A painted safety line round the arena, racks of crates, barrels, pallets and cones, and
    // the hall's own walls.
    const glm::vec2 mid = 0.5f * (lo + hi), span = hi - lo;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float off = 1.2f;
        const glm::vec3 c = alongX ? glm::vec3(mid.x, 0.012f, side == 0 ? hi.y + off : lo.y - off)
                                   : glm::vec3(side == 2 ? hi.x + off : lo.x - off, 0.012f, mid.y);
        // Each stripe is centred 1.2 outside the ground. The added 0.5 is half a stripe's width at
        // either end, which fills the corners: a side of 60 gets a stripe 62.9 long.
        LookPart& stripe = p.add(MeshShape::Box, c, alongX ? glm::vec3(span.x + 2 * off + 0.5f, 0.02f, 0.5f) : glm::vec3(0.5f, 0.02f, span.y + 2 * off + 0.5f),
                                 {1, 1, 1, 1});
        stripe.texture = "lookHazard";
    }
    const glm::vec4 rack{0.25f, 0.42f, 0.75f, 1.0f};
    const glm::vec4 beam{0.95f, 0.55f, 0.15f, 1.0f};
    for (int side = 0; side < 4; ++side) {
        if (side == 1) continue;   // none behind the near fence, under the camera
        const bool alongX = side < 2;
        const float fixed = side == 0 ? hi.y + 5.0f : side == 1 ? lo.y - 5.0f : side == 2 ? hi.x + 5.0f : lo.x - 5.0f;
        const float a = alongX ? lo.x : lo.y, b = alongX ? hi.x : hi.y;
        // Bays 5 long start every 6.5, leaving gaps of 1.5, and one that would not fit whole is
        // not begun. A side of 60 holds nine, the last starting at 53. A side of 6 or less gets
        // none.
        for (float t = a + 1.0f; t + 5.0f < b; t += 6.5f) {
            const glm::vec2 c = alongX ? glm::vec2(t + 2.5f, fixed) : glm::vec2(fixed, t + 2.5f);
            const glm::vec3 along = alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
            for (float e : {-2.4f, 2.4f})
                solid(p, MeshShape::Box, glm::vec3(c.x, 2.0f, c.y) + along * e, glm::vec3(0.15f, 4.0f, 0.15f) + glm::abs(glm::vec3(1, 0, 1) - along) * 1.1f, rack);
            // (1, 0, 1) minus `along` is the horizontal direction across the rack, so one size
            // expression serves racks running either way: 4.9 along, 1.2 across and 0.12 thick.
            for (float y : {0.15f, 1.5f, 2.85f}) {
                solid(p, MeshShape::Box, glm::vec3(c.x, y, c.y), along * 4.9f + glm::abs(glm::vec3(1, 0, 1) - along) * 1.2f + glm::vec3(0, 0.12f, 0), beam, false);
                // Visits four slots, -1.8, -0.6, 0.6 and 1.8. The bound is 1.9 so that rounding in
                // the repeated additions cannot lose the last one. About a quarter of the slots
                // stay empty.
                for (float e = -1.8f; e <= 1.9f; e += 1.2f) {
                    if (r.unit() < 0.25f) continue;
                    // Half a crate plus half the shelf's thickness is 0.56, so the crate sits on
                    // the shelf. Its top is then 1.06 above the shelf's centre, below the next
                    // shelf, 1.35 up.
                    LookPart& box = solid(p, MeshShape::Box, glm::vec3(c.x, y + 0.56f, c.y) + along * e, glm::vec3(1.0f), glm::vec4{0.82f, 0.62f, 0.38f, 1} * glm::vec4(glm::vec3(r.range(0.85f, 1.05f)), 1));
                    box.texture = "lookCrate";
                }
            }
        }
    }
    // The barrels fit between the painted line and the rack fronts, about 4.4 out. The crate
    // stacks start at 8, behind the racks. Widening either range would push things into the
    // shelves.
    for (int i = 0; i < 24; ++i) barrel(p, ringPoint(r, lo, hi, 2.3f, 3.4f), r);
    for (int i = 0; i < 14; ++i) crateStack(p, ringPoint(r, lo, hi, 8.0f, 20.0f, true), r);
    for (int i = 0; i < 12; ++i) {
        const glm::vec2 at = ringPoint(r, lo, hi, 7.5f, 20.0f);
        solid(p, MeshShape::Box, {at.x, 0.08f, at.y}, {1.2f, 0.16f, 1.2f}, {0.78f, 0.62f, 0.42f, 1}).texture = "lookBoard";
    }
    for (int i = 0; i < 16; ++i) trafficCone(p, ringPoint(r, lo, hi, 2.0f, 10.0f));
    // The hall: tall walls with a band of windows, well outside.
    const float out = 24.0f;
    const glm::vec4 hall{0.72f, 0.76f, 0.82f, 1.0f};
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const glm::vec3 c = alongX ? glm::vec3(mid.x, 5.0f, side == 0 ? hi.y + out : lo.y - out)
                                   : glm::vec3(side == 2 ? hi.x + out : lo.x - out, 5.0f, mid.y);
        const glm::vec3 size = alongX ? glm::vec3(span.x + 2 * out, 10.0f, 1.0f) : glm::vec3(1.0f, 10.0f, span.y + 2 * out);
        solid(p, MeshShape::Box, c, size, hall, false).texture = "lookConcrete";
        // The band is 0.05 thicker than the wall, so it shows 0.025 in front of each face instead
        // of being buried in it. It is centred at 7.5 on a wall 10 high.
        solid(p, MeshShape::Box, c + glm::vec3(0, 2.5f, 0), size * glm::vec3(1, 0.15f, 1) + glm::vec3(0.05f), {0.55f, 0.75f, 0.95f, 1}, false).glint = 0.6f;
    }
}

}  // namespace

const ThemeLook& themeLook(LevelTheme theme) {
    switch (theme) {
        case LevelTheme::Park: return kPark;
        case LevelTheme::Beach: return kBeach;
        case LevelTheme::Warehouse: return kWarehouse;
    }
    // Reached only by a value that is none of the three themes, which then gets the park's
    // palette. Leaving out a default case lets compilers warn when a new theme is not handled
    // above.
    return kPark;
}

void dressWall(qb::GameObject& wall, glm::vec3 size, const ThemeLook&) {
    auto& look = wall.add<LookParts>();
    // A lighter cap standing out a little, and a darker plinth: the wall's colour, whatever
    // colour the level draws for it. The cap's top edges are chamfered: a lower slab, a
    // narrower top strip, and along each edge a bar turned 45 degrees whose outer face is the
    // slope between them (the rest of the bar hides inside the two slabs).
    constexpr float kCapHeight = 0.16f, kBevel = 0.1f, kRoot2 = 1.41421356f;
    // The cap stands out 0.07 on each side: a wall 4 by 1 and 3 high gets a cap of 4.14 by 1.14
    // with its top at 3.16. Heights are counted from the wall's foot, so the object's origin must
    // be on the ground.
    const glm::vec2 capSize{size.x + 0.14f, size.z + 0.14f};
    const float capTop = size.y + kCapHeight;
    LookPart& cap = look.add(MeshShape::Box, {0, size.y + (kCapHeight - kBevel) * 0.5f, 0},
                             {capSize.x, kCapHeight - kBevel, capSize.y}, {1, 1, 1, 1});
    cap.follow = 0.55f;
    cap.castsShadow = true;
    look.add(MeshShape::Box, {0, capTop - kBevel * 0.5f, 0}, {capSize.x - 2 * kBevel, kBevel, capSize.y - 2 * kBevel}, {1, 1, 1, 1})
        .follow = 0.55f;
    // A square bar with this side has a half diagonal of exactly kBevel. Turned 45 degrees and
    // centred kBevel in from the edge and down from the top, its corners touch the lower slab's
    // rim and the top strip's rim, and the face between them is the slope. Changing the bevel
    // keeps this true; changing only the bar opens a step.
    const float bar = kBevel * kRoot2;
    for (float side : {-1.0f, 1.0f}) {
        LookPart& alongX = look.add(MeshShape::Box, {0, capTop - kBevel, side * (capSize.y * 0.5f - kBevel)},
                                    {capSize.x, bar, bar}, {1, 1, 1, 1});
        alongX.euler = {45.0f, 0.0f, 0.0f};
        alongX.follow = 0.55f;
        LookPart& alongZ = look.add(MeshShape::Box, {side * (capSize.x * 0.5f - kBevel), capTop - kBevel, 0},
                                    {bar, bar, capSize.y}, {1, 1, 1, 1});
        alongZ.euler = {0.0f, 0.0f, 45.0f};
        alongZ.follow = 0.55f;
    }
    // This thin line straddles the joint between wall and cap and stands out 0.03, less than the
    // cap's 0.07, so it reads as a shadow under the rim.
    LookPart& edge = look.add(MeshShape::Box, {0, size.y - 0.02f, 0}, {size.x + 0.06f, 0.05f, size.z + 0.06f}, {0.35f, 0.3f, 0.3f, 1});
    edge.follow = 0.75f;
    LookPart& plinth = look.add(MeshShape::Box, {0, 0.1f, 0}, {size.x + 0.08f, 0.2f, size.z + 0.08f}, {0.3f, 0.28f, 0.3f, 1});
    plinth.follow = 0.7f;
}

void dressObstacle(qb::GameObject& obstacle, glm::vec3 size, LevelTheme theme) {
    auto* mesh = obstacle.get<qb::MeshRenderer>();
    const ThemeLook& look = themeLook(theme);
    // An obstacle without a MeshRenderer keeps its look but still gets the trims below.
    if (mesh) {
        mesh->material().setColor("_Color", look.obstacle);
        mesh->material().setTexture("_MainTex", look.obstacleTexture);
    }
    auto& parts = obstacle.add<LookParts>();
    if (theme == LevelTheme::Park) {
        // A clipped hedge with a rounded top.
        LookPart& top = parts.add(MeshShape::Sphere, {0, size.y, 0}, {size.x, std::min(0.6f, size.y * 0.5f), size.z}, shade(look.obstacle, 1.08f));
        top.texture = "lookLeaves";
        top.castsShadow = true;
    } else {
        // Corner posts and a top rim in a darker wood.
        const glm::vec4 dark = shade(look.obstacle, 0.7f);
        // Each post is centred 0.05 inside the corner and is 0.14 wide, so it stands 0.02 proud of
        // both faces. The slight extra height keeps its top from coinciding with the obstacle's.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                parts.add(MeshShape::Box, {sx * (size.x * 0.5f - 0.05f), size.y * 0.5f, sz * (size.z * 0.5f - 0.05f)},
                          {0.14f, size.y + 0.02f, 0.14f}, dark);
    }
}

void dressLevel(qb::Engine& e, const LevelData& level) {
    const ThemeLook& look = themeLook(level.theme);
    auto& sky = e.createObject("Sky").add<qb::Sky>();
    sky.top = look.skyTop;
    sky.horizon = look.skyHorizon;
    sky.clouds = level.theme == LevelTheme::Warehouse ? 0.0f : 1.0f;

    qb::GameObject& around = e.createObject("Surroundings");
    auto& parts = around.add<LookParts>();
    const glm::vec2 lo = level.groundMin(), hi = level.groundMax();
    // The seed depends on the ground's size alone: 60 by 60 adds 1200. Two levels with the same
    // theme and size therefore start from the same seed, and resizing a level rearranges its
    // scenery.
    Scatter r(0x51F3u + static_cast<uint32_t>(level.groundSize.x * 7.0f + level.groundSize.y * 13.0f));
    switch (level.theme) {
        case LevelTheme::Park: parkRing(parts, lo, hi, r); break;
        case LevelTheme::Beach: beachRing(parts, lo, hi, r); break;
        case LevelTheme::Warehouse: warehouseRing(parts, lo, hi, r); break;
    }
}
