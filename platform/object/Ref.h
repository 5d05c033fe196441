#pragma once
// Liveness-checked weak handles. Anything the game may hold across frames (objects, components, and later
// materials and other engine resources) derives from RefTarget; a Ref<T> to it reads as null once the target
// has been freed (objects and components at a destroy flush), so a stored reference never dangles.
//
// A target owns a slot in one process-wide table. Freeing the target bumps the slot's generation, and a
// Ref compares the generation it was made with. Generations only grow, so a Ref left over from an earlier
// engine (a test's static) can never come alive again on a new object that reuses the slot.
//
// Threads: targets are made and freed on the main thread only. The table grows in chunks that never
// move, so testing a Ref for liveness is safe on any thread (a Java answer's callback); touching what it
// points at is not, since the main thread may free it right after: hand that work to the main-thread
// queue.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace platform {

namespace detail {
std::uint32_t acquireRefSlot();
void releaseRefSlot(std::uint32_t slot);
std::uint32_t refSlotGeneration(std::uint32_t slot);
}  // namespace detail

class RefTarget {
public:
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    std::uint32_t refSlot() const { return slot_; }
    std::uint32_t refGeneration() const { return generation_; }

protected:
    RefTarget() : slot_(detail::acquireRefSlot()), generation_(detail::refSlotGeneration(slot_)) {}
    ~RefTarget() { detail::releaseRefSlot(slot_); }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// Cheap to copy (a pointer and two integers). Two Refs are equal when they name the same target, whether
// or not it is still alive; `ref == nullptr` and `!ref` are the liveness test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            const RefTarget& base = *target;
            slot_ = base.refSlot();
            generation_ = base.refGeneration();
        }
    }
    // Upcast: Ref<Behaviour> from Ref<Baby>. A dead source keeps its identity but no pointer, so no
    // freed object is ever touched to adjust a base-class offset.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), slot_(other.slot_), generation_(other.generation_) {}

    // The target while it is alive, else nullptr.
    T* get() const { return alive() ? ptr_ : nullptr; }
    // Only on a live Ref: test it first (`if (ref) ref->...`).
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }

    // True when this Ref was made from a target at all, alive or not.
    bool isSet() const { return generation_ != 0; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    template <class U>
    std::strong_ordering operator<=>(const Ref<U>& other) const {
        if (auto c = generation_ <=> other.generation_; c != 0) return c;
        return slot_ <=> other.slot_;
    }

    std::size_t hash() const { return (std::size_t{generation_} << 32) ^ slot_; }

private:
    template <class U>
    friend class Ref;

    bool alive() const { return ptr_ && detail::refSlotGeneration(slot_) == generation_; }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Ref<T> refTo(T* target) {
    return Ref<T>(target);
}

// Downcast with a type check: null when the target is dead or of another type.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    std::size_t operator()(const platform::Ref<T>& ref) const { return ref.hash(); }
};
