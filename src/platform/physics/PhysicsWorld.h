#pragma once
// The collision world: contact shapes, trigger volumes, their contacts, and character movers.
// Plain geometry with a number of the caller's choosing on every shape ("user"); it knows
// nothing of scene objects. The component layer keeps the poses up to date and routes the
// contacts to behaviours through the user numbers.
//
// Recipe:
//   qb::PhysicsWorld world;                                   // cells of 2 world units
//   qb::ShapeId ground = world.add({.kind = qb::ShapeKind::Box, .center = {0, -0.5f, 0},
//                                   .halfExtents = {50, 0.5f, 50}, .isStatic = true}, groundUser);
//   qb::ShapeId body = world.add({.kind = qb::ShapeKind::Capsule, .center = {0, 1, 0},
//                                 .radius = 0.4f, .height = 2}, bodyUser);
//   qb::ShapeId pad = world.add({.kind = qb::ShapeKind::Box, .center = {3, 0.5f, 0},
//                                .trigger = true}, padUser);
//   Every physics step:
//     world.setPose(id, centre, yaw);                         // shapes moved by game code
//     bool grounded;
//     glm::vec3 at = world.moveCharacter(body, {0.05f, 0, 0}, &grounded);  // movers
//     world.step([&](const qb::ContactEvent& e) { ... });     // then the contacts
//
// Contacts (what step() promises):
//   - A trigger reports the non-trigger shapes overlapping it (ShapeGeom's overlap: touching is
//     not overlapping): Enter once when an overlap begins, Stay at every step while it lasts
//     (the step of the Enter excluded), Exit at the first step it has ended. Trigger against
//     trigger is nothing; a static trigger is not tested against static shapes. Character
//     movers are ordinary non-trigger shapes.
//   - Contacts are delivered one at a time: all Enters of the step, then all Stays, then all
//     Exits. Within each group, by the trigger's order of addition, then the other shape's;
//     the order depends only on the shapes and the calls made, never on addresses or hashes.
//   - Before each delivery both shapes are checked again: once a shape is switched off or
//     removed (also by an earlier callback of the same step) it raises nothing more, neither
//     the rest of this step's contacts nor later ones.
//   - A pair that was inside when one of its shapes is switched off or removed is forgotten
//     silently: no Exit, ever. Switched on again while still overlapping, the next step
//     reports a fresh Enter. Changing a shape between trigger and non-trigger with setShape
//     forgets its pairs the same way.
//   - add, setEnabled(true), setPose, setShape and moveCharacter's new centre take effect at
//     the next call of step() (the contacts being delivered were found before them).
//   - A callback may add, remove, switch, set poses and move characters; it must not call
//     step() (asserts; ignored in release).
//
// Cost: static solids sit in a grid (columns cellSize across, see SpatialGrid.h), with copies
// of their geometry laid out by cell (CellOrder.h), rebuilt only when one of them is added,
// removed, switched or moved. Each step with more than kFewTriggers enabled triggers files the
// moving non-trigger shapes in a second grid and queries both once per trigger, the triggers
// taken by cell so that neighbours read the same cells one after the other; with fewer, each
// trigger tests every moving shape directly. A mover (and, among many triggers, a moving one)
// asks the static grid for a box somewhat larger than its reach and picks from that answer
// while its reach stays inside the box. For a
// roughly even density the step is linear in the number of shapes. Buffers are kept between
// steps: a steady world allocates nothing per step (the callbacks' std::function aside).
// Shapes much larger than a cell (see SpatialGrid::kMaxCellsPerItem) are tested against every
// trigger: keep them few (the ground).
//
// Limits:
//   - No dynamics: nothing falls, bounces or pushes anything; only moveCharacter moves shapes.
//   - Ids are slot numbers with a 12-bit reuse count: an id kept 4096 removals of the same slot
//     after its shape was removed may name a newer shape. At most 2^20 - 2 shapes at once
//     (add asserts; in release it returns kNoShape). Slots are reused, never given back.
//   - Calls with an id that names no shape (never added, or removed) are ignored; queries on
//     one answer false / empty / zero / null.
//   - Single-threaded.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/CellOrder.h"
#include "platform/physics/CharacterSlide.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/SpatialGrid.h"

