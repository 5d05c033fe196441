/*
 * Positions a group's children by writing their anchors, size and anchored position. Both
 * arrange() methods collect the children with layoutChildren(), work in distances from the group's
 * top-left corner with y growing downwards, and hand each result to place(), which converts it to
 * the upward y of RectTransform. The linear group reads sizes through preferredSize(), while the
 * grid gives each child cellSize. Nothing is cached between calls, so each arrange() starts from
 * the current children and settings.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Returning references lets one arrange() both read and write the row's or column's main axis;
// across() is the same for the other axis.
float& along(Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

float& across(Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.y : v.x;
}

}  // namespace

// Keeps the transform's child order, which becomes the layout order. A disabled LayoutElement is
// treated as if it were absent, here and in preferredSize().
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> children;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Object& child = t.child(i)->object();
        if (!child.activeSelf()) continue;
        auto* rect = child.getComponent<RectTransform>();
        if (!rect) continue;
        auto* element = child.getComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

Vec2 LayoutGroup::preferredSize(const RectTransform& child) {
    Vec2 size = child.size();
    if (auto* element = child.getComponent<LayoutElement>(); element && element->enabled()) {
        if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
    }
    return size;
}

void LayoutGroup::place(RectTransform& child, Vec2 fromTopLeft, Vec2 size) {
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.setSizeDelta(size);
    Vec2 pivot = child.pivot();
    // The anchored position is that of the pivot, so the pivot's offset inside the child is added
    // and y is negated. A 100 by 40 child with a centred pivot, placed at (10, 20), gets (60,
    // -40).
    child.setAnchoredPosition(
        {fromTopLeft.x + pivot.x * size.x, -(fromTopLeft.y + (1.0f - pivot.y) * size.y)});
}

void LinearLayoutGroup::arrange() {
    auto* self = getComponent<RectTransform>();
    std::vector<RectTransform*> children = layoutChildren();
    if (!self || children.empty()) return;
    Rect own = self->rect();
    Vec2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    Vec2 start{padding.left, padding.top};
    Vec2 align = alignmentFromTopLeft(childAlignment);
    bool controlAlong = axis_ == Axis::Horizontal ? childControlWidth : childControlHeight;
    bool controlAcross = axis_ == Axis::Horizontal ? childControlHeight : childControlWidth;
    bool expandAlong = axis_ == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    bool expandAcross = axis_ == Axis::Horizontal ? childForceExpandHeight : childForceExpandWidth;

    std::vector<Vec2> sizes;
    // The early return on no children matters here, as size() - 1 is unsigned and would wrap.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        Vec2 size = preferredSize(*child);
        // Across the axis, a child is stretched only when the group both controls and expands it;
        // otherwise it keeps its preferred size.
        if (controlAcross && expandAcross) across(size, axis_) = across(inner, axis_);
        total += along(size, axis_);
        sizes.push_back(size);
    }
    // Forced expansion grows each child's slot by an equal share; a controlled child fills its slot.
    float share = expandAlong
                      ? std::max(0.0f, along(inner, axis_) - total) / static_cast<float>(children.size())
                      : 0.0f;
    // Once the slots take up all the room, no free space is left to align the row as a whole, and
    // alignment acts inside each slot. Two children of 50 with spacing 10 in 300 total 110, so
    // each share is 95 and each slot 145. When the children overflow, the share is 0 and the free
    // space below turns negative.
    if (share > 0.0f) total = along(inner, axis_);
    float cursor = along(start, axis_) + (along(inner, axis_) - total) * along(align, axis_);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        float slot = along(size, axis_) + share;
        if (controlAlong) along(size, axis_) = slot;
        Vec2 at;
        along(at, axis_) = cursor + (slot - along(size, axis_)) * along(align, axis_);
        across(at, axis_) =
            across(start, axis_) + (across(inner, axis_) - across(size, axis_)) * across(align, axis_);
        place(*children[i], at, size);
        cursor += slot + spacing;
    }
}

void GridLayoutGroup::arrange() {
    auto* self = getComponent<RectTransform>();
    std::vector<RectTransform*> children = layoutChildren();
    if (!self || children.empty()) return;
    Rect own = self->rect();
    Vec2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    auto count = static_cast<int>(children.size());
    // At least 1, because it becomes a divisor below.
    int fixed = std::max(1, constraintCount);
    // n cells need n * cell + (n - 1) * gap, hence the extra gap on both sides of the division.
    // Cells of 100 with gap 10 in 320 give 330 / 110 = 3; the 0.001 absorbs rounding just under a
    // whole number. One cell is the minimum, even if it does not fit.
    auto fit = [](float space, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Integer division rounded up: 7 children in 3 columns need 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        columns = std::min(count, fit(inner.x, cellSize.x, spacing.x));
        rows = (count + columns - 1) / columns;
    } else {
        rows = std::min(count, fit(inner.y, cellSize.y, spacing.y));
        columns = (count + rows - 1) / rows;
    }
    // The block counts whole rows and columns, so a partly filled last line does not shift the
    // alignment.
    Vec2 block{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
               static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    Vec2 align = alignmentFromTopLeft(childAlignment);
    Vec2 origin{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling rows first with 3 columns, child 5 lands in column 2, row 1. Starting from the
        // right mirrors that to column 0, within the block rather than the group.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        Vec2 at{origin.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                origin.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
        place(*children[static_cast<std::size_t>(i)], at, cellSize);
    }
}

}  // namespace platform::ui
