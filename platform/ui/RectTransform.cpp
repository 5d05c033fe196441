/*
 * Keeps the anchored position and the Transform's local x and y in step. place() first takes over
 * a move made on the Transform, then writes the position that the anchors and the parent's
 * rectangle give. Setters place before a change and again after it, and when the rectangle itself
 * changed they pass that on through placeChildren(). The placed fields record the last placement,
 * which is what an outside move is measured against.
 */
#include "platform/ui/RectTransform.h"

#include "platform/object/World.h"

namespace platform::ui {
namespace {

Vec2 localXY(const Transform& t) {
    Vec3 p = t.localPosition();
    return {p.x, p.y};
}

// Without a world this is 0, which still differs from the initial cachedVersion_, so the first
// parentRect() does a lookup.
std::uint64_t structureVersion() {
    platform::detail::World* world = platform::detail::World::current();
    return world ? world->structureVersion() : 0;
}

}  // namespace

RectTransform& RectTransform::of(Object& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    std::uint64_t version = structureVersion();
    // The second test catches a cached parent that was set but no longer resolves, even at an
    // unchanged version.
    if (version != cachedVersion_ || (cachedParentRect_.isSet() && !cachedParentRect_)) {
        cachedVersion_ = version;
        Transform* parent = transform().parent();
        cachedParentRect_ = parent ? parent->object().getComponent<RectTransform>() : nullptr;
    }
    return cachedParentRect_.get();
}

Rect RectTransform::parentRectangle() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // A parent 200 wide with anchors 0 to 1 and sizeDelta -20 gives 180; at pivot 0.5 the
    // rectangle then starts at x = -90.
    Vec2 size = Vec2::scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
    Vec2 anchor = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vec2::scale(parent.size(), anchor);
}

Rect RectTransform::rect() const {
    return rectIn(parentRectangle());
}

void RectTransform::place() const {
    Transform& t = transform();
    Rect parentRect = parentRectangle();
    Transform* parentTransform = t.parent();
    Ref<Object> parent(parentTransform ? &parentTransform->object() : nullptr);
    Vec2 local = localXY(t);
    // Before the first placement there is nothing to compare with, so the anchored position wins
    // over the Transform's.
    if (placed_ && local != placedLocal_) {
        // Moved on the Transform: in the parent it was placed in, or in its new parent when it moved
        // there keeping its world pose.
        bool reparented = parent != placedParent_;
        // With an anchor on the right edge, a centred parent growing from 200 to 300 moves the
        // reference from 100 to 150. A Transform moved from 100 to 90 meanwhile reads as -10
        // against the old rectangle and lands at 140, keeping both changes.
        anchoredPosition_ = local - anchorReference(reparented ? parentRect : placedParentRect_);
    }
    Vec2 wanted = anchorReference(parentRect) + anchoredPosition_;
    if (wanted != local) {
        Vec3 p = t.localPosition();
        t.setLocalPosition({wanted.x, wanted.y, p.z});
    }
    placed_ = true;
    placedLocal_ = wanted;
    placedParentRect_ = parentRect;
    placedParent_ = parent;
}

void RectTransform::placeChildren() const {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.child(i)->object().getComponent<RectTransform>();
        if (!child) continue;
        bool known = child->placed_;
        // Must be read before place(), which overwrites placedParentRect_.
        Rect before = child->rectIn(child->placedParentRect_);
        child->place();
        // Descends only where a child's rectangle changed or was never placed; one with both
        // anchors at a point keeps its size and ends the walk.
        if (!known || child->rect() != before) child->placeChildren();
    }
}

void RectTransform::onCreate() {
    place();
}

Vec2 RectTransform::anchoredPosition() const {
    place();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    // A pending move on the Transform is absorbed first; otherwise the second place() would take
    // it over and overwrite the new position.
    place();
    anchoredPosition_ = position;
    place();
}

// The rectangle before and after is compared because children depend on nothing else here; a
// change that leaves it equal costs no walk.
template <class Change>
void RectTransform::changeRect(Change&& change) {
    place();
    Rect before = rect();
    change();
    place();
    if (rect() != before) placeChildren();
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    changeRect([&] { anchorMin_ = anchor; });
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    changeRect([&] { anchorMax_ = anchor; });
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    changeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(Vec2 pivot) {
    changeRect([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 size) {
    changeRect([&] { sizeDelta_ = size; });
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = parentRectangle().size();
    Vec2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // In a parent 400 wide, anchors 0.25 to 0.75 cover 200, so a size of 250 needs a delta of
        // 50.
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    setSizeDelta(delta);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2::one() - pivot_);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    Vec2 shift = offset - offsetMin();
    // The opposite corner stays put. At pivot 0.5, sizeDelta 100 and position 0, moving the
    // minimum from -50 to -30 gives position 10 and sizeDelta 80, so the maximum is still 50.
    Vec2 anchored = anchoredPosition() + Vec2::scale(shift, Vec2::one() - pivot_);
    setSizeDelta(sizeDelta_ - shift);
    setAnchoredPosition(anchored);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    Vec2 shift = offset - offsetMax();
    Vec2 anchored = anchoredPosition() + Vec2::scale(shift, pivot_);
    setSizeDelta(sizeDelta_ + shift);
    setAnchoredPosition(anchored);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    // rect() does not place, so the Transform has to be brought up to date before its points are
    // converted.
    place();
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0.0f}), t.transformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.transformPoint({r.xMax(), r.yMax(), 0.0f}), t.transformPoint({r.xMax(), r.yMin(), 0.0f})};
}

}  // namespace platform::ui
