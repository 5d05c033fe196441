// A bonus level's guards stand unstarted while the camera flies to them, and take up their watch or patrol
// once the flight has shown them.
#include <gtest/gtest.h>

#include "combat/RedMan.h"
#include "level/CameraController.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::RedMan;

// The test levels' sixth is a bonus level with two guards.
constexpr int BonusLevel = 6;

class BonusGuards : public level_test::LevelTest {
protected:
    // The level camera, there before the level loads, as in the gameplay scene.
    static void BuildCamera() {
        platform::Object* rig = platform::Object::create("Camera");
        rig->addComponent<platform::Camera>();
        rig->addComponent<Kivo::CameraController>();
    }

    int GuardsIn(RedMan::MState state) const {
        int count = 0;
        for (const platform::Ref<RedMan>& guard : Level().Redmans())
            if (guard && guard->State() == state) ++count;
        return count;
    }
};

TEST_F(BonusGuards, WaitForTheCameraFlightThenStartTheirPatrols) {
    BuildCamera();
    StartLevel(BonusLevel);
    ASSERT_EQ(Level().Redmans().size(), 2u);
    world.run(0.5);
    EXPECT_EQ(GuardsIn(RedMan::MState::None), 2) << "still shown by the flight";
    world.run(4.0);
    EXPECT_EQ(GuardsIn(RedMan::MState::Patrol), 2);
}

}  // namespace