namespace qb {

using ShapeId = uint32_t;          // 0 is never a shape
inline constexpr ShapeId kNoShape = 0;

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    ShapeId trigger = kNoShape;    // the trigger volume
    ShapeId other = kNoShape;      // the contact shape overlapping it
    uint64_t triggerUser = 0;      // the numbers given to add()
    uint64_t otherUser = 0;
};

class PhysicsWorld {
public:
    // Up to this many enabled triggers are tested against every moving shape directly; more
    // use the grid.
    static constexpr size_t kFewTriggers = 16;

    // cellSize: edge of a broadphase cell in world units; about the size of a character works
    // best (values <= 0 are taken as 1).
    explicit PhysicsWorld(float cellSize = 2.0f);

    ShapeId add(const ShapeDesc& desc, uint64_t user);
    // Forgets the shape and its pairs silently; the id names nothing afterwards.
    void remove(ShapeId id);
    bool contains(ShapeId id) const;

    // A shape starts enabled. Switching off forgets its pairs silently (see above).
    void setEnabled(ShapeId id, bool enabled);
    bool enabled(ShapeId id) const;

    // World centre and yaw (degrees); the rest of the shape stays.
    void setPose(ShapeId id, glm::vec3 center, float yawDegrees);
    void setShape(ShapeId id, const ShapeDesc& desc);
    // The shape as last set (pose included); null for an id that names nothing.
    const ShapeDesc* shape(ShapeId id) const;
    uint64_t user(ShapeId id) const;
    size_t shapeCount() const { return liveCount_; }

    // One physics step: finds the overlaps, then delivers the contacts one at a time.
    void step(const std::function<void(const ContactEvent&)>& deliver);
    // The same, and in a step with many contacts, before each delivery `lookAhead` is shown
    // the trigger of the contact kLookAhead deliveries further on, so that the receiver can
    // fetch what it will touch early. Only a hint: it must not change the world, and the
    // contact shown may still be dropped by an earlier callback.
    static constexpr size_t kLookAhead = 24;
    using LookAhead = std::function<void(ShapeId trigger, uint64_t triggerUser)>;
    void step(const std::function<void(const ContactEvent&)>& deliver, const LookAhead& lookAhead);

    // Moves an upright capsule (or sphere) by `displacement` (world units), sliding along the
    // static, enabled, non-trigger shapes and never passing through them (see CharacterSlide.h
    // for how, and for its limits). Stores and returns the new centre. `grounded` (may be
    // null) is set when the capsule ended resting on something below or was pushed up by it.
    // A disabled shape, a box, or a displacement with an infinity or NaN in it does not move
    // (grounded false); an unknown id gives (0,0,0).
    glm::vec3 moveCharacter(ShapeId capsule, glm::vec3 displacement, bool* grounded);
    MoverSettings& moverSettings() { return mover_; }

    // The shapes overlapping `trigger` at the last step, in delivery order, leaving out those
    // switched off or removed since.
    std::vector<ShapeId> overlapping(ShapeId trigger) const;

private:
    // A shape's geometry, apart from what every id check and contact reads (State): a step
    // with thousands of contacts touches the small states, not the shapes.
    // The geometry leads, on a cache line of its own: the exact tests read only that.
    struct alignas(64) Slot {
        ShapeGeom geom;
        ShapeDesc desc;
    };
    struct State {
        uint64_t user = 0;
        uint64_t serial = 0;       // order of addition, never reused
        uint32_t generation = 0;   // bumped on removal, part of the id
        uint32_t epoch = 0;        // bumped whenever the shape's pairs are forgotten
        bool alive = false;
        bool enabled = false;
        bool trigger = false;      // the desc's, kept here for the step's passes
        bool isStatic = false;
        bool live() const { return alive && enabled; }
        bool blocks() const { return alive && enabled && isStatic && !trigger; }
        bool movingSolid() const { return enabled && !trigger && !isStatic; }
    };
    // A trigger and a shape overlapping it, as found at a step.
    struct Pair {
        uint64_t triggerSerial, otherSerial;
        ShapeId trigger, other;
        uint32_t triggerEpoch, otherEpoch;
        bool operator<(const Pair& o) const {
            return triggerSerial != o.triggerSerial ? triggerSerial < o.triggerSerial
                                                    : otherSerial < o.otherSerial;
        }
    };
    struct Ordered {               // a live slot, in order of addition
        uint32_t index;
        uint64_t serial;
    };

