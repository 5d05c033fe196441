/*
 * Builds a joystick from plain panels on a test canvas, feeds it scripted pointer input and checks
 * the direction it reports, where its knob sits and how the floating ring moves. Build wires the
 * panels and hands the stick to an Owner, whose onFrame polls DoFrame, so a world step is what
 * turns queued input into a new direction. Tests therefore queue their presses first and then
 * step, reading the results between steps. Positions go in as multiples of the ring's radius
 * through Radii, so a finger half a radius from the ring's centre should read as a direction of
 * length 0.5.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

#include "level/FixedJoystick.h"
#include "level/FloatingJoystick.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScreenSpace.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using Kivo::AxisOptions;
using Kivo::FixedJoystick;
using Kivo::FloatingJoystick;
using Kivo::Joystick;
using platform::Object;
using platform::Vec2;
using platform::ui::RectTransform;
using platform::ui::test::kScreenMiddle;

// The canvas has 2 pixels per unit; the ring's radius is 100 units, 200 pixels.
constexpr float PixelsPerUnit = 2.0f;
constexpr float RingRadius = 100.0f;
constexpr float OuterRadius = 150.0f;
// Must match the time one world step takes, since the chase test turns a speed into a distance per
// frame with it.
constexpr float Frame = 1.0f / 60.0f;

// Polls the joystick once a frame, as the squad does while the level runs.
class Owner : public platform::Behaviour {
public:
    void onFrame() override {
        // The stick is assigned only after addComponent has returned, so the reference starts out
        // empty.
        if (stick) stick->DoFrame();
    }
    platform::Ref<Joystick> stick;
};

// The default tolerance covers rounding between pixels and canvas units; tests that add up many
// frames or go through a camera pass a wider one.
void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

class JoystickTest : public platform::ui::test::UiTest {
protected:
    JoystickTest() { canvas->setScaleFactor(PixelsPerUnit); }

    // A joystick filling the middle of the canvas with its ring (and knob) centred; it starts in a quiet
    // frame, so the canvas is laid out before the first press.
    template <class T>
    T& Build(Object* parent = nullptr) {
        // The panel is 540 by 960 units, which at 2 pixels per unit covers 1080 by 1920 pixels.
        // With a parent given, the area is a bare object instead, so the stick lives wherever that
        // parent does.
        Object* area =
            parent ? Object::create("Joystick", parent) : panel("Joystick", Vec2::zero(), {540, 960});
        Object* ring = panel("Ring", Vec2::zero(), {2 * RingRadius, 2 * RingRadius}, area);
        Object* knob = panel("Knob", Vec2::zero(), {60, 60}, ring);
        Object* outer = panel("Outer", Vec2::zero(), {2 * OuterRadius, 2 * OuterRadius}, area);
        T* stick = area->addComponent<T>();
        // The parts are wired before the step below, so the stick's first frame finds them set.
        stick->background = &RectTransform::of(*ring);
        stick->handle = &RectTransform::of(*knob);
        // The constexpr test keeps this assignment from being compiled for the other joystick
        // types.
        if constexpr (std::is_same_v<T, FloatingJoystick>) stick->outSizeImage = &RectTransform::of(*outer);
        Object::create("Squad")->addComponent<Owner>()->stick = stick;
        world.step();
        return *stick;
    }

    // The screen point this many ring radii from the screen's middle.
    static Vec2 Radii(Vec2 radii) { return kScreenMiddle + radii * (RingRadius * PixelsPerUnit); }
    // In canvas units from the knob's anchor, not pixels: with a handle range of 1, a full push to
    // the right would read {100, 0}.
    static Vec2 Handle(const Joystick& stick) { return stick.handle->anchoredPosition(); }

    platform::ScriptedInput input;
};

struct DragCase {
    const char* name;
    float deadZone;
    AxisOptions axes;
    bool snapX;
    bool snapY;
    Vec2 drag;  // in ring radii
    Vec2 direction;
    // googletest finds this by argument lookup and prints the case's name on failure instead of
    // its raw bytes.
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class JoystickDrag : public JoystickTest, public testing::WithParamInterface<DragCase> {};

// The settings are made after Build but before the press, so the first touched frame already uses
// them. A drag of {2, 0} lands 400 pixels, or 200 units, right of the centre; divided by the
// radius of 100 that is 2, which is cut to 1.
TEST_P(JoystickDrag, GivesTheDirectionOfTheFingerFromTheRing) {
    const DragCase& c = GetParam();
    auto& stick = Build<FixedJoystick>();
    stick.deadZone = c.deadZone;
    stick.SetDeadZone(c.deadZone);
    stick.axisOptions = c.axes;
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    input.press(Radii(c.drag));
    world.step();
    EXPECT_TRUE(stick.touched);
    ExpectNear(stick.Direction(), c.direction);
}

constexpr float Diagonal = 0.70710678f;

// Past the dead zone the length is kept as it is, not stretched: 0.3 with a dead zone of 0.2 stays
// 0.3. Snapping turns a part into -1, 0 or 1 by the drag's angle and leaves the other part alone,
// so {0.02, 0.8}, about 1.4 degrees off vertical, gives x 0. With a single axis enabled the angle
// no longer counts: {-0.1, 0.9} is nearly vertical too, yet x becomes -1.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickDrag,
    testing::Values(
        DragCase{"twice the radius is full length", 0, AxisOptions::Both, false, false, {2, 0}, {1, 0}},
        DragCase{
            "half the radius is half length", 0, AxisOptions::Both, false, false, {0, -0.5f}, {0, -0.5f}},
        DragCase{"far on a diagonal is cut to length 1",
                 0,
                 AxisOptions::Both,
                 false,
                 false,
                 {-3, 3},
                 {-Diagonal, Diagonal}},
        DragCase{"inside the dead zone is nothing", 0.2f, AxisOptions::Both, false, false, {0.1f, 0}, {0, 0}},
        DragCase{"a negative dead zone counts as its size",
                 -0.2f,
                 AxisOptions::Both,
                 false,
                 false,
                 {0, 0.1f},
                 {0, 0}},
        DragCase{
            "just past the dead zone is kept", 0.2f, AxisOptions::Both, false, false, {0.3f, 0}, {0.3f, 0}},
        DragCase{
            "horizontal only drops y", 0, AxisOptions::Horizontal, false, false, {0.5f, 0.5f}, {0.5f, 0}},
        DragCase{"vertical only drops x", 0, AxisOptions::Vertical, false, false, {0.5f, 0.5f}, {0, 0.5f}},
        DragCase{"snapped x straight up is 0", 0, AxisOptions::Both, true, false, {0.02f, 0.8f}, {0, 0.8f}},
        DragCase{"snapped x at 45 degrees is 1", 0, AxisOptions::Both, true, false, {0.4f, 0.4f}, {1, 0.4f}},
        DragCase{
            "snapped x at -45 degrees is -1", 0, AxisOptions::Both, true, false, {-0.4f, 0.4f}, {-1, 0.4f}},
        DragCase{"snapped y sideways is 0", 0, AxisOptions::Both, false, true, {0.8f, 0.1f}, {0.8f, 0}},
        DragCase{"snapped on one axis is the sign",
                 0,
                 AxisOptions::Horizontal,
                 true,
                 false,
                 {-0.1f, 0.9f},
                 {-1, 0}}));

// The handle range scales the knob's travel and not the direction. At full length the knob sits at
// 1 x 100 x 0.5 = 50 units, and at half length at 25, while the direction still reads 0.5.
TEST_F(JoystickTest, TheKnobFollowsWithinItsRangeAndReleasingRecentresIt) {
    auto& stick = Build<FixedJoystick>();
    stick.SetHandleRange(-0.5f);
    EXPECT_EQ(stick.HandleRange(), 0.5f);
    // Three scripted frames, press, move and release, used up one by one by the three steps below.
    input.press(Radii({2, 0})).nextFrame().moveTo(Radii({0, 0.5f})).nextFrame().release();
    world.step();
    ExpectNear(Handle(stick), {RingRadius * 0.5f, 0});
    world.step();
    ExpectNear(stick.Direction(), {0, 0.5f});
    ExpectNear(Handle(stick), {0, RingRadius * 0.25f});
    world.step();
    EXPECT_FALSE(stick.touched);
    ExpectNear(stick.Direction(), {0, 0});
    ExpectNear(Handle(stick), {0, 0});
}

TEST_F(JoystickTest, ReleasingTheTouchIgnoresAPointerStillHeld) {
    auto& stick = Build<FixedJoystick>();
    input.press(Radii({1, 0}));
    world.step();
    // The direction is zero straight after this call, without another step. The pointer is not
    // lifted in this test, so the frames that follow show that a held pointer does not count as a
    // new press.
    stick.ReleaseTouch();
    ExpectNear(stick.Direction(), {0, 0});
    world.run(0.1);
    EXPECT_FALSE(stick.touched);
    ExpectNear(stick.Direction(), {0, 0});
    ExpectNear(Handle(stick), {0, 0});
}

TEST_F(JoystickTest, OutsideACanvasItSaysSoAndGivesNoInput) {
    platform::log::Capture log;
    Object* loose = Object::create("Loose");
    RectTransform::of(*loose);
    auto& stick = Build<FixedJoystick>(loose);
    EXPECT_EQ(log.count(platform::LogSeverity::Error, Joystick::NoCanvasError), 1);
    input.press(Radii({1, 0}));
    world.run(0.1);
    // The touch is still noticed although the direction stays zero, so the two can disagree when
    // there is no canvas.
    EXPECT_TRUE(stick.touched);
    ExpectNear(stick.Direction(), {0, 0});
}

TEST_F(JoystickTest, TheFloatingRingAppearsUnderThePressAndHidesOnRelease) {
    auto& stick = Build<FloatingJoystick>();
    EXPECT_FALSE(stick.background->object().activeSelf());
    // Half the width of the outer panel, which is 300 units.
    EXPECT_EQ(stick.outsideRadius, OuterRadius);
    input.press(Radii({0.5f, -1})).nextFrame().moveTo(Radii({1, -1})).nextFrame().release();
    world.step();
    EXPECT_TRUE(stick.background->object().activeSelf());
    // The press at {0.5, -1} radii becomes the ring's centre, at {50, -100} units, so the
    // direction starts at zero. Moving to {1, -1} is then half a radius to the right of that
    // centre and reads 0.5.
    ExpectNear(stick.background->anchoredPosition(), {RingRadius * 0.5f, -RingRadius});
    ExpectNear(stick.Direction(), {0, 0});
    world.step();
    ExpectNear(stick.Direction(), {0.5f, 0});
    world.step();
    EXPECT_FALSE(stick.background->object().activeSelf());
    ExpectNear(stick.Direction(), {0, 0});
    ExpectNear(Handle(stick), {0, 0});
}

TEST_F(JoystickTest, TheFloatingRingChasesAFarFingerOnlyAtFullLength) {
    auto& stick = Build<FloatingJoystick>();
    const float step = FloatingJoystick::FollowSpeed * Frame;
    input.press(kScreenMiddle).nextFrame().moveTo(Radii({4, 0}));
    // Eleven steps: the first handles the press and the other ten each move the ring by one follow
    // step.
    for (int frame = 0; frame <= 10; ++frame) world.step();
    ExpectNear(stick.background->anchoredPosition(), {10 * step, 0}, 0.05f);
    ExpectNear(stick.Direction(), {1, 0});

    // It stops once the finger is back within the outer ring.
    world.run(1.0);
    const float rested = stick.background->anchoredPosition().x;
    // The finger is 400 units out and the outer radius is 150, so the ring rests at 250 or less
    // than one step beyond it.
    EXPECT_GE(rested, 4 * RingRadius - OuterRadius);
    EXPECT_LT(rested, 4 * RingRadius - OuterRadius + step);
    world.run(0.2);
    EXPECT_EQ(stick.background->anchoredPosition().x, rested);

    // Short of full length it stays put, however far the finger is.
    stick.axisOptions = AxisOptions::Horizontal;
    // The finger is 50 units right of the ring and far above it. With y dropped the direction is
    // 0.5 long, short of full length, so the ring must not move.
    input.moveTo(Radii({rested / RingRadius + 0.5f, 4}));
    world.run(0.2);
    ExpectNear(stick.Direction(), {0.5f, 0});
    EXPECT_EQ(stick.background->anchoredPosition().x, rested);
}

// The HUD's canvas is drawn through a camera: the first press of a level must already land under the
// finger, before any drag has looked at the canvas's camera.
TEST_F(JoystickTest, OnACameraCanvasTheFirstPressPutsTheRingUnderTheFinger) {
    Object* eye = Object::create("Eye");
    canvas->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(eye->addComponent<platform::Camera>());
    canvas->setPlaneDistance(10.0f);
    auto& stick = Build<FloatingJoystick>();
    const Vec2 press = Radii({-1, 1.5f});
    input.press(press);
    world.step();
    // Projects the ring's world position back to screen pixels through the stick's own camera, so
    // the result can be compared with the press directly.
    const Vec2 ring =
        platform::ui::worldToScreenPoint(stick.cam.get(), stick.background->transform().position());
    ExpectNear(ring, press, 0.05f);
    ExpectNear(stick.Direction(), {0, 0});
}

}  // namespace
