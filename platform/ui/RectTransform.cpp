#include "platform/ui/RectTransform.h"

#include "platform/object/World.h"

namespace platform::ui {
namespace {

Vec2 localXY(const Transform& t) {
    Vec3 p = t.localPosition();
    return {p.x, p.y};
}

void setLocalXY(Transform& t, Vec2 xy) {
    Vec3 p = t.localPosition();
    if (p.x == xy.x && p.y == xy.y) return;
    t.setLocalPosition({xy.x, xy.y, p.z});
}

std::uint64_t structureVersion() {
    detail::World* world = detail::World::current();
    return world ? world->structureVersion() : 0;
}

}  // namespace

RectTransform& RectTransform::of(Object& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    std::uint64_t version = structureVersion();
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

Vec2 RectTransform::anchoredPosition() const {
    return localXY(transform()) - anchorReference(parentRectangle());
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    setLocalXY(transform(), anchorReference(parentRectangle()) + position);
}

template <class Change>
void RectTransform::changeKeepingAnchoredPosition(Change&& change) {
    Rect parent = parentRectangle();
    Vec2 anchored = localXY(transform()) - anchorReference(parent);
    Rect before = rectIn(parent);
    change();
    setLocalXY(transform(), anchorReference(parent) + anchored);
    if (rectIn(parent) != before) rectChanged(before);
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    changeKeepingAnchoredPosition([&] { anchorMin_ = anchor; });
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    changeKeepingAnchoredPosition([&] { anchorMax_ = anchor; });
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    changeKeepingAnchoredPosition([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(Vec2 pivot) {
    changeKeepingAnchoredPosition([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 size) {
    changeKeepingAnchoredPosition([&] { sizeDelta_ = size; });
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = parentRectangle().size();
    Vec2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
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
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0.0f}), t.transformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.transformPoint({r.xMax(), r.yMax(), 0.0f}), t.transformPoint({r.xMax(), r.yMin(), 0.0f})};
}

void RectTransform::rectChanged(const Rect& before) {
    Rect now = rect();
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = *t.child(i);
        auto* rt = child.object().getComponent<RectTransform>();
        if (!rt) continue;
        Vec2 anchored = localXY(child) - rt->anchorReference(before);
        Rect childBefore = rt->rectIn(before);
        setLocalXY(child, rt->anchorReference(now) + anchored);
        if (rt->rectIn(now) != childBefore) rt->rectChanged(childBefore);
    }
}

}  // namespace platform::ui
