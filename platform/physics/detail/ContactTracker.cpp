#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/object/Object.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace platform::detail {

namespace {

std::uint64_t identity(const Collider& c) {
    return (std::uint64_t{c.refGeneration()} << 32) | c.refSlot();
}

}  // namespace

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.a);
    h ^= std::hash<std::uint64_t>{}(k.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<std::size_t>(k.kind);
}

ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b, ContactKind kind) {
    return {identity(a), identity(b), kind};
}

void ContactTracker::beginStep() {
    compact();
    for (Pair& p : pairs_) p.seen = false;
    freshFrom_ = pairs_.size();
}

void ContactTracker::report(const Touch& touch) {
    Collider* a = touch.a;
    Collider* b = touch.b;
    ContactSample flipped[4];
    const ContactSample* points = touch.points.data();
    // The older collider is always side a, so a pair has one key whichever way the world found it.
    if (b->creationOrder() < a->creationOrder()) {
        std::swap(a, b);
        for (int i = 0; i < touch.pointCount; ++i) {
            flipped[i] = touch.points[i];
            flipped[i].normal = -flipped[i].normal;
        }
        points = flipped;
    }
    Key key = keyOf(*a, *b, touch.kind);
    auto [it, added] = index_.try_emplace(key, pairs_.size());
    if (added) {
        Pair p;
        p.key = key;
        p.a = Ref<Collider>(a);
        p.b = Ref<Collider>(b);
        p.order[0] = a->creationOrder();
        p.order[1] = b->creationOrder();
        pairs_.push_back(p);
    }
    Pair& pair = pairs_[it->second];
    pair.seen = true;
    pair.pointCount = touch.pointCount;
    std::copy(points, points + touch.pointCount, pair.points.begin());
}

void ContactTracker::endStep() {
    for (std::size_t i = 0; i < freshFrom_; ++i) {
        Pair& p = pairs_[i];
        if (!p.dropped) p.phase = p.seen ? Phase::Stay : Phase::Exit;
    }
    auto fresh = pairs_.begin() + static_cast<std::ptrdiff_t>(freshFrom_);
    std::sort(fresh, pairs_.end(), [](const Pair& x, const Pair& y) {
        if (x.order[0] != y.order[0]) return x.order[0] < y.order[0];
        if (x.order[1] != y.order[1]) return x.order[1] < y.order[1];
        return x.key.kind < y.key.kind;
    });
    for (std::size_t i = freshFrom_; i < pairs_.size(); ++i) {
        pairs_[i].phase = Phase::Enter;
        index_[pairs_[i].key] = i;
    }
    freshFrom_ = pairs_.size();
}

void ContactTracker::dispatch() {
    // Handlers may only flag pairs (forget), never add or move them, so indices stay valid throughout.
    const std::size_t count = pairs_.size();
    for (Phase phase : {Phase::Enter, Phase::Stay, Phase::Exit}) {
        for (std::size_t i = 0; i < count; ++i) {
            const Pair& p = pairs_[i];
            if (p.phase != phase) continue;
            if (p.key.kind == ContactKind::Collision && phase != Phase::Enter) continue;
            Collider* a = p.a.get();
            Collider* b = p.b.get();
            if (!a || !b) continue;
            deliver(p, *a, *b, false);
            deliver(p, *b, *a, true);
        }
    }
    compact();
}

void ContactTracker::forget(const Collider& collider) {
    const std::uint64_t id = identity(collider);
    for (Pair& p : pairs_) {
        if (p.dropped || (p.key.a != id && p.key.b != id)) continue;
        p.dropped = true;
        index_.erase(p.key);
    }
}

void ContactTracker::compact() {
    // The index keeps its entries for the pairs that stay and only has their positions moved, so a steady
    // frame allocates nothing here; dropped pairs left the index when they were forgotten.
    for (const Pair& p : pairs_) {
        if (!p.dropped && p.phase == Phase::Exit) index_.erase(p.key);
    }
    std::erase_if(pairs_, [](const Pair& p) { return p.dropped || p.phase == Phase::Exit; });
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.find(pairs_[i].key)->second = i;
    freshFrom_ = pairs_.size();
}

template <class F>
void ContactTracker::notify(Object& object, F&& call) {
    receivers_.clear();
    for (int i = 0; i < object.componentCount(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.componentAt(i))) receivers_.emplace_back(b);
    }
    // Creation order is unique, so this order is total and a plain sort (which needs no buffer) gives the
    // stable one.
    std::sort(receivers_.begin(), receivers_.end(),
              [](const Ref<Behaviour>& x, const Ref<Behaviour>& y) {
                  if (x->executionPriority() != y->executionPriority())
                      return x->executionPriority() < y->executionPriority();
                  return x->creationOrder() < y->creationOrder();
              });
    // A handler that deactivates the object stops the rest; one that destroys a component leaves it alive
    // until the flush, so every Ref here stays valid, but a freed one is skipped all the same.
    for (const Ref<Behaviour>& ref : receivers_) {
        if (!object.activeInHierarchy()) return;
        if (Behaviour* b = ref.get()) call(*b);
    }
}

void ContactTracker::deliver(const Pair& pair, Collider& self, Collider& other, bool selfIsB) {
    Object& object = self.object();
    if (!object.activeInHierarchy()) return;

    if (pair.key.kind == ContactKind::Collision) {
        std::vector<ContactPoint> contacts;
        for (int i = 0; i < pair.pointCount; ++i) {
            const ContactSample& s = pair.points[i];
            contacts.push_back({s.point, selfIsB ? -s.normal : s.normal, s.separation, &self, &other});
        }
        const Collision collision(other, other.attachedRigidBody(), std::move(contacts));
        notify(object, [&](Behaviour& b) {
            World::invoke(b, "onCollisionEnter", [&](Behaviour& x) { x.onCollisionEnter(collision); });
        });
        return;
    }
    switch (pair.phase) {
        case Phase::Enter:
            notify(object, [&](Behaviour& b) {
                World::invoke(b, "onTriggerEnter", [&](Behaviour& x) { x.onTriggerEnter(other); });
            });
            break;
        case Phase::Stay:
            notify(object, [&](Behaviour& b) {
                World::invoke(b, "onTriggerStay", [&](Behaviour& x) { x.onTriggerStay(other); });
            });
            break;
        case Phase::Exit:
            notify(object, [&](Behaviour& b) {
                World::invoke(b, "onTriggerExit", [&](Behaviour& x) { x.onTriggerExit(other); });
            });
            break;
    }
}

}  // namespace platform::detail
