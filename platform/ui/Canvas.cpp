/*
 * Keeps a root canvas sized and placed over the screen or in front of its camera, and marks the UI
 * system dirty when drawing order may have changed. The canvas is added to that system in onCreate
 * and removed in onDestroy. followScreen does the placing: it takes the overlay pose or hands over
 * to followCamera, and both size the rectangle in canvas units and carry the scale in the
 * transform.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

void markDirty() {
    if (detail::UiSystem* ui = detail::UiSystem::current()) ui->markDirty();
}

// No local scale can make up for a parent scale of 0, so the wanted value passes through instead
// of being divided by zero.
float divided(float wanted, float parent) {
    return parent != 0.0f ? wanted / parent : wanted;
}

}  // namespace

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    markDirty();
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    markDirty();
}

void Canvas::setOverrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    markDirty();
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root != this) return root->scaleFactor();
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Blends in log space, so a screen twice as wide and half as high gives 1 at match 0.5.
    float byWidth = std::log2(static_cast<float>(Display::width()) / referenceResolution_.x);
    float byHeight = std::log2(static_cast<float>(Display::height()) / referenceResolution_.y);
    // With a 1080 x 1920 reference and a 2160 x 1920 screen, byWidth is 1 and byHeight 0: match 0
    // gives 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

void Canvas::setScaleFactor(float factor) {
    // followScreen divides the screen size by this factor, so it has to stay above zero.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        log::warning("Canvas::setScaleFactor: " + std::to_string(factor) + " on '" + object().name() +
                     "' is not a positive scale; it stays " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
}

void Canvas::setReferenceResolution(Vec2 resolution) {
    // Both sides are divisors inside a logarithm in scaleFactor. The negated test refuses NaN too,
    // since NaN > 0 is false.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        log::warning("Canvas::setReferenceResolution: both sides must be positive on '" + object().name() +
                     "'");
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    // A non-finite match falls back to 0, which follows the width alone; clamp would let NaN
    // through.
    matchWidthOrHeight_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

void Canvas::setPlaneDistance(float distance) {
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        log::warning("Canvas::setPlaneDistance: " + std::to_string(distance) + " on '" + object().name() +
                     "' is not a distance in front of the camera; it stays " +
                     std::to_string(planeDistance_));
        return;
    }
    planeDistance_ = distance;
}

Camera* Canvas::eventCamera() const {
    switch (renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera_.get();
        case RenderMode::WorldSpace:
            // Only a world-space canvas falls back to the main camera. A camera canvas without one
            // returns null, which sends followScreen down the overlay path.
            return worldCamera_ ? worldCamera_.get() : Camera::mainCamera();
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    // The search starts at the parent, so the canvas does not find itself.
    return !parent || !parent->object().getComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // Each canvas found higher up replaces the last, so the outermost one wins.
        if (auto* canvas = t->object().getComponent<Canvas>()) root = canvas;
    }
    return root;
}

void Canvas::onCreate() {
    RectTransform::of(object());
    if (detail::UiSystem* ui = detail::UiSystem::current()) ui->addCanvas(*this);
}

void Canvas::onEnable() {
    markDirty();
    if (isRootCanvas()) followScreen();
}

void Canvas::onDisable() {
    markDirty();
}

void Canvas::onDestroy() {
    if (detail::UiSystem* ui = detail::UiSystem::current()) ui->removeCanvas(*this);
}

namespace {

// Puts the canvas's Transform at this world pose, a uniform world scale included.
void setWorldPose(Transform& t, Vec3 position, Quat rotation, float scale) {
    // Each part of the pose is written only when it differs, so a canvas already in place is not
    // changed again.
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != rotation) t.setRotation(rotation);
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    // Local scale is the wanted world scale over the parent's, per axis: 2 under a parent scaled
    // by 4 gives 0.5.
    Vec3 local{divided(scale, parentScale.x), divided(scale, parentScale.y), divided(scale, parentScale.z)};
    if (t.localScale() != local) t.setLocalScale(local);
}

void fitRect(Object& object, Vec2 size) {
    RectTransform& rect = RectTransform::of(object);
    // With both anchors on one point the size delta is the whole size, and the centre pivot makes
    // the transform's position the middle of the rectangle.
    rect.setAnchors(Vec2::zero(), Vec2::zero());
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta(size);
}

}  // namespace

void Canvas::followScreen() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    float scale = scaleFactor();
    if (Camera* camera = eventCamera()) {
        followCamera(*camera, scale);
        return;
    }
    Vec2 screen{static_cast<float>(Display::width()), static_cast<float>(Display::height())};
    // On a 1080 x 1920 screen at scale 2 the rectangle is 540 x 960 units, centred at (540, 960);
    // the world scale of 2 brings it back to the full pixel size.
    fitRect(object(), screen / scale);
    setWorldPose(transform(), {screen.x * 0.5f, screen.y * 0.5f, 0.0f}, Quat::identity(), scale);
}

void Canvas::followCamera(Camera& camera, float scale) {
    Vec2 pixels{static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
    fitRect(object(), pixels / scale);
    // World units per pixel where the canvas stands: the view's height there over the pixel height.
    float viewHeight = camera.orthographic
                           ? 2.0f * camera.orthographicSize
                           : 2.0f * planeDistance_ * std::tan(camera.fieldOfView() * 0.5f * mathf::kDeg2Rad);
    const Transform& eye = camera.transform();
    // An orthographic size of 5 over 1000 pixels gives 10 / 1000 = 0.01 world units per pixel. At
    // scale factor 2 the canvas is 500 units high and scaled by 0.02, so it spans the view's 10
    // units exactly.
    setWorldPose(transform(), eye.position() + eye.forward() * planeDistance_, eye.rotation(),
                 viewHeight / pixels.y * scale);
}

}  // namespace platform::ui
