/*
 * Checks a label that takes the camera's rotation while the guard it hangs on moves and turns. The
 * fixture starts a level, gives its driver a turned camera and builds a guard facing another way.
 * Label() then attaches a billboard and steps the world once, so the rotation is applied before a
 * test reads it. The last test has no level, and there the label must switch itself off.
 */
#include <gtest/gtest.h>

#include "level/CameraBillboard.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelTest.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::CameraBillboard;
using platform::Object;
using platform::Quat;
using platform::Vec3;

// Three different angles, none of them zero, so that a lost or swapped axis changes the result.
constexpr Vec3 CameraTurn{36.0f, 20.0f, 10.0f};
constexpr Vec3 LabelPlace{0.0f, 1.0f, 0.0f};

// A label over a guard's head, in a level whose driver holds a turned camera.
class CameraBillboardTest : public level_test::LevelTest {
protected:
    CameraBillboardTest() {
        StartLevel(1);
        Object* eye = Object::create("Camera");
        eye->transform().setEulerAngles(CameraTurn);
        gameplay->camera = eye->addComponent<platform::Camera>();
        guard = Object::create("Guard");
        guard->transform().setPosition({2.0f, 0.0f, 5.0f});
        guard->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    }

    CameraBillboard& Label(float offset, bool x = true, bool y = true, bool z = true) {
        Object* label = Object::create("Label", guard);
        label->transform().setLocalPosition(LabelPlace);
        auto* billboard = label->addComponent<CameraBillboard>();
        billboard->OffsetToCamera = offset;
        billboard->BillboardX = x;
        billboard->BillboardY = y;
        billboard->BillboardZ = z;
        world.step();
        return *billboard;
    }

    // Compares whole rotations as one angle between them, because different Euler triples can
    // describe the same rotation.
    static float Off(const platform::Transform& t, Vec3 euler) {
        return Quat::angle(t.rotation(), Quat::euler(euler));
    }

    Object* guard = nullptr;
};

TEST_F(CameraBillboardTest, WithEveryAxisOnItTurnsExactlyLikeTheCameraAndStandsOffAlongItsFacing) {
    CameraBillboard& label = Label(0.5f);
    const platform::Transform& t = label.transform();
    EXPECT_LT(Off(t, CameraTurn), 0.01f);
    const Vec3 expected = guard->transform().transformPoint(LabelPlace) + t.forward() * 0.5f;
    EXPECT_LT(Vec3::distance(t.position(), expected), 1e-4f);

    // The guard walks and turns; the label keeps its place above it and its facing, never drifting.
    guard->transform().setPosition({-1.0f, 0.0f, 9.0f});
    guard->transform().setEulerAngles({0.0f, -45.0f, 0.0f});
    // Several frames pass here. An offset added to the label's last position, not to its place
    // above the guard, would grow by 0.5 a frame and show up below.
    world.run(0.2);
    EXPECT_LT(Off(t, CameraTurn), 0.01f);
    const Vec3 moved = guard->transform().transformPoint(LabelPlace) + t.forward() * 0.5f;
    EXPECT_LT(Vec3::distance(t.position(), moved), 1e-4f);
}

TEST_F(CameraBillboardTest, AnAxisSwitchedOffKeepsNoTurnAboutIt) {
    // The axis switched off is expected at zero, not at the guard's turn: without Y the label
    // stands at 36, 0, 10 although the guard is turned by 90.
    EXPECT_LT(Off(Label(0.0f, true, false, true).transform(), {CameraTurn.x, 0.0f, CameraTurn.z}), 0.01f);
    EXPECT_LT(Off(Label(0.0f, true, true, false).transform(), {CameraTurn.x, CameraTurn.y, 0.0f}), 0.01f);
}

TEST(CameraBillboardOutsideALevel, SwitchesItselfOff) {
    platform::test::TestWorld world;
    Object* label = Object::create("Label");
    label->addComponent<CameraBillboard>();
    world.step();
    EXPECT_FALSE(label->activeSelf());
}

}  // namespace
