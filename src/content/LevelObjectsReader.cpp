/*
 * Turns the object sections of a level's JSON into entries of LevelData and stops at the first
 * entry that breaks a rule. One ObjectsReader serves one call: its constructor gathers the places
 * and outlines the level already holds, then read() takes the sections in a fixed order. A
 * section's method parses its entry, checks it against the outlines gathered so far, stores it in
 * the level and, where later sections need it, adds its own outline. A rule between two kinds of
 * object is therefore checked by whichever is read later, so moving a section can silently drop a
 * check.
 */
#include "content/LevelObjectsReader.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/LevelReading.h"
#include "content/LevelShapes.h"
#include "platform/core/JsonText.h"

namespace {

using level_reading::atLeast;
using level_reading::number;
using level_reading::positive;
using level_reading::standing;

// A ground position with the name that failure messages give it. The y of `point` is the world's
// z, as in the other ground vectors here.
struct NamedPoint {
    std::string name;   // as the file names it: "agents[3]", "pickups[0]"
    glm::vec2 point;
};

struct NamedRect {
    std::string name;
    GroundRect rect;
};

std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Holds the level by reference and fills it while reading. The lists below are copies taken from
// it, so a wall or start changed in the level after construction would not be seen by the checks.
class ObjectsReader {
public:
    ObjectsReader(const JsonNode& root, LevelData& level) : root_(root), level_(level) {
        for (std::size_t i = 0; i < level.agents.size(); ++i) starts_.push_back({at("agents", i), level.agents[i].place.position});
        starts_.push_back({"player", level.player.position});
        starts_.push_back({"autoPlayer", level.autoPlayer.position});
        if (level.bigEnemy) starts_.push_back({"bigEnemy", level.bigEnemy->position});
        // Copied before the targets join, which keeps two rules apart: a trigger or a swing is
        // tested against the starts alone and may lie over a target, while a solid outline is
        // tested against the whole of points_.
        points_ = starts_;
        for (std::size_t i = 0; i < level.targets.size(); ++i) points_.push_back({at("targets", i), level.targets[i]});
        for (std::size_t i = 0; i < level.walls.size(); ++i) solids_.push_back({at("walls", i), boxRect(level.walls[i])});
        for (std::size_t i = 0; i < level.obstacles.size(); ++i)
            solids_.push_back({at("obstacles", i), boxRect(level.obstacles[i])});
    }

    // The order carries the checks. Doors need the pickups, pads and confiner in points_; the
    // vehicle needs the finished zones_ and doors_; swings need the vehicle in solids_; the wall
    // block comes last because it is tested against all of these and the sweeps.
    void read() {
        if (auto n = root_.optionalField("groundColours")) level_.groundColours = colours(*n);
        if (auto n = root_.optionalField("wallColours")) level_.wallColours = colours(*n);
        list("pickups", [this](const JsonNode& n, const std::string& name) { pickup(n, name); });
        // The water before the pads, which must keep out of it.
        list("swimZones", [this](const JsonNode& n, const std::string& name) {
            n.allowOnly({"center", "size"});
            level_.swimZones.push_back(zone(n, name, "swim zone"));
            // zone() has just appended this swim zone to zones_, so back() is its named outline.
            // Another zone() call in between would put the wrong outline in water_.
            water_.push_back(zones_.back());
        });
        list("teleports", [this](const JsonNode& n, const std::string& name) { teleport(n, name); });
        if (auto n = root_.optionalField("confiner")) confiner(*n);
        list("stains", [this](const JsonNode& n, const std::string& name) {
            n.allowOnly({"center", "size", "colour"});
            level_.stains.push_back({zone(n, name, "stain"), level_reading::colour(n.field("colour"))});
        });
        // Must follow the stains: footprints() looks at whether level_.stains is empty to decide
        // if the pools are required or refused.
        footprints();
        list("spikeTraps", [this](const JsonNode& n, const std::string& name) {
            n.allowOnly({"center", "size"});
            level_.spikeTraps.push_back(zone(n, name, "spike trap"));
        });
        list("walkThroughs", [this](const JsonNode& n, const std::string& name) { walkThrough(n, name); });
        list("doors", [this](const JsonNode& n, const std::string& name) { door(n, name); });
        if (auto n = root_.optionalField("vehicle")) vehicle(*n);
        list("swingingObstacles", [this](const JsonNode& n, const std::string& name) { swing(n, name); });
        if (auto n = root_.optionalField("gridWalls")) grid(*n);
    }

private:
    // Calls `each` for the entries in file order, with a name such as "doors[0]" for messages. An
    // absent field counts as an empty list and leaves the level as it was.
    template <class Each>
    void list(std::string_view field, Each each) {
        auto n = root_.optionalField(field);
        if (!n) return;
        for (std::size_t i = 0; i < n->size(); ++i) each(n->item(i), at(std::string(field), i));
    }

