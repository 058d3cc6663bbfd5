#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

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

PhysicsWorld::PhysicsWorld(float cellSize) : statics_(cellSize), moving_(cellSize) {}

ShapeId PhysicsWorld::idOf(uint32_t index) const {
    return ((slots_[index].generation & kGenerationMask) << kIndexBits) | (index + 1);
}

const PhysicsWorld::Slot* PhysicsWorld::find(ShapeId id) const {
    const uint32_t low = id & kIndexMask;
    if (low == 0 || low > slots_.size()) return nullptr;
    const Slot& s = slots_[low - 1];
    if (!s.alive || (s.generation & kGenerationMask) != id >> kIndexBits) return nullptr;
    return &s;
}

PhysicsWorld::Slot* PhysicsWorld::find(ShapeId id) {
    return const_cast<Slot*>(std::as_const(*this).find(id));
}

bool PhysicsWorld::current(ShapeId id, uint32_t epoch) const {
    const Slot* s = find(id);
    return s && s->enabled && s->epoch == epoch;
}

bool PhysicsWorld::current(const Pair& p) const {
    return current(p.trigger, p.triggerEpoch) && current(p.other, p.otherEpoch);
}

ShapeId PhysicsWorld::add(const ShapeDesc& desc, uint64_t user) {
    assert(liveCount_ < kMaxShapes && "PhysicsWorld: too many shapes");
    if (liveCount_ >= kMaxShapes) return kNoShape;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.desc = desc;
    s.geom = ShapeGeom::from(desc);
    s.user = user;
    s.serial = nextSerial_++;
    s.alive = true;
    s.enabled = true;
    order_.push_back({index, s.serial});
    ++liveCount_;
    if (s.blocks()) staticDirty_ = true;
    return idOf(index);
}

void PhysicsWorld::remove(ShapeId id) {
    Slot* s = find(id);
    if (!s) return;
    if (s->blocks()) staticDirty_ = true;
    s->alive = false;
    s->enabled = false;
    ++s->generation;
    ++s->epoch;
    free_.push_back(uint32_t(s - slots_.data()));
    --liveCount_;
    orderDirty_ = true;
}

bool PhysicsWorld::contains(ShapeId id) const { return find(id) != nullptr; }

void PhysicsWorld::setEnabled(ShapeId id, bool enabled) {
    Slot* s = find(id);
    if (!s || s->enabled == enabled) return;
    const bool blocked = s->blocks();
    s->enabled = enabled;
    if (!enabled) ++s->epoch;  // its pairs are forgotten, without an exit
    if (blocked || s->blocks()) staticDirty_ = true;
}

bool PhysicsWorld::isEnabled(ShapeId id) const {
    const Slot* s = find(id);
    return s && s->enabled;
}

void PhysicsWorld::setPose(ShapeId id, glm::vec3 center, float yawDegrees) {
    Slot* s = find(id);
    // The component layer pushes every pose every step: an unchanged one must cost nothing.
    if (!s || (s->desc.center == center && s->desc.yawDegrees == yawDegrees)) return;
    s->desc.center = center;
    s->desc.yawDegrees = yawDegrees;
    s->geom = ShapeGeom::from(s->desc);
    if (s->blocks()) staticDirty_ = true;
}

void PhysicsWorld::setShape(ShapeId id, const ShapeDesc& desc) {
    Slot* s = find(id);
    if (!s) return;
    const bool blocked = s->blocks();
    if (s->desc.trigger != desc.trigger) ++s->epoch;  // a new role: old pairs mean nothing
    s->desc = desc;
    s->geom = ShapeGeom::from(desc);
    if (blocked || s->blocks()) staticDirty_ = true;
}

const ShapeDesc* PhysicsWorld::shape(ShapeId id) const {
    const Slot* s = find(id);
    return s ? &s->desc : nullptr;
}

uint64_t PhysicsWorld::user(ShapeId id) const {
    const Slot* s = find(id);
    return s ? s->user : 0;
}