    static constexpr uint32_t kNoIndex = ~0u;
    // The slot index an id names, or kNoIndex.
    uint32_t indexOf(ShapeId id) const;
    Slot* find(ShapeId id);
    const Slot* find(ShapeId id) const;
    ShapeId idOf(uint32_t index) const;
    // The shape is still the one the pair saw, and may raise contacts.
    bool current(ShapeId id, uint32_t epoch) const;
    bool current(const Pair& p) const;
    void changed(const Slot& before, const Slot& after);
    void refreshStaticGrid();
    void findPairs();
    void classifyPairs();

    std::vector<Slot> slots_;
    std::vector<State> states_;    // beside slots_, same index
    std::vector<uint32_t> free_;
    std::vector<Ordered> order_;
    size_t liveCount_ = 0;
    uint64_t nextSerial_ = 1;
    bool staticDirty_ = true;
    bool orderDirty_ = false;
    bool delivering_ = false;
    uint64_t changes_ = 0;         // removals, switches and changes of role, ever
    MoverSettings mover_;

    SpatialGrid statics_;          // static non-trigger shapes
    SpatialGrid moving_;           // the other non-trigger shapes, rebuilt every step
    std::vector<Pair> pairs_;      // overlaps found at the last step, sorted
    std::vector<Pair> found_;      // this step's, sorted
    std::vector<Pair> enters_, stays_, exits_;
    std::vector<uint32_t> triggers_;   // this step's enabled triggers, in order of addition
    std::vector<uint32_t> solids_;     // this step's enabled moving solids, in order of addition
    // A static solid as the static grid files it, copied out of its slot and state: what the
    // exact tests, the movers and a found pair read. The copies are laid out by cell
    // (CellOrder.h), so the walls a query finds lie close together in memory.
    struct Placed {
        ShapeGeom geom;
        ShapeId id;
        uint64_t serial;
        uint32_t epoch;
    };
    Placed placed(uint32_t index) const;
    std::vector<Placed> placedStatic_;     // filed in statics_, rebuilt with it
    std::vector<uint32_t> blockers_;       // scratch of that rebuild
    CellOrder cellOrder_;
    // A shape found overlapping a trigger.
    struct Candidate {
        uint64_t serial;
        ShapeId id;
        uint32_t epoch;
    };
    std::vector<Candidate> candidates_;    // every trigger's, one span after another
    struct Span {
        uint32_t start, count;
    };
    std::vector<Span> spans_;              // per trigger of triggers_
    struct Querying {                      // a trigger, copied out in the order they query
        ShapeGeom geom;
        uint32_t index;
        bool isStatic;
    };
    std::vector<Querying> querying_;
    struct Solid {                 // a blocker near a moving character, copied for the pushes
        uint64_t serial;
        ShapeGeom geom;
    };
    std::vector<Solid> near_;
    // What the static grid gave a mover or a moving trigger for a box a little larger than what
    // it last asked about: while what it asks about stays inside that box, the answer is picked
    // from that list (by bounds), which gives exactly what the grid would give.
    static constexpr float kNearMargin = 0.5f;   // world units around the reach
    struct NearCache {
        Aabb box;
        ShapeId owner = kNoShape;
        uint32_t version = 0;                    // nearVersion_ when asked
        uint32_t start = 0, count = 0;           // in nearPool_
    };
    std::vector<NearCache> nearCache_;           // per slot
    struct NearSolid {                           // its bounds, so that most are turned down here
        Aabb bounds;
        uint32_t place;                          // in placedStatic_
    };
    std::vector<NearSolid> nearPool_;            // the lists, each by order of addition
    uint32_t nearVersion_ = 1;                   // bumped when the static copies or the pool start afresh
    size_t nearGarbage_ = 0;                     // entries of the pool no list names any more
    // The cache of slot `index` (shape `id`, left out of its own list) holding `box`, asked afresh if need be.
    const NearCache& nearStatics(uint32_t index, ShapeId id, const Aabb& box);
};

}  // namespace qb