    std::vector<glm::vec4> colours(const JsonNode& n) const {
        // An empty vector in the level already means that no colours were given, so an empty list
        // in the file is refused instead of being taken for an absent field.
        if (n.size() == 0) n.fail("needs at least one colour");
        std::vector<glm::vec4> out;
        for (std::size_t i = 0; i < n.size(); ++i) out.push_back(level_reading::colour(n.item(i)));
        return out;
    }

    // A trigger that acts on whoever walks in must not catch a character where it starts.
    void clearOfStarts(const JsonNode& n, glm::vec2 p, const std::string& what) const {
        // A distance of exactly kStartClearance passes. The distance runs from the trigger's
        // centre, not from the edge of its outline.
        for (const NamedPoint& s : starts_)
            if (glm::length(s.point - p) < kStartClearance)
                n.fail(what + " at " + pointText(p) + " lies within " + number(kStartClearance) + " of the start of " +
                       s.name + " " + pointText(s.point) + ", which would set it off as the level loads");
    }

    // A solid outline must not stand on any place a character starts, walks to or picks up.
    void coversNothing(const JsonNode& n, const GroundRect& r, const std::string& what) const {
        // contains() is strict, so a point exactly on the outline's edge is not covered.
        for (const NamedPoint& p : points_)
            if (r.contains(p.point))
                n.fail(what + " (" + r.extent() + ") covers " + p.name + " at " + pointText(p.point));
    }

    // `why` is the verb phrase that joins the two outlines in the message. Outlines that merely
    // touch pass, since overlaps() leaves a margin of 0.001. An entry must be tested before it is
    // added to `others`, or it would be found to overlap itself.
    void crossesNo(const JsonNode& n, const GroundRect& r, const std::string& what,
                   const std::vector<NamedRect>& others, const std::string& why) const {
        for (const NamedRect& o : others)
            if (r.overlaps(o.rect)) n.fail(what + " (" + r.extent() + ") " + why + " " + o.name);
    }

    // A seeker sent off a pad while it is in the water would swim on wherever it lands: the
    // pool never hears it leave. So a pad keeps a seeker's width clear of every swim zone
    // (nearer, a seeker could touch both at once).
    void clearOfWater(const JsonNode& n, glm::vec2 p) const {
        GroundRect reach = padRect(p);
        // Adding to the half size moves every edge of the pad out by a full kSeekerWidth, so the
        // plain overlap test below also measures the gap to the water.
        reach.half += glm::vec2(kSeekerWidth);
        for (const NamedRect& w : water_)
            if (reach.overlaps(w.rect))
                n.fail("the pad (" + padRect(p).extent() + ") lies in or within " + number(kSeekerWidth) +
                       " of the swim zone " + w.name + " (" + w.rect.extent() +
                       "): a seeker teleported out of the water would go on swimming");
    }

    // Tests the turned corners, not just the centre and size: a 2 by 2 box at yaw 45 reaches about
    // 1.41 from its centre along x and z, where an unturned one reaches 1.
    void onGround(const JsonNode& n, const GroundRect& r, const std::string& what) const {
        if (!r.within(level_.groundMin(), level_.groundMax()))
            n.fail(what + " (" + r.extent() + ") reaches beyond the ground (x " + number(level_.groundMin().x) +
                   " to " + number(level_.groundMax().x) + ", z " + number(level_.groundMin().y) + " to " +
                   number(level_.groundMax().y) + ")");
    }

    // Reads an area and also records it in zones_, so a section that uses it is automatically kept
    // clear of the vehicle and the wall block. level_reading::area() has already checked that it
    // lies on the ground.
    LevelArea zone(const JsonNode& n, const std::string& name, const std::string& kind) {
        const LevelArea a = level_reading::area(n, level_, kind);
        zones_.push_back({name, areaRect(a)});
        return a;
    }

    void pickup(const JsonNode& n, const std::string& name) {
        n.allowOnly({"kind", "position", "seconds"});
        LevelPickup p;
        const JsonNode kind = n.field("kind");
        // Checked first because get<std::string>() on another JSON type would throw the JSON
        // library's own error, without the file position that fail() gives.
        if (!kind.json().is_string())
            kind.fail("expected the text \"gold\", \"time\" or \"speed\", found " + describeJsonType(kind.json()));
        const std::string k = kind.json().get<std::string>();
        if (k == "gold") p.kind = PickupKind::Gold;
        else if (k == "time") p.kind = PickupKind::Time;
        else if (k == "speed") p.kind = PickupKind::Speed;
        else kind.fail("unknown kind \"" + qb::excerpt(k) + "\" (kinds: gold, time, speed)");
        p.position = standing(n.field("position"), level_);
        if (auto s = n.optionalField("seconds")) {
            // Refused on the other kinds rather than ignored, so a misplaced field is noticed. A
            // time pickup without it keeps LevelPickup's default.
            if (p.kind != PickupKind::Time) s->fail("only a time pickup adds seconds");
            p.seconds = atLeast(*s, 1);
        }
        clearOfStarts(n.field("position"), p.position, "the pickup");
        level_.pickups.push_back(p);
        points_.push_back({name, p.position});
        // A pickup is given the outline of a teleport pad as its trigger area, which the vehicle
        // and the wall block must then avoid.
        zones_.push_back({name, padRect(p.position)});
    }

