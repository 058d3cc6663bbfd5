#pragma once
// Weak handles to scene objects and components.
//
// Recipe: every engine-owned thing derives from `Object`; it takes a slot in the registry when
// made and frees it (bumping the slot's generation) when destroyed. A `Handle<T>` is an index
// plus a generation: it tests absent as soon as its object is destroyed, even while the memory
// is still held until the end of the frame, and even after its slot is reused.
//
// Limits: handles are valid only within one process; they never own anything. `get()` is a
// table look-up and a compare, cheap enough to call on every use.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qb {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // True once destroyed: every handle to it already tests absent.
    bool isDestroyed() const { return destroyed_; }

protected:
    // Frees the slot so that handles test absent; the memory may live on until the end of frame.
    void releaseSlot();

private:
    uint32_t slot_;
    uint32_t generation_;
    bool destroyed_ = false;
};

// The table of live objects behind every handle.
class ObjectRegistry {
public:
    static Object* lookup(uint32_t slot, uint32_t generation);
    static void add(Object* o, uint32_t& slot, uint32_t& generation);
    static void remove(uint32_t slot);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) {
        if (p && !p->isDestroyed()) { slot_ = p->slot(); gen_ = p->generation(); }
    }
    Handle(T& p) : Handle(&p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::lookup(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isPresent() const { return get() != nullptr; }
    void reset() { slot_ = 0; gen_ = 0; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;   // 0 = never set
};

}  // namespace qb
