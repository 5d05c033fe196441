#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

void markDirty() {
    if (detail::UiSystem* ui = detail::UiSystem::current()) ui->markDirty();
}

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
    float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

void Canvas::setScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        log::warning("Canvas::setScaleFactor: " + std::to_string(factor) + " on '" + object().name() +
                     "' is not a positive scale; it stays " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
}

void Canvas::setReferenceResolution(Vec2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        log::warning("Canvas::setReferenceResolution: both sides must be positive on '" + object().name() + "'");
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->object().getComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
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

void Canvas::followScreen() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rect = RectTransform::of(object());
    float scale = scaleFactor();
    Vec2 screen = Screen::size();
    rect.setAnchors(Vec2::zero(), Vec2::zero());
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta(screen / scale);

    Transform& t = transform();
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t.position() != centre) t.setPosition(centre);
    if (t.rotation() != Quat::identity()) t.setRotation(Quat::identity());
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    Vec3 local{divided(scale, parentScale.x), divided(scale, parentScale.y), divided(scale, parentScale.z)};
    if (t.localScale() != local) t.setLocalScale(local);
}

}  // namespace platform::ui
