/*
 * Converts points between world, viewport and screen space for one camera, and keeps it listed
 * with the current RenderWorld while enabled. The matrices are built from the fields and the
 * transform on each call, with nothing cached, so a changed field counts at the next call. World
 * points reach the screen by way of viewport coordinates; the way back undoes the viewport rect
 * first, then unprojects onto the near and far planes. The draw order has a meaning only once
 * onEnable has stored the number the world returns.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace platform {

// Among tagged cameras the lowest drawOrder() wins, whatever their depth: orders 4 and 2 give the
// camera with 2, even when the other draws before it. The scan visits the whole list because that
// list is sorted by drawing order, not by order of enabling.
Camera* Camera::mainCamera() {
    RenderWorld* world = RenderWorld::current();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : world->cameras()) {
        if (c->object().compareTag(kMainTag) && (!first || c->drawOrder() < first->drawOrder())) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    RenderWorld* world = RenderWorld::current();
    return world ? world->cameras() : std::vector<Camera*>{};
}

void Camera::setFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    // The pixel sizes already include the viewport rect, so a half-width view on a 1920 by 1080
    // output gives 960 / 1080, about 0.89. pixelHeight() is at least 1, which rules out a zero
    // divisor.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::setAspect(float aspect) {
    // Written as a negated test so that NaN is refused too; `aspect <= 0.0f` would let it through.
    if (!(aspect > 0.0f)) {
        log::warning("Camera \"" + object().name() + "\": aspect " + std::to_string(aspect) + " ignored");
        return;
    }
    aspect_ = aspect;
}

Vec2 Camera::outputSize() const {
    if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    return {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

int Camera::pixelWidth() const {
    // Adding 0.5 before the cast rounds to the nearest pixel: half of 101 is 50.5, which gives 51.
    // The floor of 1 matters to aspect() and screenToViewportPoint(), which divide by these sizes.
    return std::max(1, static_cast<int>(outputSize().x * std::clamp(viewportRect.width, 0.0f, 1.0f) + 0.5f));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(outputSize().y * std::clamp(viewportRect.height, 0.0f, 1.0f) + 0.5f));
}

void Camera::setReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacement_ = std::move(shader);
    // The tag is dropped along with the shader, so a cleared replacement leaves no tag filter
    // behind.
    replacementTag_ = replacement_ ? std::move(tag) : std::string();
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        // Both are half extents: size 5 at aspect 1.5 spans -7.5 to 7.5 across and -5 to 5
        // upwards.
        const float w = h * aspect();
        return Mat4::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return Mat4::perspective(fieldOfView_, aspect(), nearClip, farClip);
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::worldToCamera(transform().position(), transform().rotation());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 eye = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * eye;
    // Under perspective, w is 0 for a point in the camera's own plane; dividing by 1 there keeps
    // the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Clip x and y go from [-1, 1] to [0, 1], so 0.5 becomes 0.75. The camera looks down -Z, hence
    // the sign: an eye z of -10 is a distance of 10.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    // The viewport rect's offset is measured on the whole output, its size is this camera's pixels.
    const Vec2 full = outputSize();
    // With a rect of x 0.5 and width 0.5 on an 800 pixel wide output, viewport x 0.5 lands at 400
    // + 200 = 600.
    return {viewportRect.x * full.x + viewport.x * static_cast<float>(pixelWidth()),
            viewportRect.y * full.y + viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    const Vec2 full = outputSize();
    // The exact inverse of viewportToScreenPoint: it takes off the rect's offset, then divides by
    // the same rounded pixel sizes. Keep the two in step.
    return {(screen.x - viewportRect.x * full.x) / static_cast<float>(pixelWidth()),
            (screen.y - viewportRect.y * full.y) / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::unproject(Vec2 ndc, float ndcZ) const {
    const Mat4 clipToWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    return clipToWorld.multiplyPoint(Vec3(ndc.x, ndc.y, ndcZ));
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vec3 nearPoint = unproject(ndc, -1.0f);
    const Vec3 farPoint = unproject(ndc, 1.0f);
    // Depth in front of the camera is linear along the segment from the near plane to the far plane.
    const float t = (viewport.z - nearClip) / (farClip - nearClip);
    // With planes at 0.3 and 1000, a z of 0.3 gives t = 0 and the near point, 1000 gives t = 1 and
    // the far point. A z beyond the planes extrapolates along the same line.
    return nearPoint + (farPoint - nearPoint) * t;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vec3 nearPoint = unproject(ndc, -1.0f);
    // The ray starts on the near plane rather than at the camera's position, so the same code
    // serves orthographic views, whose rays run parallel.
    return Ray(nearPoint, unproject(ndc, 1.0f) - nearPoint);
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

void Camera::onEnable() {
    setFieldOfView(fieldOfView_);  // content sets the field itself, past the clamp
    if (RenderWorld* world = RenderWorld::current()) drawOrder_ = world->add(*this);
}

void Camera::onDisable() {
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

void blit(RenderTarget& source, RenderTarget* destination, const Material* material) {
    RenderWorld* world = RenderWorld::current();
    if (!world) {
        log::warning("blit without a running engine ignored");
        return;
    }
    world->backend().blit(source, destination, material);
}

MEADOWRAID_ENUM(CameraClear, {"Skybox", CameraClear::Skybox}, {"SolidColor", CameraClear::SolidColor},
                {"DepthOnly", CameraClear::DepthOnly}, {"Nothing", CameraClear::Nothing})

void Camera::describe(TypeBuilder<Camera>& type) {
    // Only what is listed here is described to the registry; the aspect override, target texture
    // and replacement shader are set from code.
    type.field("fieldOfView", &Camera::fieldOfView_);
    type.field("orthographic", &Camera::orthographic);
    type.field("orthographicSize", &Camera::orthographicSize);
    type.field("nearClip", &Camera::nearClip);
    type.field("farClip", &Camera::farClip);
    type.field("cullingMask", &Camera::cullingMask);
    type.field("depth", &Camera::depth);
    type.field("clearFlags", &Camera::clearFlags);
    type.field("backgroundColor", &Camera::backgroundColor);
    type.field("viewportRect", &Camera::viewportRect);
}

MEADOWRAID_TYPE(Camera, "Camera") {
    Camera::describe(type);
}

}  // namespace platform
