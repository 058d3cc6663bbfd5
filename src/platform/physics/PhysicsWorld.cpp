#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "platform/core/Expect.h"
#include "platform/core/Log.h"

namespace qb {

namespace {

constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
// Index + 1 is stored so that no id is 0; the top index is left unused for the same reason.
constexpr size_t kMaxShapes = kIndexMask - 1;

// Clears the delivery flag however the callback leaves.
struct DeliveryScope {
    bool& flag;
    explicit DeliveryScope(bool& f) : flag(f) { flag = true; }
    ~DeliveryScope() { flag = false; }
};

}  // namespace

PhysicsWorld::PhysicsWorld(float cellSize) : statics_(cellSize), moving_(cellSize), cellOrder_(cellSize) {}

ShapeId PhysicsWorld::idOf(uint32_t index) const {
    return ((states_[index].generation & kGenerationMask) << kIndexBits) | (index + 1);
}

uint32_t PhysicsWorld::indexOf(ShapeId id) const {
    const uint32_t low = id & kIndexMask;
    if (low == 0 || low > states_.size()) return kNoIndex;
    const State& s = states_[low - 1];
    if (!s.alive || (s.generation & kGenerationMask) != id >> kIndexBits) return kNoIndex;
    return low - 1;
}

const PhysicsWorld::Slot* PhysicsWorld::find(ShapeId id) const {
    const uint32_t i = indexOf(id);
    return i == kNoIndex ? nullptr : &slots_[i];
}

PhysicsWorld::Slot* PhysicsWorld::find(ShapeId id) {
    return const_cast<Slot*>(std::as_const(*this).find(id));
}

bool PhysicsWorld::current(ShapeId id, uint32_t epoch) const {
    const uint32_t i = indexOf(id);
    return i != kNoIndex && states_[i].enabled && states_[i].epoch == epoch;
}

bool PhysicsWorld::current(const Pair& p) const {
    return current(p.trigger, p.triggerEpoch) && current(p.other, p.otherEpoch);
}

ShapeId PhysicsWorld::add(const ShapeDesc& desc, uint64_t user) {
    if (liveCount_ >= kMaxShapes) {  // a level this large is its file's problem, not the program's
        logLine("Physics: more than " + std::to_string(kMaxShapes) +
                " shapes at once; the others are left out (give the level fewer objects)");
        return kNoShape;
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
        states_.emplace_back();
        nearCache_.emplace_back();
    }
    Slot& s = slots_[index];
    State& st = states_[index];
    s.desc = desc;
    s.geom = ShapeGeom::from(desc);
    st.serial = nextSerial_++;
    st.user = user;
    st.alive = true;
    st.enabled = true;
    st.trigger = desc.trigger;
    st.isStatic = desc.isStatic;
    order_.push_back({index, st.serial});
    ++liveCount_;
    if (st.blocks()) staticDirty_ = true;
    return idOf(index);
}

void PhysicsWorld::remove(ShapeId id) {
    const uint32_t i = indexOf(id);
    if (i == kNoIndex) return;
    State* s = &states_[i];
    if (s->blocks()) staticDirty_ = true;
    ++changes_;
    s->alive = false;
    s->enabled = false;
    ++s->generation;
    ++s->epoch;
    free_.push_back(i);
    --liveCount_;
    orderDirty_ = true;
}

bool PhysicsWorld::contains(ShapeId id) const { return indexOf(id) != kNoIndex; }

void PhysicsWorld::setEnabled(ShapeId id, bool enabled) {
    const uint32_t i = indexOf(id);
    if (i == kNoIndex) return;
    State* s = &states_[i];
    if (s->enabled == enabled) return;
    const bool blocked = s->blocks();
    ++changes_;
    s->enabled = enabled;
    if (!enabled) ++s->epoch;  // its pairs are forgotten, without an exit
    if (blocked || s->blocks()) staticDirty_ = true;
}

bool PhysicsWorld::enabled(ShapeId id) const {
    const uint32_t i = indexOf(id);
    return i != kNoIndex && states_[i].enabled;
}

void PhysicsWorld::setPose(ShapeId id, glm::vec3 center, float yawDegrees) {
    const uint32_t i = indexOf(id);
    if (i == kNoIndex) return;
    Slot* s = &slots_[i];
    // The component layer pushes every pose every step: an unchanged one must cost nothing.
    if (s->desc.center == center && s->desc.yawDegrees == yawDegrees) return;
    s->desc.center = center;
    s->desc.yawDegrees = yawDegrees;
    s->geom = ShapeGeom::from(s->desc);
    if (states_[i].blocks()) staticDirty_ = true;
}

void PhysicsWorld::setShape(ShapeId id, const ShapeDesc& desc) {
    const uint32_t i = indexOf(id);
    if (i == kNoIndex) return;
    Slot* s = &slots_[i];
    State* st = &states_[i];
    const bool blocked = st->blocks();
    if (s->desc.trigger != desc.trigger) {  // a new role: old pairs mean nothing
        ++st->epoch;
        ++changes_;
    }
    s->desc = desc;
    s->geom = ShapeGeom::from(desc);
    st->trigger = desc.trigger;
    st->isStatic = desc.isStatic;
    if (blocked || st->blocks()) staticDirty_ = true;
}

const ShapeDesc* PhysicsWorld::shape(ShapeId id) const {
    const Slot* s = find(id);
    return s ? &s->desc : nullptr;
}

uint64_t PhysicsWorld::user(ShapeId id) const {
    const uint32_t i = indexOf(id);
    return i == kNoIndex ? 0 : states_[i].user;
}

PhysicsWorld::Placed PhysicsWorld::placed(uint32_t index) const {
    return {slots_[index].geom, idOf(index), states_[index].serial, states_[index].epoch};
}

void PhysicsWorld::refreshStaticGrid() {
    if (!staticDirty_) return;
    staticDirty_ = false;
    // Every change to a blocker that a copy holds (pose, form, switching, removal, a new role)
    // marks the copies stale, so they stay true until the next rebuild.
    nearPool_.clear();  // the lists name places in the copies
    nearGarbage_ = 0;
    ++nearVersion_;
    blockers_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (states_[i].blocks()) blockers_.push_back(i);
    const auto& by = cellOrder_.arrange(uint32_t(blockers_.size()),
                                        [&](uint32_t k) { return slots_[blockers_[k]].geom.center; });
    placedStatic_.clear();
    statics_.clear();
    for (uint32_t k : by) {
        statics_.insert(uint32_t(placedStatic_.size()), slots_[blockers_[k]].geom.bounds);
        placedStatic_.push_back(placed(blockers_[k]));
    }
    statics_.build();
}

namespace {
bool inside(const Aabb& a, const Aabb& box) {
    return a.min.x >= box.min.x && a.min.y >= box.min.y && a.min.z >= box.min.z && a.max.x <= box.max.x &&
           a.max.y <= box.max.y && a.max.z <= box.max.z;
}
}  // namespace

const PhysicsWorld::NearCache& PhysicsWorld::nearStatics(uint32_t index, ShapeId id, const Aabb& box) {
    NearCache& cache = nearCache_[index];
    if (cache.version == nearVersion_ && cache.owner == id && inside(box, cache.box)) return cache;
    if (cache.version == nearVersion_) nearGarbage_ += cache.count;  // its old list is left behind
    // Once most of the pool is left behind, it starts afresh and every list is asked for again.
    if (nearGarbage_ > 4096 && 2 * nearGarbage_ > nearPool_.size()) {
        nearPool_.clear();
        nearGarbage_ = 0;
        ++nearVersion_;
    }
    cache.version = nearVersion_;
    cache.owner = id;
    cache.box = {box.min - kNearMargin, box.max + kNearMargin};
    cache.start = uint32_t(nearPool_.size());
    statics_.query(cache.box, [&](uint32_t k) {
        if (placedStatic_[k].id != id) nearPool_.push_back({placedStatic_[k].geom.bounds, k});
    });
    std::sort(nearPool_.begin() + cache.start, nearPool_.end(), [&](const NearSolid& a, const NearSolid& b) {
        return placedStatic_[a.place].serial < placedStatic_[b.place].serial;
    });
    cache.count = uint32_t(nearPool_.size()) - cache.start;
    return cache;
}

void PhysicsWorld::findPairs() {
    if (orderDirty_) {
        std::erase_if(order_, [this](const Ordered& o) {
            return !states_[o.index].alive || states_[o.index].serial != o.serial;
        });
        orderDirty_ = false;
    }
    refreshStaticGrid();
    // With only a few triggers (the usual match: a few sensing volumes and some
    // zones), testing each against every moving shape costs less than filing them all in the
    // grid; the cost stays linear in the number of shapes either way.
    // One pass over the compact states picks this step's triggers and moving solids.
    triggers_.clear();
    solids_.clear();
    for (const Ordered& o : order_) {
        const State& s = states_[o.index];
        if (s.enabled && s.trigger)
            triggers_.push_back(o.index);
        else if (s.movingSolid())
            solids_.push_back(o.index);
    }
    const uint32_t triggerCount = uint32_t(triggers_.size());
    const bool fewTriggers = triggerCount <= kFewTriggers;

    // Each trigger's candidates go to a span of its own, sorted by the other shape's order of
    // addition; the spans are then read in the triggers' order of addition.
    spans_.resize(triggerCount);
    candidates_.clear();
    auto sortSpan = [&](uint32_t rank, uint32_t start) {
        // A handful per trigger: sorting them keeps the whole list in order for linear cost.
        std::sort(candidates_.begin() + start, candidates_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });
        spans_[rank] = {start, uint32_t(candidates_.size()) - start};
    };
    moving_.clear();
    if (fewTriggers) {
        moving_.build();
        for (uint32_t r = 0; r < triggerCount; ++r) {
            const uint32_t ti = triggers_[r];
            const ShapeGeom& t = slots_[ti].geom;
            const uint32_t start = uint32_t(candidates_.size());
            if (!states_[ti].isStatic)  // static pairs are not tested
                statics_.query(t.bounds, [&](uint32_t k) {
                    const Placed& p = placedStatic_[k];
                    if (overlap(t, p.geom)) candidates_.push_back({p.serial, p.id, p.epoch});
                });
            for (uint32_t m : solids_)
                if (aabbOverlap(t.bounds, slots_[m].geom.bounds) && overlap(t, slots_[m].geom))
                    candidates_.push_back({states_[m].serial, idOf(m), states_[m].epoch});
            sortSpan(r, start);
        }
    } else {
        // The triggers query in cell order, so each query finds the cells its neighbour just
        // read still in cache.
        for (size_t k = 0; k < solids_.size(); ++k) {
            if (k + 8 < solids_.size()) {  // the bounds end on the slot's second line
                const Slot& ahead = slots_[solids_[k + 8]];
                __builtin_prefetch(&ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(&ahead) + 64);
            }
            moving_.insert(solids_[k], slots_[solids_[k]].geom.bounds);
        }
        moving_.build();
        // The triggers' geometry is copied out in that order, read in order of addition.
        const auto& triggersBy = cellOrder_.arrange(triggerCount, [&](uint32_t r) {
            // Thousands of slots, read in order but far apart: fetched a few triggers ahead.
            if (r + 8 < triggerCount) {
                const Slot& ahead = slots_[triggers_[r + 8]];
                __builtin_prefetch(&ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(&ahead) + 64);
            }
            return slots_[triggers_[r]].geom.center;
        });
        const auto& placeOf = cellOrder_.placeOf();
        querying_.resize(triggerCount);
        for (uint32_t r = 0; r < triggerCount; ++r)
            querying_[placeOf[r]] = {slots_[triggers_[r]].geom, triggers_[r], states_[triggers_[r]].isStatic};
        for (uint32_t k = 0; k < triggerCount; ++k) {
            const uint32_t r = triggersBy[k];
            const ShapeGeom& t = querying_[k].geom;
            const uint32_t start = uint32_t(candidates_.size());
            if (!querying_[k].isStatic) {
                // A moving trigger picks its walls like a mover (see nearStatics).
                const uint32_t ti = querying_[k].index;
                const NearCache& near = nearStatics(ti, idOf(ti), t.bounds);
                for (uint32_t n = near.start; n < near.start + near.count; ++n)
                    if (aabbOverlap(nearPool_[n].bounds, t.bounds)) {
                        const Placed& p = placedStatic_[nearPool_[n].place];
                        if (overlap(t, p.geom)) candidates_.push_back({p.serial, p.id, p.epoch});
                    }
            }
            moving_.query(t.bounds, [&](uint32_t m) {
                if (overlap(t, slots_[m].geom)) candidates_.push_back({states_[m].serial, idOf(m), states_[m].epoch});
            });
            sortSpan(r, start);
        }
    }

