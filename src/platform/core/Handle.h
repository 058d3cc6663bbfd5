#pragma once
// Weak handles to scene objects and components.
//
// Recipe: every engine-owned thing derives from `Object`; it takes a slot in its engine's
// registry when made and frees it (bumping the slot's generation) when destroyed. A
// `Handle<T>` is a registry, an index and a generation: it tests absent as soon as its object
// is destroyed, even while the memory is still held until the end of the frame, even after
// its slot is reused, and once its engine is gone.
//
//     if (auto* door = target.get()) door->open();       // an object that may be gone
//     target->open();                                    // one that must be there
//
// Each engine has a registry of its own (Engine::registry()), so one engine's objects never
// depend on another's numbering; objects made outside any engine join the program's own.
//
// Limits: handles are valid only within one process; they never own anything. `get()` is two
// table look-ups and a compare, cheap enough to call on every use. `->` and `*` on a handle
// whose object is gone are a programmer's mistake: the program stops, naming the place of the
// use (its file and line where the program carries debug information, else its function).
// Two handles are equal when they were made from the same object, alive or not; handles to
// two objects never are, even once both are gone.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qb {

class Object;

// The table of live objects behind every handle.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    uint32_t id() const { return id_; }
    Object* lookup(uint32_t slot, uint32_t generation) const;
    void add(Object* o, uint32_t& slot, uint32_t& generation);
    void remove(uint32_t slot);

    // The registry of this id, or nullptr once it is gone (ids are never reused).
    static ObjectRegistry* find(uint32_t id);
    static Object* lookup(uint32_t registry, uint32_t slot, uint32_t generation);
    // Where objects made now take their slot: the innermost `Making`'s, else the program's own.
    static ObjectRegistry& forNewObjects();

    // While it lives, new objects join `registry` (an engine making its objects).
    class Making {
    public:
        explicit Making(ObjectRegistry& registry);
        ~Making();
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;

    private:
        ObjectRegistry* previous_;
    };

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    uint32_t id_;
    std::vector<Slot> slots_;   // slot 0 is never handed out
    std::vector<uint32_t> free_;
};

class Object {
public:
    Object();
    explicit Object(ObjectRegistry& registry);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t registry() const { return registry_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // True once destroyed: every handle to it already tests absent.
    bool isDestroyed() const { return destroyed_; }

protected:
    // Frees the slot so that handles test absent; the memory may live on until the end of frame.
    void releaseSlot();

private:
    uint32_t registry_;
    uint32_t slot_;
    uint32_t generation_;
    bool destroyed_ = false;
};

// Stops the program: a handle whose object is gone was used from `caller` (a return address).
[[noreturn]] void deadHandleUsed(const void* caller);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) {
        if (p && !p->isDestroyed()) { registry_ = p->registry(); slot_ = p->slot(); gen_ = p->generation(); }
    }
    Handle(T& p) : Handle(&p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::lookup(registry_, slot_, gen_));
    }
    // The object, which must be there. Kept out of line so that a miss can name its caller.
    [[gnu::noinline]] T* operator->() const {
        T* p = get();
        if (!p) deadHandleUsed(__builtin_return_address(0));
        return p;
    }
    [[gnu::noinline]] T& operator*() const {
        T* p = get();
        if (!p) deadHandleUsed(__builtin_return_address(0));
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool isPresent() const { return get() != nullptr; }
    void reset() { registry_ = 0; slot_ = 0; gen_ = 0; }
    friend bool operator==(const Handle& a, const Handle& b) {
        return a.registry_ == b.registry_ && a.slot_ == b.slot_ && a.gen_ == b.gen_;
    }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    template <class U>
    friend class Handle;

private:
    uint32_t registry_ = 0;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;   // 0 = never set
};

}  // namespace qb