    void teleport(const JsonNode& n, const std::string& name) {
        n.allowOnly({"pads"});
        const JsonNode pads = n.field("pads");
        // The array test comes first in both expressions, so the size is only reported for an
        // array: three pads give "of 3", while a text gives just its type.
        if (!pads.json().is_array() || pads.json().size() != 2)
            pads.fail("expected two pads [[x, z], [x, z]], found " + describeJsonType(pads.json()) +
                      (pads.json().is_array() ? " of " + std::to_string(pads.json().size()) : ""));
        LevelTeleport t;
        t.first = standing(pads.item(0), level_);
        t.second = standing(pads.item(1), level_);
        // Each pad is added to pads_ before the next is tested, so the second pad is checked
        // against its own partner as well as against the pads of earlier teleports.
        for (std::size_t i = 0; i < 2; ++i) {
            const JsonNode pad = pads.item(i);
            const glm::vec2 p = i == 0 ? t.first : t.second;
            clearOfStarts(pad, p, "the pad");
            crossesNo(pad, padRect(p), "the pad", pads_, "overlaps");
            clearOfWater(pad, p);
            pads_.push_back({name + ".pads[" + std::to_string(i) + "]", padRect(p)});
            points_.push_back({pads_.back().name, p});
            zones_.push_back(pads_.back());
        }
        level_.teleports.push_back(t);
    }

    void confiner(const JsonNode& n) {
        n.allowOnly({"position"});
        // Relies on the big enemy having been read into the level before this reader runs.
        if (!level_.bigEnemy)
            n.fail("the confiner traps the big enemy, and this level has none (add a \"bigEnemy\")");
        const glm::vec2 p = standing(n.field("position"), level_);
        clearOfStarts(n.field("position"), p, "the confiner");
        level_.confiner = p;
        points_.push_back({"confiner", p});
        zones_.push_back({"confiner", padRect(p)});
    }

    void footprints() {
        auto n = root_.optionalField("footprints");
        if (!n) {
            // The failure is reported at "stains", since there is no footprints node to point at.
            // Stains can only be non-empty here if that field exists.
            if (!level_.stains.empty())
                root_.field("stains").fail("stains leave footprints, so the level needs its footprint pools "
                                           "(add \"footprints\": {\"trails\": N})");
            return;
        }
        n->allowOnly({"trails"});
        if (level_.stains.empty()) n->fail("this level has no stain to leave footprints");
        const JsonNode trails = n->field("trails");
        level_.footprintTrails = atLeast(trails, 1);
        // Every character that walks can be trailing at once, but no more.
        const int walkers = static_cast<int>(level_.agents.size()) + 3;
        // With 10 agents, 13 trails are accepted and 14 refused.
        if (level_.footprintTrails > walkers)
            trails.fail("more trails than the " + std::to_string(walkers) + " characters that can leave them");
    }

    void walkThrough(const JsonNode& n, const std::string& name) {
        n.allowOnly({"center", "size", "marker"});
        LevelWalkThrough w;
        w.area = zone(n, name, "walk-through zone");
        // The zone's own centre serves as the marker unless the file names another place, which
        // must then pass standing().
        w.marker = w.area.center;
        if (auto m = n.optionalField("marker")) w.marker = standing(*m, level_);
        level_.walkThroughs.push_back(w);
    }

    void door(const JsonNode& n, const std::string& name) {
        n.allowOnly({"closed", "open", "size", "yaw", "opener"});
        LevelDoor d;
        // Size and yaw have to be in `d` before the loop below, because doorRect() builds both
        // outlines from them.
        if (auto s = n.optionalField("size")) d.size = level_reading::positiveSize(*s, "door");
        if (auto y = n.optionalField("yaw")) d.yaw = y->asNumber();
        const JsonNode closed = n.field("closed"), open = n.field("open");
        // Read with point(), not standing(), so a door's centre may lie within a wall, for example
        // when it slides into one. The loop checks the door's whole outline instead.
        d.closed = level_reading::point(closed);
        d.open = level_reading::point(open);
        // Each place travels with its own node, so a failure points at "closed" or "open" rather
        // than at the door as a whole.
        for (const auto& [node, p, what] : {std::tuple{closed, d.closed, "the closed door"}, std::tuple{open, d.open, "the open door"}}) {
            const GroundRect r = doorRect(d, p);
            onGround(node, r, what);
            coversNothing(node, r, what);
            doors_.push_back({name, r});
        }
        const JsonNode opener = n.field("opener");
        opener.allowOnly({"center", "size"});
        // The opener goes into zones_ like other triggers, so neither the parked vehicle nor the
        // wall block can stand on it.
        d.opener = zone(opener, name + ".opener", "opener");
        level_.doors.push_back(d);
    }

