#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle. It sits beside the object's
// Transform and places it: the Transform's local x and y are the anchor reference point (the anchors'
// rectangle in the parent, read at the pivot) plus the anchored position. The anchored position is what
// is kept: a parent that changes size moves its children with their anchors, and a copy or a loaded
// object keeps it under its new parent. A move made on the Transform itself (a tween, a world-position
// write, a re-parenting that keeps the world pose) is taken over as the new anchored position.
//
// Sizes: the anchors' rectangle in the parent plus sizeDelta. With both anchors at one point the size is
// sizeDelta; with anchors (0,0)-(1,1) and sizeDelta 0 it fills the parent. An object with no parent
// rectangle lays out against an empty one at its parent's origin. Units are the canvas's: pixels on a
// screen-space overlay canvas at scale factor 1.

#include <array>
#include <cstdint>

#include "platform/assets/EnumNames.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace platform::ui {

namespace detail {
struct UiTypes;
}

enum class Axis { Horizontal, Vertical };
MEADOWRAID_ENUM(Axis, {"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical})

class RectTransform final : public Behaviour {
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

    // Places the Transform at the anchored position, after taking over any move made on the Transform
    // since it was last placed. The UI does this whenever the hierarchy changed; reads here do it too.
    void place() const;

    void onCreate() override;

private:
    friend struct detail::UiTypes;

    // The rectangle this one would have inside `parent` (a rectangle in the parent's local space).
    Rect rectIn(const Rect& parent) const;
    Vec2 anchorReference(const Rect& parent) const;
    Rect parentRectangle() const;
    // The children follow after this rectangle changed.
    void placeChildren() const;
    template <class Change>
    void changeRect(Change&& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    // Mutable: taking over a move made on the Transform is part of reading it.
    mutable Vec2 anchoredPosition_;

    // Where place() last put the Transform, and in which parent's rectangle.
    mutable bool placed_ = false;
    mutable Vec2 placedLocal_;
    mutable Rect placedParentRect_;
    mutable Ref<Object> placedParent_;

    // The parent's RectTransform, looked up again only after the hierarchy changed.
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable Ref<RectTransform> cachedParentRect_;
};

}  // namespace platform::ui
