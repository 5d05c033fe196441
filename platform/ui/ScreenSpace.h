#pragma once
// Between screen pixels and UI rectangles. The camera is the one the rectangle's canvas is seen through
// (Canvas::eventCamera): null for a screen-space overlay canvas, whose world positions are pixels.

#include <optional>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace platform::ui {

class RectTransform;

// The point of the rectangle's plane that the screen point covers, in the rectangle's local space (the
// pivot at the origin); nothing when the plane is edge-on to the view or behind the camera.
std::optional<Vec2> screenToRectLocal(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);
bool rectContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);
// Where a world point shows on screen: through the camera, or its own x and y without one.
Vec2 worldToScreenPoint(const Camera* camera, Vec3 world);

namespace detail {
// The same for any Transform's local plane (z = 0).
std::optional<Vec2> screenToLocal(const Transform& t, const Camera* camera, Vec2 screenPoint);
// Through the camera of the canvas `t` lies in; nothing outside a canvas.
std::optional<Vec2> screenToLocal(const Transform& t, Vec2 screenPoint);
}  // namespace detail

}  // namespace platform::ui