    void vehicle(const JsonNode& n) {
        LevelPlace v = level_reading::place(n, level_);
        // place() has tested only the centre point against walls and obstacles. The turned outline
        // of the body is needed to catch a corner that sticks into one.
        const GroundRect r = vehicleRect(v);
        onGround(n, r, "the vehicle");
        crossesNo(n, r, "the vehicle", solids_, "stands in");
        coversNothing(n, r, "the vehicle");
        // Its wheels are contact shapes: in a zone they would open doors, trip traps and blink.
        crossesNo(n, r, "the vehicle", zones_, "stands on");
        crossesNo(n, r, "the vehicle", doors_, "stands in the way of");
        level_.vehicle = v;
        // Added after its own checks, so that the swings and the wall block treat the vehicle as
        // one more solid.
        solids_.push_back({"vehicle", r});
    }

    void swing(const JsonNode& n, const std::string& name) {
        n.allowOnly({"z", "size", "speed", "strength"});
        LevelSwing s;
        s.z = n.field("z").asNumber();
        if (auto v = n.optionalField("size")) s.size = level_reading::positiveSize(*v, "swinging obstacle");
        if (auto v = n.optionalField("speed")) s.speed = positive(*v);
        if (auto v = n.optionalField("strength")) s.strength = level_reading::notNegative(*v);
        // The sweep is centred on x = 0 and reaches strength plus half the width to each side:
        // strength 4 and a width of 2 cover x from -5 to 5. Along z it is only as deep as the
        // obstacle.
        const GroundRect sweep = swingSweep(s);
        onGround(n, sweep, "its swing");
        crossesNo(n, sweep, "its swing", solids_, "crosses");
        crossesNo(n, sweep, "its swing", doors_, "crosses the door of");
        // Only starts are refused here. coversNothing() would also forbid targets, pickups and
        // pads under the swing, which are allowed.
        for (const NamedPoint& p : starts_)
            if (sweep.contains(p.point)) n.fail("its swing (" + sweep.extent() + ") passes over the start of " + p.name);
        level_.swingingObstacles.push_back(s);
        sweeps_.push_back({name, sweep});
    }

    void grid(const JsonNode& n) {
        n.allowOnly({"width", "height"});
        LevelGrid g;
        // Zero is a valid extent: gridArea() still counts the one cell at 0, so the block is then
        // a single cell wide.
        g.width = atLeast(n.field("width"), 0);
        g.height = atLeast(n.field("height"), 0);
        // Larger than any ground a level has: the count of blocks stays small.
        constexpr int kWidest = 100;
        if (g.width > kWidest || g.height > kWidest) n.fail("the block may be " + std::to_string(kWidest) + " wide and deep at most");
        // The area need not be centred on the origin. With cells of 2, a width of 5 has cells at
        // 0, 2 and 4, shifted by -2.5, and covers x from -3.5 to 2.5.
        const GroundRect r = gridArea(g);
        onGround(n, r, "the wall block");
        crossesNo(n, r, "the wall block", solids_, "crosses");
        crossesNo(n, r, "the wall block", zones_, "crosses");
        crossesNo(n, r, "the wall block", doors_, "crosses the door of");
        crossesNo(n, r, "the wall block", sweeps_, "crosses the swing of");
        coversNothing(n, r, "the wall block");
        level_.gridWalls = g;
    }

    JsonNode root_;
    LevelData& level_;
    std::vector<NamedPoint> starts_;   // where characters start
    std::vector<NamedPoint> points_;   // starts, targets, pickups, pads, the confiner
    std::vector<NamedRect> solids_;    // walls, obstacles, the vehicle
    std::vector<NamedRect> zones_;     // every trigger: pickups, pads, the confiner and the zones
    std::vector<NamedRect> pads_;
    std::vector<NamedRect> water_;     // the swim zones
    std::vector<NamedRect> doors_;     // each door at both its places
    std::vector<NamedRect> sweeps_;
};

}  // namespace

// The level must already hold its ground, walls, obstacles, agents and starts. Entries are stored
// as they are read, so after an exception the level keeps those that came before the bad one.
void readLevelObjects(const JsonNode& root, LevelData& level) { ObjectsReader(root, level).read(); }
