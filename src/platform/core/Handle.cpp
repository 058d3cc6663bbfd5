#include "platform/core/Handle.h"

#include "platform/core/Expect.h"

namespace qb {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);  // slot 0 is never handed out
    return s;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
}  // namespace

Object::Object() { ObjectRegistry::add(this, slot_, generation_); }

Object::~Object() {
    if (!destroyed_) ObjectRegistry::remove(slot_);
}

void Object::releaseSlot() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectRegistry::remove(slot_);
}

Object* ObjectRegistry::lookup(uint32_t slot, uint32_t generation) {
    auto& s = slots();
    if (slot >= s.size()) return nullptr;
    const Slot& e = s[slot];
    return e.generation == generation ? e.object : nullptr;
}

void ObjectRegistry::add(Object* o, uint32_t& slot, uint32_t& generation) {
    auto& s = slots();
    auto& f = freeSlots();
    if (!f.empty()) {
        slot = f.back();
        f.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    Slot& e = s[slot];
    e.object = o;
    if (++e.generation == 0) e.generation = 1;  // generation 0 means "never set"
    generation = e.generation;
}

void ObjectRegistry::remove(uint32_t slot) {
    auto& s = slots();
    QB_EXPECT(slot < s.size() && s[slot].object, "remove an object from the registry once, while it is listed");
    s[slot].object = nullptr;
    if (++s[slot].generation == 0) s[slot].generation = 1;
    freeSlots().push_back(slot);
}

}  // namespace qb
