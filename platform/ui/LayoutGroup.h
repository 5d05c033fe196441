#pragma once
// Layout groups place their active children (those with a RectTransform and no LayoutElement that
// ignores layout) in a row, a column or a grid inside their own rectangle, after the late hooks of each
// frame and so before drawing. Children are anchored to the group's top-left corner. Sizes are the
// children's own, or a LayoutElement's preferred size, unless the group controls them; forced expansion
// shares out the space left over.

#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Settings for one child of a layout group. A negative preferred size means "its own size".
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (the frame does it after the late hooks).
    virtual void arrange() = 0;

protected:
    LayoutGroup() = default;

    std::vector<RectTransform*> layoutChildren() const;
    // The child's size along each axis as the layout reads it.
    static Vec2 preferredSize(const RectTransform& child);
    // Puts the child at (x, y) from the group's top-left corner (y grows downwards) with that size.
    static void place(RectTransform& child, Vec2 fromTopLeft, Vec2 size);
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void arrange() override;

protected:
    explicit LinearLayoutGroup(Axis axis) : axis_(axis) {}

private:
    Axis axis_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Flexible fits as many columns as the width allows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills rows first.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 2;

    void arrange() override;
};

MEADOWRAID_ENUM(GridLayoutGroup::Corner, {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                {"LowerRight", GridLayoutGroup::Corner::LowerRight})
MEADOWRAID_ENUM(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
                {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount})

}  // namespace platform::ui
