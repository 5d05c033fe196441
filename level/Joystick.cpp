/*
 * Turns the first pointer into a stick direction and moves the knob to match. DoFrame, called from
 * outside, reads press and release and drags while touched; OnDrag measures the pointer against
 * the ring, HandleInput applies the dead zone and the rim, and PlaceHandle shows the result. The
 * stored input stays analogue: snapping happens only when Horizontal or Vertical is read. onStart
 * has to run first, as it finds the canvas that dragging needs.
 */
#include "level/Joystick.h"

#include <cmath>
#include <optional>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenSpace.h"

namespace Kivo {

namespace {

constexpr platform::Vec2 Centre{0.5f, 0.5f};

}  // namespace

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

void Joystick::onStart() {
    // Editor-set values bypass the setters, so both are passed through them here to drop a
    // negative sign.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = getComponent<platform::ui::RectTransform>();
    canvas = getComponentInParent<platform::ui::Canvas>();
    if (!canvas) platform::log::error(NoCanvasError);
    // The floating ring is placed through `cam` before the first drag has read it, so the first press of
    // a level must already see the canvas's camera.
    FollowCanvasCamera();
    // OnDrag takes the ring's position as its centre, which holds only with the pivot in the
    // middle.
    if (platform::ui::RectTransform* ring = background.get()) ring->setPivot(Centre);
    if (platform::ui::RectTransform* knob = handle.get()) {
        knob->setAnchors(Centre, Centre);
        knob->setPivot(Centre);
        knob->setAnchoredPosition(platform::Vec2::zero());
    }
}

void Joystick::DoFrame() {
    if (platform::Input::pointerDown(0)) {
        touched = true;
        OnPointerDown(platform::Input::pointerPosition());
    }
    // Handled before the drag below, so the frame of release leaves the knob centred.
    if (platform::Input::pointerUp(0)) {
        touched = false;
        OnPointerUp();
    }
    if (touched) OnDrag(platform::Input::pointerPosition());
}

void Joystick::OnPointerDown(platform::Vec2 touchPosition) {
    OnDrag(touchPosition);
}

void Joystick::OnDrag(platform::Vec2 position) {
    FollowCanvasCamera();
    platform::ui::Canvas* surface = canvas.get();
    platform::ui::RectTransform* ring = background.get();
    if (!surface || !ring) return;

    const platform::Vec2 centre = platform::ui::worldToScreenPoint(cam.get(), ring->transform().position());
    const platform::Vec2 radius = ring->size() * 0.5f;
    const platform::Vec2 offset = position - centre;
    const float pixelsPerUnit = surface->scaleFactor();
    // With a ring radius of 100 and a scale factor of 2, a pointer 100 pixels to the right gives
    // an x of 0.5.
    input = {offset.x / (radius.x * pixelsPerUnit), offset.y / (radius.y * pixelsPerUnit)};
    // The barred axis is cleared before HandleInput, so it counts neither towards the dead zone
    // nor the rim.
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    HandleInput(input.magnitude(), input.normalized(), radius, cam.get());
    PlaceHandle(platform::Vec2::scale(input, radius) * handleRange);
}

void Joystick::HandleInput(float magnitude, platform::Vec2 normalised, platform::Vec2 /*radius*/,
                           platform::Camera* /*cam*/) {
    // A length equal to the dead zone still counts as rest; beyond 1 the input is cut back to the
    // rim, keeping its direction.
    if (magnitude <= deadZone) {
        input = platform::Vec2::zero();
    } else if (magnitude > 1.0f) {
        input = normalised;
    }
}

void Joystick::OnPointerUp() {
    input = platform::Vec2::zero();
    PlaceHandle(platform::Vec2::zero());
}

// A finger still down is ignored afterwards until the next press sets touched again.
void Joystick::ReleaseTouch() {
    touched = false;
    OnPointerUp();
}

platform::Vec2 Joystick::ScreenPointToAnchoredPosition(platform::Vec2 screenPosition) const {
    const platform::ui::RectTransform* rect = baseRect.get();
    const platform::ui::RectTransform* ring = background.get();
    if (!rect || !ring) return platform::Vec2::zero();
    const std::optional<platform::Vec2> local =
        platform::ui::screenToRectLocal(*rect, screenPosition, cam.get());
    if (!local) return platform::Vec2::zero();
    const platform::Vec2 size = rect->size();
    // Moves the origin from the pivot to the ring's anchor: in a 400 by 300 rect with a centred
    // pivot and anchorMax at (0, 0), local (-100, 50) becomes (100, 200).
    return *local - platform::Vec2::scale(ring->anchorMax(), size) +
           platform::Vec2::scale(rect->pivot(), size);
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    // The angle from straight up runs from 0 to 180 degrees. Near either end the stick is almost
    // vertical, so x reads 0; near 90 it is almost level, so y reads 0.
    const float angle = platform::Vec2::angle(input, platform::Vec2::up());
    if (snapAxis == AxisOptions::Horizontal) {
        return angle < SnapDeadAngle || angle > 180.0f - SnapDeadAngle ? 0.0f : sign;
    }
    return angle > 90.0f - SnapDeadAngle && angle < 90.0f + SnapDeadAngle ? 0.0f : sign;
}

void Joystick::FollowCanvasCamera() {
    const platform::ui::Canvas* surface = canvas.get();
    const bool cameraSpace = surface && surface->renderMode() == platform::ui::RenderMode::ScreenSpaceCamera;
    cam = cameraSpace ? surface->worldCamera() : nullptr;
}

void Joystick::PlaceHandle(platform::Vec2 position) {
    if (platform::ui::RectTransform* knob = handle.get()) knob->setAnchoredPosition(position);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Joystick, "Joystick") {
    type.field("handleRange", &Kivo::Joystick::handleRange);
    type.field("deadZone", &Kivo::Joystick::deadZone);
    type.field("axisOptions", &Kivo::Joystick::axisOptions);
    type.field("snapX", &Kivo::Joystick::snapX);
    type.field("snapY", &Kivo::Joystick::snapY);
    type.field("background", &Kivo::Joystick::background);
    type.field("handle", &Kivo::Joystick::handle);
}
