/*
 * Reads single values and small groups of values from JSON nodes and checks their bounds, building
 * the larger readers from the smaller: place() rests on standing(), which rests on point(), and
 * area() uses point() and side(). A failure is raised on the narrowest node at hand, so that the
 * message points at the offending number. standing() and area() also compare with the level's
 * ground, and standing() with its walls and obstacles, so those must be filled in first.
 */
#include "content/LevelReading.h"

#include <cmath>
#include <sstream>

#include "content/LevelShapes.h"

namespace level_reading {

int atLeast(const JsonNode& n, int least) {
    const int v = n.asInt();
    if (v < least) n.fail("must be " + std::to_string(least) + " or more, not " + std::to_string(v));
    return v;
}

float positive(const JsonNode& n) {
    const float v = n.asNumber();
    // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
    // The message quotes the JSON value, not `v`: 1e-50 becomes 0 as a float, yet is shown as
    // written.
    if (!(v > 0.0f)) n.fail("must be above 0, not " + n.json().dump());
    return v;
}

float notNegative(const JsonNode& n) {
    const float v = n.asNumber();
    if (v < 0.0f) n.fail("must be 0 or more, not " + n.json().dump());
    return v;
}

glm::vec3 positiveSize(const JsonNode& n, const std::string& kind) {
    const glm::vec3 s = n.asVec3();
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) n.fail("every side of a " + kind + " must be above 0, not " + n.json().dump());
    if (s.x > kWorldReach || s.y > kWorldReach || s.z > kWorldReach)
        n.fail("every side of a " + kind + " must be at most " + number(kWorldReach) + ", not " + n.json().dump());
    return s;
}

glm::vec2 point(const JsonNode& n) {
    const glm::vec2 p = n.asVec2();
    // The failure is raised on the coordinate itself, so [0, 20000] is reported at its second
    // number. Exactly 10000 still passes.
    for (int i = 0; i < 2; ++i)
        if (!(std::fabs(p[i]) <= kWorldReach))
            n.item(static_cast<std::size_t>(i))
                .fail(n.item(static_cast<std::size_t>(i)).json().dump() + " lies beyond the world's edge (coordinates run from " +
                      number(-kWorldReach) + " to " + number(kWorldReach) + ")");
    return p;
}

float side(const JsonNode& n) {
    const float v = positive(n);
    if (v > kWorldReach) n.fail("must be at most " + number(kWorldReach) + ", not " + n.json().dump());
    return v;
}

// A stream drops trailing zeros, where std::to_string would give "-3.500000". It keeps six
// significant digits, so the text is for messages, not for storing values.
std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Tests the bare point, without any width for the character. The ground's edge counts as inside,
// and a point exactly on a wall's face passes because contains() is strict.
glm::vec2 standing(const JsonNode& n, const LevelData& level) {
    const glm::vec2 p = point(n);
    const glm::vec2 lo = level.groundMin(), hi = level.groundMax();
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y)
        n.fail(pointText(p) + " is outside the ground (x " + number(lo.x) + " to " + number(hi.x) + ", z " +
               number(lo.y) + " to " + number(hi.y) + ")");
    for (std::size_t i = 0; i < level.walls.size(); ++i)
        if (boxRect(level.walls[i]).contains(p)) n.fail(pointText(p) + " is inside walls[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < level.obstacles.size(); ++i)
        if (boxRect(level.obstacles[i]).contains(p))
            n.fail(pointText(p) + " is inside obstacles[" + std::to_string(i) + "]");
    return p;
}

LevelPlace place(const JsonNode& n, const LevelData& level) {
    n.allowOnly({"position", "yaw"});
    LevelPlace p;
    p.position = standing(n.field("position"), level);
    if (auto yaw = n.optionalField("yaw")) p.yaw = yaw->asNumber();
    return p;
}

LevelArea area(const JsonNode& n, const LevelData& level, const std::string& kind) {
    LevelArea a;
    a.center = point(n.field("center"));
    const JsonNode size = n.field("size");
    size.asVec2();   // exactly two numbers, before each is looked at
    a.size = {side(size.item(0)), side(size.item(1))};
    // The edges count, not just the centre: on a ground that ends at x = 10, a centre at 8 with
    // width 4 just fits, while width 5 reaches 10.5 and is refused.
    const GroundRect r = areaRect(a);
    if (!r.within(level.groundMin(), level.groundMax()))
        n.fail("the " + kind + " (" + r.extent() + ") reaches beyond the ground (x " + number(level.groundMin().x) +
               " to " + number(level.groundMax().x) + ", z " + number(level.groundMin().y) + " to " +
               number(level.groundMax().y) + ")");
    return a;
}

glm::vec4 colour(const JsonNode& n) {
    if (!n.json().is_array() || n.json().size() < 3 || n.json().size() > 4)
        n.fail("expected three or four numbers [red, green, blue] or [red, green, blue, alpha], found " +
               describeJsonType(n.json()));
    // Starting from ones supplies the alpha: with three numbers the loop never writes c[3], which
    // stays 1.
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const JsonNode channel = n.item(i);
        const float v = channel.asNumber();
        if (v < 0.0f || v > 1.0f) channel.fail("colour channels lie from 0 to 1, not " + channel.json().dump());
        c[static_cast<int>(i)] = v;
    }
    return c;
}

}  // namespace level_reading
