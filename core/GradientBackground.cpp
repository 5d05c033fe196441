/*
 * Draws a two-colour backdrop by building a small vertex-coloured mesh again whenever its colours
 * change. Enabling the component or giving it a gradient first reduces that gradient to its two
 * end colours, while direct colours and fades skip that step. All these paths end in Rebuild,
 * which makes the child object if there is none, swaps in a new mesh and fits the quad to the
 * camera. color0 and color1 are the state they share.
 */
#include "core/GradientBackground.h"

#include "platform/anim/AnimFields.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace Kivo {

// Enabling again goes back to the ends of the stored gradient: SetGradientColor and FadeTo change
// only the two colours, so what they set is lost here.
void GradientBackground::onEnable() {
    TakeGradientColors();
    Rebuild();
}

void GradientBackground::SetGradient(const platform::Gradient& newGradient) {
    gradient = newGradient;
    TakeGradientColors();
    Rebuild();
}

void GradientBackground::SetGradientColor(platform::Color c0, platform::Color c1) {
    color0 = c0;
    color1 = c1;
    Rebuild();
}

// Works from the current color0 and color1 and does not read the gradient again; it serves to
// refit the quad after the camera's size or aspect has changed.
void GradientBackground::UpdateGradient() {
    Rebuild();
}

void GradientBackground::FadeTo(const platform::Gradient& target) {
    // The starting colours are copied because each step overwrites color0 and color1. At t = 0.25
    // the result is a quarter of the new colour and three quarters of the old.
    const platform::Color old0 = color0;
    const platform::Color old1 = color1;
    const platform::Color new0 = target.evaluate(0.0f);
    const platform::Color new1 = target.evaluate(1.0f);
    platform::tween::virtualFloat(0.0f, 1.0f, kFadeSeconds,
                                  [self = platform::refTo(this), old0, old1, new0, new1](float t) {
                                      // The component can be gone by the time a step runs, so it
                                      // is looked up each time.
                                      if (GradientBackground* live = self.get()) {
                                          live->SetGradientColor(new0 * t + old0 * (1.0f - t),
                                                                 new1 * t + old1 * (1.0f - t));
                                      }
                                  })
        .link(platform::refTo(this));
}

void GradientBackground::TakeGradientColors() {
    color0 = gradient.evaluate(0.0f);
    color1 = gradient.evaluate(1.0f);
}

void GradientBackground::Rebuild() {
    if (!bgObj) CreateBackgroundObject();
    platform::Object* background = bgObj.get();
    if (!background) return;
    if (platform::MeshFilter* filter = background->getComponent<platform::MeshFilter>()) {
        filter->setMesh(MakeQuad(color0, color1));
    }
    FitToCamera(*background);
}

void GradientBackground::CreateBackgroundObject() {
    platform::Object* background = platform::Object::create(kObjectName, &object());
    if (!background) return;
    // A piece of the running scene only: the editor never shows it and no save keeps it.
    background->setHidden(true);
    background->transform().setLocalPositionAndRotation(platform::Vec3(0.0f, 0.0f, kDistance),
                                                        platform::Quat::identity());
    background->addComponent<platform::MeshFilter>();
    auto* renderer = background->addComponent<platform::MeshRenderer>();
    renderer->dynamicOcclusion = false;
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->useLightProbes = false;
    renderer->useReflectionProbes = false;
    renderer->setSharedMaterial(platform::Material::create(shader));
    bgObj = background;
}

void GradientBackground::FitToCamera(platform::Object& background) {
    platform::Camera* view = camera.get();
    if (!view) {
        platform::log::warning("GradientBackground on \"" + object().name() +
                               "\" has no camera; the background keeps its size");
        return;
    }
    view->resetAspect();
    // This is half the view's height: a size of 5 at an aspect of 1.6 scales the quad to 16 wide
    // and 10 high.
    const float size = view->orthographicSize;
    background.transform().setLocalScale(platform::Vec3(2.0f * size * view->aspect(), 2.0f * size, 0.0f));
}

std::shared_ptr<platform::Mesh> GradientBackground::MakeQuad(platform::Color bottom, platform::Color top) {
    auto mesh = platform::Mesh::create(kObjectName);
    // The sides are 1 long, so FitToCamera can use the wanted size directly as the scale.
    mesh->setVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    mesh->setTriangles({0, 2, 1, 0, 3, 2});
    mesh->setNormals(std::vector<platform::Vec3>(4, platform::Vec3(0.0f, 0.0f, -1.0f)));
    mesh->setUv(std::vector<platform::Vec2>(4, platform::Vec2(0.0f, 0.0f)));
    // One colour per vertex, in the order of the vertices above: two bottom corners, then two top
    // ones.
    mesh->setColors({bottom, bottom, top, top});
    return mesh;
}

}  // namespace Kivo

// color0 and color1 are not registered, as onEnable derives them from the gradient.
MEADOWRAID_TYPE(Kivo::GradientBackground, "GradientBackground") {
    type.field("camera", &Kivo::GradientBackground::camera);
    type.field("gradient", &Kivo::GradientBackground::gradient);
    type.field("shader", &Kivo::GradientBackground::shader);
    type.field("bgObj", &Kivo::GradientBackground::bgObj);
    type.operation("UpdateGradient", &Kivo::GradientBackground::UpdateGradient);
}
