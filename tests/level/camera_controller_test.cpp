#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>

#include "core/ConfigAssets.h"
#include "level/BabyGroup.h"
#include "level/CameraController.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::CameraController;
using platform::Object;
using platform::Vec3;

// The camera's start place is also its offset from the leader, so a leader at the origin would
// leave it exactly here.
constexpr Vec3 Start{0.0f, 5.5f, -6.5f};
constexpr float Frame = 1.0f / 60.0f;

// Runs the intro flight, as the squad does before the home overlay.
class Squad : public platform::Behaviour {};

class CameraControllerTest : public platform::test::EngineTest {
protected:
    CameraControllerTest() {
        config.fieldOfView = 33.0f;
        config.skyBackGrounScale = 31.0f;
        config.xRange = 10.0f;
    }

    // The level camera as the gameplay scene places it, with a sky child.
    CameraController& Build() {
        Object* rig = Object::create("Camera");
        // The rig stays inactive until the config and the sky are set, because the controller
        // takes them over when it wakes. Activating it earlier would leave it without them.
        rig->setActive(false);
        rig->transform().setPosition(Start);
        rig->transform().setEulerAngles({36.0f, 0.0f, 0.0f});
        rig->addComponent<platform::Camera>();
        Object* sky = Object::create("Sky", rig);
        auto* controller = rig->addComponent<CameraController>();
        controller->originCameraConfig = &config;
        controller->skyTransform = &sky->transform();
        rig->setActive(true);
        return *controller;
    }

    Object& Leader(Vec3 at) {
        Object* leader = Object::create("Leader");
        leader->transform().setPosition(at);
        return *leader;
    }

    Kivo::CameraConfig config;
};

TEST_F(CameraControllerTest, TakesItsSettingsAndStartPlaceAtCreation) {
    CameraController& camera = Build();
    EXPECT_EQ(CameraController::Instance.get(), &camera);
    EXPECT_EQ(camera.Camera()->fieldOfView(), 33.0f);
    EXPECT_EQ(camera.fieldOfViewOrigin, 33.0f);
    // The shake goes one degree below the resting view: 33 - 1 = 32.
    EXPECT_EQ(camera.fieldOfViewShake, 32.0f);
    EXPECT_EQ(camera.xRange, 10.0f);
    EXPECT_EQ(camera.offset, Start);
    EXPECT_EQ(camera.skyTransform->localScale(), Vec3(31.0f, 31.0f, 31.0f));
    // The other values are there without a frame; maxX is checked after the first one.
    world.step();
    EXPECT_EQ(camera.maxX, 1.4f);
}

TEST_F(CameraControllerTest, EachFrameClosesAFifthOfTheGapPerTwelfthOfASecond) {
    CameraController& camera = Build();
    camera.Follow(&Leader({0.5f, 0.0f, 4.0f}).transform());
    camera.transform().setPosition({0.0f, 7.5f, -6.5f});
    world.step();
    // The goal is the leader plus the offset, (0.5, 5.5, -2.5). From the camera's place the gaps
    // are 0.5, -2 and 4, and one frame closes the same share k of each.
    const float k = Frame * CameraController::FollowRate;
    const Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 0.5f * k, 1e-5f);
    EXPECT_NEAR(at.y, 7.5f - 2.0f * k, 1e-5f);
    EXPECT_NEAR(at.z, -6.5f + 4.0f * k, 1e-5f);
}

struct ClampCase {
    float xRange;
    float leaderX;
    float cameraX;
    friend void PrintTo(const ClampCase& c, std::ostream* os) {
        *os << "xRange " << c.xRange << ", leader at " << c.leaderX;
    }
};

class CameraFollowClamp : public CameraControllerTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(CameraFollowClamp, SettlesWithinTheRangeAndTheCamerasOwnLimit) {
    // Set before Build(), which hands the config to the controller. Five seconds are then enough
    // for the remaining gap to shrink below the tolerances.
    config.xRange = GetParam().xRange;
    CameraController& camera = Build();
    camera.Follow(&Leader({GetParam().leaderX, 0.0f, 20.0f}).transform());
    camera.transform().setPosition({0.0f, 9.0f, -6.5f});
    world.run(5.0);
    const Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, GetParam().cameraX, 1e-4f);
    EXPECT_NEAR(at.y, Start.y, 1e-4f);
    EXPECT_NEAR(at.z, 20.0f + Start.z, 1e-3f);
}

// The narrower of xRange and the camera's own 1.4 wins: a leader at 5 gives 1 with a range of 1,
// but 1.4 with a range of 10. At 0.5 neither limit applies.
INSTANTIATE_TEST_SUITE_P(CameraController, CameraFollowClamp,
                         testing::Values(ClampCase{1.0f, 5.0f, 1.0f}, ClampCase{1.0f, -5.0f, -1.0f},
                                         ClampCase{10.0f, 5.0f, 1.4f}, ClampCase{10.0f, -8.0f, -1.4f},
                                         ClampCase{10.0f, 0.5f, 0.5f}));

