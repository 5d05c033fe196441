#pragma once
// A view of the world. The matrices follow the GL convention the renderer and the shadow shaders use:
// worldToCameraMatrix looks down camera-space -Z, projectionMatrix maps that space to clip z in [-1, 1].
// Screen points are pixels from the bottom left of the camera's output (its target, else the display,
// narrowed by the viewport rect); their z is the distance in front of the camera in world units.
//
// Cameras draw while enabled on an active object, in ascending depth (ties in the order they were
// enabled). Behaviours on the camera's object get onAfterRender after it has drawn, and components there
// that implement ImagePass filter its image on the way out.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Mat4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace platform {

template <class T>
class TypeBuilder;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

class Camera final : public Behaviour {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<Camera>& type);

    static constexpr std::string_view kMainTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* mainCamera();
    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> allCameras();

    // Vertical, in degrees; kept within [1, 179].
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    LayerMask cullingMask = LayerMask::everything();
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    // The part of the output it draws to, normalised (0..1).
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Width over height of the output; follows the output until set, and again after resetAspect().
    float aspect() const;
    void setAspect(float aspect);
    void resetAspect() { aspect_.reset(); }

    const std::shared_ptr<RenderTarget>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
    // Output size in pixels (at least 1).
    int pixelWidth() const;
    int pixelHeight() const;

    // Every object is drawn with this shader; with a tag, only objects whose shader has the same value of
    // that tag are drawn. A null shader clears it.
    void setReplacementShader(std::shared_ptr<Shader> shader, std::string tag = {});
    void resetReplacementShader() { setReplacementShader(nullptr); }
    const std::shared_ptr<Shader>& replacementShader() const { return replacement_; }
    const std::string& replacementTag() const { return replacementTag_; }

    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    // z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // From the near plane through the point (x, y; z ignored).
    Ray screenPointToRay(Vec3 screen) const;
    Ray viewportPointToRay(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    // Order among cameras of equal depth: the order in which they were enabled.
    std::uint64_t drawOrder() const { return drawOrder_; }

    void onEnable() override;
    void onDisable() override;

private:
    Vec3 unproject(Vec2 ndc, float ndcZ) const;
    // The whole output (target or display) before the viewport rect narrows it.
    Vec2 outputSize() const;

    float fieldOfView_ = 60.0f;
    std::optional<float> aspect_;
    std::shared_ptr<RenderTarget> target_;
    std::shared_ptr<Shader> replacement_;
    std::string replacementTag_;
    std::uint64_t drawOrder_ = 0;
};

// A full-screen pass over a camera's image (a ripple, a colour grade). Implemented by components on the
// camera's object; only active and enabled ones run. `destination` null means the screen. A pass that
// never blits leaves the destination as it was.
class ImagePass {
public:
    virtual ~ImagePass() = default;
    virtual void onImagePass(RenderTarget& source, RenderTarget* destination) = 0;
};

// Draws source into destination (null: the screen) through material (null: a plain copy).
void blit(RenderTarget& source, RenderTarget* destination, const Material* material = nullptr);

}  // namespace platform