    found_.clear();
    for (uint32_t r = 0; r < triggerCount; ++r) {
        const uint32_t ti = triggers_[r];
        const ShapeId tid = idOf(ti);
        const uint64_t tserial = states_[ti].serial;
        const uint32_t tepoch = states_[ti].epoch;
        const Span span = spans_[r];
        for (uint32_t k = span.start; k < span.start + span.count; ++k) {
            const Candidate& c = candidates_[k];
            found_.push_back({tserial, c.serial, tid, c.id, tepoch, c.epoch});
        }
    }
}

void PhysicsWorld::classifyPairs() {
    // Both lists are ordered by (trigger, other) order of addition: one merge splits them.
    enters_.clear();
    stays_.clear();
    exits_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j])) {
            if (current(pairs_[i])) exits_.push_back(pairs_[i]);  // else forgotten silently
            ++i;
        } else if (i == pairs_.size() || found_[j] < pairs_[i]) {
            enters_.push_back(found_[j++]);
        } else {
            // The same shapes (a serial is never reused), both live now: still current when
            // neither was switched off or changed role since, which their epochs tell.
            const bool kept = pairs_[i].triggerEpoch == found_[j].triggerEpoch && pairs_[i].otherEpoch == found_[j].otherEpoch;
            (kept ? stays_ : enters_).push_back(found_[j]);
            ++i;
            ++j;
        }
    }
    pairs_.swap(found_);
}

