/*
 * Turns a screen point into a ray, carries the ray into a Transform's local space and meets it
 * with the plane z = 0. The variants differ in where the camera comes from and whether a
 * RectTransform is placed first.
 */
#include "platform/ui/ScreenSpace.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace detail {

std::optional<Vec2> screenToLocal(const Transform& t, const Camera* camera, Vec2 screenPoint) {
    // Overlay: the pixel is the world line x = px, y = py, met wherever it crosses the plane.
    Ray ray = camera ? camera->screenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                     : Ray({screenPoint.x, screenPoint.y, 0.0f}, Vec3::forward());
    const Mat4& toLocal = t.worldToLocalMatrix();
    Vec3 origin = toLocal.multiplyPoint3x4(ray.origin);
    Vec3 along = toLocal.multiplyVector(ray.direction);
    // A ray along the plane never meets it, and the division below would blow up.
    if (std::fabs(along.z) < 1e-6f) return std::nullopt;
    // From z = -10 with a z step of 2 per unit, the plane is met at distance 5.
    float distance = -origin.z / along.z;
    // Only a camera has a behind; the overlay line runs both ways, so a negative distance is
    // accepted there.
    if (camera && distance < 0.0f) return std::nullopt;
    Vec3 local = origin + along * distance;
    return Vec2{local.x, local.y};
}

std::optional<Vec2> screenToLocal(const Transform& t, Vec2 screenPoint) {
    Canvas* canvas = t.object().getComponentInParent<Canvas>(true);
    if (!canvas) return std::nullopt;
    return screenToLocal(t, canvas->rootCanvas()->eventCamera(), screenPoint);
}

}  // namespace detail

std::optional<Vec2> screenToRectLocal(const RectTransform& rect, Vec2 screenPoint, const Camera* camera) {
    // The matrix used next comes from the Transform, so pending layout must reach it first.
    rect.place();
    return detail::screenToLocal(rect.transform(), camera, screenPoint);
}

bool rectContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera) {
    std::optional<Vec2> local = screenToRectLocal(rect, screenPoint, camera);
    return local && rect.rect().contains(*local);
}

Vec2 worldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return {world.x, world.y};
    Vec3 screen = camera->worldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace platform::ui
