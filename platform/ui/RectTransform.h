#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle. It sits beside the object's
// Transform and drives its local x and y: the pivot's local position is the anchor reference point (the
// anchors' rectangle in the parent, read at the pivot) plus the anchored position. So moving the
// Transform moves the anchored position, and a parent that changes size moves its children with their
// anchors.
//
// Sizes: the anchors' rectangle in the parent plus sizeDelta. With both anchors at one point the size is
// sizeDelta; with anchors (0,0)-(1,1) and sizeDelta 0 it fills the parent. An object with no parent
// rectangle lays out against an empty one at its parent's origin. Units are the canvas's: pixels on a
// screen-space overlay canvas at scale factor 1.

#include <array>
#include <cstdint>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace platform::ui {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    // A new UI object's defaults: centred anchors and pivot, 100 x 100.
    RectTransform() = default;

    // The object's RectTransform, added if it has none.
    static RectTransform& of(Object& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // These keep the anchored position and sizeDelta, so the rectangle moves or resizes with them.
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 size);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // The lower-left and upper-right corners relative to their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // In this object's local space: the pivot is at (0, 0).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Changes sizeDelta so that the size along the axis becomes `size`.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> worldCorners() const;
    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;

private:
    // The rectangle this one would have inside `parent` (a rectangle in the parent's local space).
    Rect rectIn(const Rect& parent) const;
    Vec2 anchorReference(const Rect& parent) const;
    Rect parentRectangle() const;
    // Keeps each child's anchored position after this rectangle went from `before` to its current one.
    void rectChanged(const Rect& before);
    template <class Change>
    void changeKeepingAnchoredPosition(Change&& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};

    // The parent's RectTransform, looked up again only after the hierarchy changed.
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable Ref<RectTransform> cachedParentRect_;
};

}  // namespace platform::ui