TEST_F(CameraControllerTest, WithoutATargetOrAfterTheZoomTheCameraStaysPut) {
    CameraController& camera = Build();
    world.run(0.5);
    EXPECT_EQ(camera.transform().position(), Start);
    camera.Follow(&Leader({1.0f, 0.0f, 3.0f}).transform());
    // Started before the new target has had a frame, so a camera still at Start shows that the
    // zoom stops the following.
    camera.startRoutine(camera.IE_ZoomIn());
    world.run(0.5);
    EXPECT_EQ(camera.transform().position(), Start);
    // The view narrows evenly from 33 to 20 in one second, so it is at 26.5 halfway. One frame
    // changes it by about 0.22, which the tolerance covers.
    EXPECT_NEAR(camera.Camera()->fieldOfView(), 33.0f - (33.0f - 20.0f) * 0.5f, 0.3f);
    world.run(0.6);
    EXPECT_EQ(camera.Camera()->fieldOfView(), 20.0f);
}

TEST_F(CameraControllerTest, ASecondShakeRestartsFromTheRestingViewAndBothEndThere) {
    CameraController& camera = Build();
    platform::Camera& view = *camera.Camera();
    camera.Shake();
    world.run(0.1);
    EXPECT_NEAR(view.fieldOfView(), 32.0f, 0.01f);
    world.run(0.05);
    // The first shake is interrupted on its way back. The view must jump to 33 at once; a shake
    // that took the current value as its rest would end there and shift the view for good.
    camera.Shake();
    EXPECT_EQ(view.fieldOfView(), 33.0f);
    world.run(0.1);
    EXPECT_NEAR(view.fieldOfView(), 32.0f, 0.01f);
    // That makes 0.3 s since the restart, with the shake still active; at 0.4 s it has to be over
    // and the view exactly at rest.
    world.run(0.2);
    EXPECT_TRUE(camera.shakeTween.isActive());
    world.run(0.1);
    EXPECT_EQ(view.fieldOfView(), 33.0f);
    EXPECT_FALSE(camera.shakeTween.isActive());
}

TEST_F(CameraControllerTest, TheIntroFlightHoldsFliesHoldsAndComesBackBeforeItsCallback) {
    CameraController& camera = Build();
    auto* squad = Object::create("Squad")->addComponent<Squad>();
    std::optional<float> calledAt;
    const Vec3 boss{1.0f, 0.0f, 30.0f};
    squad->startRoutine(camera.CameraEffectShow(boss, [&] { calledAt = platform::Time::time(); }));
    platform::Transform& rig = camera.transform();

    // The flight holds 1 s, flies 0.8 s, holds 1 s and returns in 0.6 s. At 1.9 s it is in the
    // second hold, so the place can be compared exactly.
    world.run(1.0 + 0.8 + 0.1);
    EXPECT_EQ(rig.position(), boss + CameraController::IntroViewOffset);
    EXPECT_LT(platform::Quat::angle(rig.localRotation(), platform::Quat::euler(CameraController::IntroTilt)),
              0.01f);
    EXPECT_FALSE(calledAt);

    world.run(1.0 + 0.6);
    ASSERT_TRUE(calledAt);
    // The parts add up to 3.4 s; the tolerance of three frames allows for parts that end between
    // two frames.
    EXPECT_NEAR(*calledAt, 1.0f + 0.8f + 1.0f + 0.6f, 3 * Frame);
    EXPECT_EQ(rig.position(), Start);
    EXPECT_LT(platform::Quat::angle(rig.localRotation(), platform::Quat::euler(CameraController::PlayTilt)),
              0.01f);
}

TEST_F(CameraControllerTest, SlowMotionStretchesTheIntroFlightInRealTime) {
    CameraController& camera = Build();
    auto* squad = Object::create("Squad")->addComponent<Squad>();
    bool called = false;
    squad->startRoutine(camera.CameraEffectShow({0.0f, 0.0f, 10.0f}, [&] { called = true; }));
    platform::Time::setTimeScale(0.5f);
    // At half speed the 3.4 s of flight take 6.8 s of real time. The callback must still be out at
    // 6.6 s and must have come by 7 s.
    world.run(2 * 3.3);
    EXPECT_FALSE(called);
    world.run(2 * 0.2);
    EXPECT_TRUE(called);
}

}  // namespace

namespace {

// The test levels' second is the boss level.
constexpr int PlainLevel = 1;
constexpr int BossLevel = 2;

// The flight inside a level, with the shipped sounds.
class CameraIntroInALevel : public level_test::LevelTest, public testing::WithParamInterface<int> {
protected:
    // Counts how often the sound was started on the null audio backend, so no sound device is
    // needed.
    static int BossAppearances() {
        return platform::AudioWorld::current()->nullBackend()->startCount(CameraController::BossAppearSound);
    }
};

TEST_P(CameraIntroInALevel, TheBossRoarsOnlyWhenTheLevelHasARealBoss) {
    StartLevel(GetParam());
    platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources");
    Object* rig = Object::create("Camera");
    rig->addComponent<platform::Camera>();
    auto* camera = rig->addComponent<CameraController>();
    bool called = false;
    squad->startRoutine(camera->CameraEffectShow({0.0f, 0.0f, 8.0f}, [&] { called = true; }));
    // Still within the first hold, before the camera sets off. The second run reaches 3.5 s, past
    // the end of the flight, and by then the roar must have come exactly once or not at all.
    world.run(0.9);
    EXPECT_EQ(BossAppearances(), 0);
    world.run(2.6);
    EXPECT_TRUE(called);
    EXPECT_EQ(BossAppearances(), GetParam() == BossLevel ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(CameraController, CameraIntroInALevel, testing::Values(PlainLevel, BossLevel));

}  // namespace
