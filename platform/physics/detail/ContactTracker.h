#pragma once
// Engine-internal: turns the touches seen after each physics step into enter, stay and exit callbacks.
// Pairs are kept in creation order; a step's new pairs are created in the order of their colliders'
// creation, so the same scene always dispatches the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class Behaviour;
class Collider;
class Object;
}  // namespace platform

namespace platform::detail {

enum class ContactKind { Trigger, Collision };

struct ContactSample {
    Vec3 point;
    Vec3 normal;  // from b toward a
    float separation = 0.0f;
};

struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    ContactKind kind = ContactKind::Trigger;
    std::array<ContactSample, 4> points{};
    int pointCount = 0;
};

class ContactTracker {
public:
    // One step's report: beginStep, every touch in any order, endStep. Pairs of the previous step that are
    // not reported again exit; pairs not seen before enter.
    void beginStep();
    void report(const Touch& touch);
    void endStep();

    // Enters, then stays, then exits, each in pair creation order, to every behaviour on each collider's
    // object (enabled or not) while that object is active at the moment of delivery.
    void dispatch();

    // The collider left the world: its pairs end without an exit. What this step already owes the other
    // side is still delivered.
    void forget(const Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };

    struct Key {
        std::uint64_t a;
        std::uint64_t b;
        ContactKind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Pair {
        Key key;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint64_t order[2];  // creation order of a and b
        Phase phase = Phase::Enter;
        bool seen = false;
        bool dropped = false;
        std::array<ContactSample, 4> points{};
        int pointCount = 0;
    };

    static Key keyOf(const Collider& a, const Collider& b, ContactKind kind);
    void compact();
    void deliver(const Pair& pair, Collider& self, Collider& other, bool selfIsB);
    template <class F>
    void notify(Object& object, F&& call);

    std::vector<Pair> pairs_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;  // live (not dropped) pairs only
    std::size_t freshFrom_ = 0;  // pairs from here on were created in the current step
    std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace platform::detail
