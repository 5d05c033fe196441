#pragma once
// The on-screen stick the squad is steered with: a ring (`background`) with a knob (`handle`) inside a
// canvas, giving a direction whose axes lie in [-1, 1]. It does not wait for the toolkit's pointer events:
// whoever owns the joystick polls pointer button 0 through DoFrame once a frame, so the squad and the first
// tap decide when it reads input. A press that starts while nobody polls is not seen; ReleaseTouch forces
// the released state when the level ends.
//
// The input is the finger's offset from the ring's centre in ring radii; past one radius it is cut back to
// length 1, inside the dead zone it is nothing. The knob sits at input x radius x handleRange.

#include <string_view>

#include "level/AxisOptions.h"
#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Kivo {

class Joystick : public platform::Behaviour {
public:
    static constexpr std::string_view NoCanvasError = "The Joystick is not placed inside a canvas";
    // Snapping with both axes: within this many degrees of straight up or down the x axis gives 0, and
    // within it of straight sideways the y axis does.
    static constexpr float SnapDeadAngle = 22.5f;

    // The input's axes, each snapped when its flag is on.
    float Horizontal() const;
    float Vertical() const;
    platform::Vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);

    // Finds its rectangle and canvas and centres the knob.
    void onStart() override;
    virtual void OnPointerDown(platform::Vec2 touchPosition);
    // Cuts the input back to length 1 past one radius and to nothing inside the dead zone.
    virtual void HandleInput(float magnitude, platform::Vec2 normalised, platform::Vec2 radius,
                             platform::Camera* cam);
    virtual void OnPointerUp();
    // The poll: press, release, then a drag to the pointer while it is held.
    virtual void DoFrame();

    // The released state, whatever the pointer does.
    void ReleaseTouch();
    // The screen point inside the joystick's rectangle, as an anchored position of the ring; (0, 0) when
    // the point does not reach the rectangle's plane.
    platform::Vec2 ScreenPointToAnchoredPosition(platform::Vec2 screenPosition) const;
    // Input from a screen position. Nothing happens without a canvas or a ring.
    void OnDrag(platform::Vec2 position);

    // Editor-set.
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    platform::Ref<platform::ui::RectTransform> background;
    platform::Ref<platform::ui::RectTransform> handle;

    // Found on the first frame.
    platform::Ref<platform::ui::RectTransform> baseRect;
    platform::Ref<platform::ui::Canvas> canvas;
    // The canvas's camera while it renders in camera space, else none.
    platform::Ref<platform::Camera> cam;

    platform::Vec2 input;
    bool touched = false;

private:
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void FollowCanvasCamera();
    void PlaceHandle(platform::Vec2 position);
};

}  // namespace Kivo