void PhysicsWorld::step(const std::function<void(const ContactEvent&)>& deliver) { step(deliver, {}); }

void PhysicsWorld::step(const std::function<void(const ContactEvent&)>& deliver, const LookAhead& lookAhead) {
    QB_EXPECT(!delivering_, "step the physics from the frame, not from inside a contact callback");
    findPairs();
    classifyPairs();
    if (!deliver) return;
    DeliveryScope scope(delivering_);
    // Every pair listed is current now; only a callback's change can make one stale.
    const uint64_t changesBefore = changes_;
    auto send = [&](ContactEvent::Kind kind, const std::vector<Pair>& list) {
        // A short list stays in cache anyway: showing its contacts ahead would only cost.
        const bool ahead = list.size() > 4 * kLookAhead;
        for (size_t k = 0; k < list.size(); ++k) {
            if (ahead && k + kLookAhead < list.size()) {
                const Pair& next = list[k + kLookAhead];
                // The other shape's state is read at that delivery: fetch it now.
                const uint32_t low = next.other & kIndexMask;
                if (low != 0 && low <= states_.size()) __builtin_prefetch(&states_[low - 1]);
                if (lookAhead) lookAhead(next.trigger, user(next.trigger));
            }
            const Pair& p = list[k];
            // An earlier callback may have switched either shape off or removed it.
            if (changes_ != changesBefore && !current(p)) continue;
            deliver({kind, p.trigger, p.other, user(p.trigger), user(p.other)});
        }
    };
    send(ContactEvent::Kind::Enter, enters_);
    send(ContactEvent::Kind::Stay, stays_);
    send(ContactEvent::Kind::Exit, exits_);
}

std::vector<ShapeId> PhysicsWorld::overlapping(ShapeId trigger) const {
    std::vector<ShapeId> out;
    const uint32_t t = indexOf(trigger);
    if (t == kNoIndex) return out;
    const uint64_t serial = states_[t].serial;
    auto first = std::lower_bound(pairs_.begin(), pairs_.end(), serial,
                                  [](const Pair& p, uint64_t s) { return p.triggerSerial < s; });
    for (auto it = first; it != pairs_.end() && it->triggerSerial == serial; ++it)
        if (current(*it)) out.push_back(it->other);
    return out;
}

}  // namespace qb