void PhysicsWorld::refreshStaticGrid() {
    if (!staticDirty_) return;
    staticDirty_ = false;
    statics_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].blocks()) statics_.insert(i, slots_[i].geom.bounds);
    statics_.build();
}

void PhysicsWorld::findPairs() {
    if (orderDirty_) {
        std::erase_if(order_, [this](const Ordered& o) {
            return !slots_[o.index].alive || slots_[o.index].serial != o.serial;
        });
        orderDirty_ = false;
    }
    refreshStaticGrid();
    // With only a few triggers (the usual match: the seekers' detection volumes and some
    // zones), testing each against every moving shape costs less than filing them all in the
    // grid; the cost stays linear in the number of shapes either way.
    size_t triggers = 0;
    for (const Ordered& o : order_) {
        const Slot& s = slots_[o.index];
        if (s.enabled && s.desc.trigger) ++triggers;
    }
    const bool fewTriggers = triggers <= kFewTriggers;
    moving_.clear();
    if (!fewTriggers) {
        for (const Ordered& o : order_) {
            const Slot& s = slots_[o.index];
            if (s.enabled && !s.desc.trigger && !s.desc.isStatic) moving_.insert(o.index, s.geom.bounds);
        }
    }
    moving_.build();

    found_.clear();
    for (const Ordered& o : order_) {
        const Slot& t = slots_[o.index];
        if (!t.enabled || !t.desc.trigger) continue;
        candidates_.clear();
        auto test = [&](uint32_t i) {
            const Slot& s = slots_[i];
            if (overlap(t.geom, s.geom)) candidates_.push_back(i);
        };
        if (!t.desc.isStatic) statics_.query(t.geom.bounds, test);  // static pairs are not tested
        if (fewTriggers) {
            for (const Ordered& m : order_) {
                const Slot& s = slots_[m.index];
                if (s.enabled && !s.desc.trigger && !s.desc.isStatic && aabbOverlap(t.geom.bounds, s.geom.bounds))
                    test(m.index);
            }
        } else {
            moving_.query(t.geom.bounds, test);
        }
        // A handful per trigger: sorting them keeps the whole list in order for linear cost.
        std::sort(candidates_.begin(), candidates_.end(),
                  [this](uint32_t a, uint32_t b) { return slots_[a].serial < slots_[b].serial; });
        const ShapeId tid = idOf(o.index);
        for (uint32_t i : candidates_)
            found_.push_back({t.serial, slots_[i].serial, tid, idOf(i), t.epoch, slots_[i].epoch});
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
            (current(pairs_[i]) ? stays_ : enters_).push_back(found_[j]);
            ++i;
            ++j;
        }
    }
    pairs_.swap(found_);
}

void PhysicsWorld::step(const std::function<void(const ContactEvent&)>& deliver) {
    assert(!delivering_ && "PhysicsWorld::step called from inside a contact callback");
    if (delivering_) return;
    findPairs();
    classifyPairs();
    if (!deliver) return;
    DeliveryScope scope(delivering_);
    auto send = [&](ContactEvent::Kind kind, const std::vector<Pair>& list) {
        for (const Pair& p : list) {
            // An earlier callback may have switched either shape off or removed it.
            if (!current(p)) continue;
            deliver({kind, p.trigger, p.other, find(p.trigger)->user, find(p.other)->user});
        }
    };
    send(ContactEvent::Kind::Enter, enters_);
    send(ContactEvent::Kind::Stay, stays_);
    send(ContactEvent::Kind::Exit, exits_);
}

std::vector<ShapeId> PhysicsWorld::overlapping(ShapeId trigger) const {
    std::vector<ShapeId> out;
    const Slot* t = find(trigger);
    if (!t) return out;
    auto first = std::lower_bound(pairs_.begin(), pairs_.end(), t->serial,
                                  [](const Pair& p, uint64_t serial) { return p.triggerSerial < serial; });
    for (auto it = first; it != pairs_.end() && it->triggerSerial == t->serial; ++it)
        if (current(*it)) out.push_back(it->other);
    return out;
}

}  // namespace qb
