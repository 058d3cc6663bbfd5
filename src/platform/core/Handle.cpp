/*
 * Weak handles resolve here in two steps: a registry id picks a registry from a process-wide
 * table, then slot and generation pick an object inside it. An object takes its slot on
 * construction, from the registry it is given or else the innermost Making's, and gives it back
 * once, through releaseSlot or at the latest in its destructor. Both taking and giving back change
 * the slot's generation, which is what makes old handles miss.
 */
#include "platform/core/Handle.h"

#include "platform/core/CallerPlace.h"
#include "platform/core/Expect.h"

namespace qb {
namespace {

// Every registry ever made, by id; a registry's entry turns null when it goes.
std::vector<ObjectRegistry*>& registries() {
    static std::vector<ObjectRegistry*> all(1);   // id 0 is never handed out
    return all;
}

ObjectRegistry*& making() {
    static ObjectRegistry* current = nullptr;
    return current;
}

}  // namespace

// The id is the table's size before the push, so it is also the index of the new entry: 1 for the
// first registry.
ObjectRegistry::ObjectRegistry() : id_(static_cast<uint32_t>(registries().size())), slots_(1) {
    registries().push_back(this);
}

ObjectRegistry::~ObjectRegistry() { registries()[id_] = nullptr; }

ObjectRegistry* ObjectRegistry::find(uint32_t id) {
    const auto& all = registries();
    return id < all.size() ? all[id] : nullptr;
}

Object* ObjectRegistry::lookup(uint32_t registry, uint32_t slot, uint32_t generation) {
    const ObjectRegistry* r = find(registry);
    return r ? r->lookup(slot, generation) : nullptr;
}

ObjectRegistry& ObjectRegistry::forNewObjects() {
    if (ObjectRegistry* r = making()) return *r;
    static ObjectRegistry program;   // objects made outside any engine
    return program;
}

ObjectRegistry::Making::Making(ObjectRegistry& registry) : previous_(making()) { making() = &registry; }

// Scopes nest like a stack and must end in reverse order, each putting back the registry it found.
ObjectRegistry::Making::~Making() { making() = previous_; }

Object* ObjectRegistry::lookup(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& e = slots_[slot];
    return e.generation == generation ? e.object : nullptr;
}

void ObjectRegistry::add(Object* o, uint32_t& slot, uint32_t& generation) {
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& e = slots_[slot];
    e.object = o;
    // A new slot's first object gets generation 1, its removal makes that 2 and the next object
    // there gets 3, so a handle holding 1 matches neither.
    if (++e.generation == 0) e.generation = 1;  // generation 0 means "never set"
    generation = e.generation;
}

void ObjectRegistry::remove(uint32_t slot) {
    QB_EXPECT(slot < slots_.size() && slots_[slot].object, "remove an object from the registry once, while it is listed");
    slots_[slot].object = nullptr;
    if (++slots_[slot].generation == 0) slots_[slot].generation = 1;
    free_.push_back(slot);
}

Object::Object() : Object(ObjectRegistry::forNewObjects()) {}

Object::Object(ObjectRegistry& registry) : registry_(registry.id()) { registry.add(this, slot_, generation_); }

Object::~Object() { releaseSlot(); }

void Object::releaseSlot() {
    // After an early release the destructor comes here again; without this test it could remove a
    // slot that already belongs to another object.
    if (destroyed_) return;
    destroyed_ = true;
    // An object that outlives its engine has nothing left to leave.
    if (ObjectRegistry* r = ObjectRegistry::find(registry_)) r->remove(slot_);
}

void deadHandleUsed(const void* caller) {
    const CallerPlace where = callerPlace(caller);
    expectationFailed(where.file.c_str(), where.line, "handle.isPresent()",
                      "test a handle whose object may be gone before using it: if (auto* p = handle.get()) ...");
}

}  // namespace qb
