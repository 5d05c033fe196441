/*
 * Holds a line's points and derives their world positions and bounding box. worldPositions()
 * applies the object's transform unless useWorldSpace is set, and bounds() builds on its result;
 * neither is cached, so both follow the object as it moves.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/log/Log.h"

namespace platform {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line. Growing keeps the existing points and appends default
    // ones; shrinking drops points from the end.
    points_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer on \"" + object().name() + "\": position " + std::to_string(index) +
                   " outside the " + std::to_string(positionCount()) + " points");
        return;
    }
    points_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer on \"" + object().name() + "\": no position " + std::to_string(index));
        return Vec3::zero();
    }
    return points_[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return points_;
    std::vector<Vec3> world;
    world.reserve(points_.size());
    for (const Vec3& p : points_) world.push_back(transform().transformPoint(p));
    return world;
}

Bounds LineRenderer::bounds() const {
    const auto world = worldPositions();
    // With no points there is no front() to start the box from, so the base class answers.
    if (world.empty()) return Renderer::bounds();
    Bounds b(world.front(), Vec3::zero());
    for (const Vec3& p : world) b.encapsulate(p);
    // The points alone have no thickness. The wider end sets the margin for the whole line: widths
    // 0.1 and 0.4 expand the box by 0.4.
    b.expand(std::max(startWidth, endWidth));
    return b;
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& type) {
    type.inherits<Renderer>();
    type.field("positions", &LineRenderer::points_);
    type.field("useWorldSpace", &LineRenderer::useWorldSpace);
    type.field("loop", &LineRenderer::loop);
    type.field("startWidth", &LineRenderer::startWidth);
    type.field("endWidth", &LineRenderer::endWidth);
    type.field("startColor", &LineRenderer::startColor);
    type.field("endColor", &LineRenderer::endColor);
}

MEADOWRAID_TYPE(LineRenderer, "LineRenderer") {
    LineRenderer::describe(type);
}

}  // namespace platform
