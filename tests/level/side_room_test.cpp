// The shipped Level03: its side room is walled in, and only its card door opens the way in.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/CardDoor.h"
#include "level/Field.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "tests/level/FieldWorld.h"

namespace {

using Kivo::Field;
using platform::Vec3;

// Starts the third level, cuts a way through its grass and places a narrow agent at the start.
// Tests ask whether that agent has a complete path to a place; it never walks there.
class SideRoom : public level_test::FieldWorld {
protected:
    SideRoom() {
        Kivo::AssetManager::ReloadLevelList();
        // The level must be chosen before Init, which sets up the level that the rest of the
        // constructor uses.
        Kivo::Profile::Instance()->SetLevel(3);
        driver->Init();
        // A way cut from the start to the grass before the door.
        TheField().Carve(start, Vec3(0.3f, 0, 10), 0.3f);
        // The region is given in x and z and covers the whole cut, from z -1.5 to z 10, with a
        // margin at both ends.
        Field::UpdateNavRegion(platform::Vec2(-1, -2.5f), platform::Vec2(1.5f, 11));
        agent = platform::Object::create("Agent")->addComponent<platform::NavAgent>();
        agent->transform().setPosition(start);
        agent->setRadius(0.05f);
    }

    Field& TheField() const { return *driver->Level()->Field(); }

    bool Reaches(Vec3 target) const {
        // Flushed before the query, so that the answer takes in a cut or a door moved just before.
        platform::NavSurface::flushSync();
        platform::NavPath path;
        // A path that ends short of the target may still be found, so its status must be Complete
        // as well.
        return agent->calculatePath(target, path) && path.status == platform::NavPathStatus::Complete;
    }

    const Vec3 start{0, 0, -1.5f};
    const Vec3 inside{1.8f, 0, 9.4f};
    platform::NavAgent* agent = nullptr;
};

TEST_F(SideRoom, TheRoomIsReachedOnlyOnceItsCardDoorIsDown) {
    ASSERT_NE(driver->Level(), nullptr);
    // Proves first that the way to the door is open; otherwise the refusal below could come from
    // uncut grass.
    ASSERT_TRUE(Reaches({0.3f, 0, 10})) << "the grass before the door is cut";
    EXPECT_FALSE(Reaches(inside)) << "walls all round and the door shut";

    auto* door = driver->Level()->getComponentInChildren<Kivo::CardDoor>();
    ASSERT_NE(door, nullptr);
    door->Open();
    // Gives the door time to sink before the path is asked for again.
    world.run(1.2);
    EXPECT_TRUE(Reaches(inside)) << "through the sunk door";
}

}  // namespace
