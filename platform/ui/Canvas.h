#pragma once
// The root of a UI tree. A root canvas lays its tree out over the whole screen: on a screen-space
// overlay canvas a UI object's world position is in pixels (the canvas's centre is at half the screen
// size, its units are pixels / scaleFactor). A screen-space camera canvas fills its camera's view at
// planeDistance in front of it, so its positions are world units; without a camera it acts as an overlay.
// A world-space canvas is a rectangle placed in the world like any object, seen by the pointer through its
// camera (or the main camera).
//
// Drawing and pointer order: canvases by sorting order (higher on top), then by hierarchy order; inside a
// canvas, hierarchy order (later on top). A canvas inside another draws as part of it unless it overrides
// the sorting, which makes it a layer of its own with its own sorting order.

#include "platform/assets/EnumNames.h"
#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"

namespace platform::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
// How a root canvas picks its scale factor: a set one, or one that fits the reference resolution to the
// screen (blending between matching its width, 0, and its height, 1).
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
MEADOWRAID_ENUM(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace})
MEADOWRAID_ENUM(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize})

namespace detail {
struct UiTypes;
}

class Canvas final : public Behaviour {
public:
    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);

    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance);
    // The camera a root canvas is seen through: null for an overlay (and a camera canvas without one).
    Camera* eventCamera() const;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on);

    // Pixels per canvas unit; a nested canvas reads its root's.
    float scaleFactor() const;
    // For ConstantPixelSize; a non-positive or non-finite factor is refused with a warning.
    void setScaleFactor(float factor);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    // Both sides must be positive (a warning otherwise).
    void setReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to [0, 1].
    void setMatchWidthOrHeight(float match);

    // No canvas above it.
    bool isRootCanvas() const;
    // The outermost canvas above it, or itself.
    Canvas* rootCanvas();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine: a root screen-space canvas takes the screen's (or its camera's view's) size and place.
    void followScreen();

private:
    friend struct detail::UiTypes;

    void followCamera(Camera& camera, float scale);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_ = kReferenceResolution;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace platform::ui
