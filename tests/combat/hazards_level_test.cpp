// The hazards' test level as the game loads it: every hazard in place with its running index, the runner
// counted among the level's enemies, and the runner's run on the real navigation mesh to the spot where it
// saw a baby.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/Cannon.h"
#include "combat/GunRedMan.h"
#include "combat/Protector.h"
#include "combat/RedMan.h"
#include "combat/SimpleDrone.h"
#include "combat/Suicideman.h"
#include "combat/UFOShip.h"
#include "core/AssetManager.h"
#include "level/Baby.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/math/Ground.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Search.h"
#include "tests/level/LevelTest.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Kivo::Suicideman;
using platform::Vec3;

// The shipped content with a level list that holds the test level alone.
class HazardsLevel : public level_test::LevelTest {
protected:
    // Builds a private content root and starts the level from it. The order matters: the root is
    // switched before the level list is reloaded, the ground, grass and side templates are put in
    // the asset manager before the level is built from them, and the navigation surface is flushed
    // before LevelStart lets play begin.
    HazardsLevel() {
        const std::filesystem::path shipped = std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources";
        const std::filesystem::path root = content / "Resources";
        std::filesystem::create_directories(root);
        // Everything but the level list is linked rather than copied. A link for the list too
        // would make the write below go through it and overwrite the shipped file.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "LevelsElementsList.csv")
                std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
        // A heading and a single row, so level 1 is the test level. The stream is a temporary,
        // closed at the end of this statement, so the list is complete on disk before it is
        // reloaded.
        std::ofstream(root / "LevelsElementsList.csv") << "Level\nLevels/Test_Hazards\n";
        platform::Resources::setContentRoot(root);
        Kivo::AssetManager::ReloadLevelList();
        Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
        assets->walkable = platform::Resources::load<platform::Object>("Level/Walkable");
        assets->grassRenderer = platform::Resources::load<platform::Object>("Level/GrassRenderer");
        assets->side = platform::Resources::load<platform::Object>("Level/Side");
        StartLevel(1);
        platform::NavSurface::flushSync();
        gameplay->LevelStart();
    }

    // Ready before the constructor's body fills it, and kept as long as the fixture, because the
    // content root points into it.
    TempDirectory content;
};

TEST_F(HazardsLevel, EveryHazardIsInPlaceWithItsIndexAndTheRunnerCountsAsAnEnemy) {
    // rfind from position 0 is a prefix test, so an object name with something added after the
    // level's name still passes.
    ASSERT_EQ(Level().object().name().rfind("Test_Hazards", 0), 0u);
    EXPECT_EQ(platform::findAll<Kivo::SimpleDrone>().size(), 2u) << "one sweeping, one on its path";
    EXPECT_EQ(platform::findAll<Kivo::Protector>().size(), 1u);
    const std::vector<Kivo::Cannon*> cannons = platform::findAll<Kivo::Cannon>();
    ASSERT_EQ(cannons.size(), 3u);
    std::vector<int> indexes;
    for (const Kivo::Cannon* cannon : cannons) indexes.push_back(cannon->Index());
    // Sorted because the order in which findAll returns the cannons is not under test. The three
    // must hold 0, 1 and 2 between them, with no gap and no index used twice.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    world.step();
    ASSERT_EQ(platform::findAll<Kivo::UFOShip>().size(), 1u);
    // Indexes run separately for each kind: the saucer is 0 although one of the cannons is 0 as
    // well.
    EXPECT_EQ(platform::findAll<Kivo::UFOShip>().front()->Index(), 0);
    // The drones' guard and gunman, and the runner.
    EXPECT_EQ(Level().MaxRedmanNumber(), 3);
    const Suicideman* runner = platform::findAll<Suicideman>().front();
    // The level lists its enemies by their transforms, so the runner is looked for by the address
    // of its own.
    bool listed = false;
    for (const platform::Ref<platform::Transform>& enemy : Level().LivingEnemies())
        listed = listed || enemy.get() == &runner->transform();
    EXPECT_TRUE(listed) << "the babies can fight it";
    EXPECT_FALSE(log.contains("GrassMachine not setup path"));
}

TEST_F(HazardsLevel, TheRunnerRunsToWhereItSawTheBabyNotAfterItAndBlowsUpThereForAKill) {
    Suicideman* runner = platform::findAll<Suicideman>().front();
    ASSERT_EQ(runner->CurrentState(), Suicideman::State::Idle);
    world.run(0.5);
    // A baby steps onto the lane in front of it, then runs back to the start.
    platform::Object* bait = platform::Object::create("Bait");
    // The bait has no Baby component: the tag, the layer and a collider are all the runner gets to
    // see. The capsule's centre lies at half its height, 0.16 of 0.32, so it stands on the ground
    // instead of sinking into it.
    bait->setTag("Baby");
    bait->setLayer(10);
    const Vec3 seenAt = runner->transform().position() + Vec3{-1.3f, 0.0f, 0.0f};
    bait->transform().setPosition(seenAt);
    auto* body = bait->addComponent<platform::CapsuleCollider>();
    body->setRadius(0.1f);
    body->setHeight(0.32f);
    body->setCenter({0.0f, 0.16f, 0.0f});
    // Steps one frame at a time and stops on the frame the state changes, so the spot is checked
    // while the bait still stands on it. The limit of 600 frames turns a runner that sees nothing
    // into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 600 && runner->CurrentState() == Suicideman::State::Idle; ++frame)
        world.step();
    ASSERT_EQ(runner->CurrentState(), Suicideman::State::Moving) << "its sweep brings the baby into sight";
    EXPECT_LT(platform::landDistance(runner->SuicidePosition(), seenAt), 0.05f);
    EXPECT_TRUE(runner->warningArea->object().activeInHierarchy());
    EXPECT_LT(platform::landDistance(runner->warningArea->position(), seenAt), 0.05f) << "the spot is marked";
    // From here the bait and seenAt are apart. The checks below measure from seenAt, so a runner
    // that followed the bait would fail them.
    bait->transform().setPosition({0.0f, 0.0f, -1.5f});

    // Read before the run, so the check at the end counts just the one kill that the runner's own
    // explosion adds.
    const int kills = gameplay->RedmanKill();
    for (int frame = 0; frame < 600 && runner->CurrentState() == Suicideman::State::Moving; ++frame)
        world.step();
    ASSERT_EQ(runner->CurrentState(), Suicideman::State::Dead);
    EXPECT_LT(platform::landDistance(runner->deadFx->transform().position(), seenAt), 0.1f)
        << "it blew up there";
    EXPECT_TRUE(runner->bomb->activeInHierarchy());
    EXPECT_EQ(gameplay->RedmanKill(), kills + 1);
}

// Finds a drone by its object's name, or returns null when none has it. The callers use the result
// at once, so the names they pass must match those in the test level.
Kivo::SimpleDrone* DroneNamed(const std::string& name) {
    for (Kivo::SimpleDrone* drone : platform::findAll<Kivo::SimpleDrone>())
        if (drone->object().name() == name) return drone;
    return nullptr;
}

TEST_F(HazardsLevel, EachDroneAlertsItsOwnWatcherWhenABabyStepsIntoItsZone) {
    // The level's first guard belongs to the sweeping drone and its first gunman to the one on the
    // path. Both must be idle before the baby moves, or a later BrainStorm would prove nothing
    // about the drones.
    Kivo::RedMan* guard = Level().Redmans().front().get();
    Kivo::GunRedMan* gunman = Level().GunRedmans().front().get();
    world.run(0.5);
    ASSERT_EQ(guard->State(), Kivo::RedMan::MState::Idle);
    ASSERT_EQ(gunman->State(), Kivo::GunRedMan::MState::Idle);
    Kivo::Baby* leader = Squad().front();

    Kivo::SimpleDrone* sweeping = DroneNamed("Drone");
    // The baby is put straight into the zone instead of walking there, so nothing else on the way
    // can notice it first.
    ASSERT_TRUE(leader->agent->warp(sweeping->DetectCollider()->transform().position()));
    world.run(0.2);
    EXPECT_EQ(sweeping->CurrentState(), Kivo::SimpleDrone::State::Noticed);
    EXPECT_EQ(guard->State(), Kivo::RedMan::MState::BrainStorm);
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::Idle) << "not this drone's";

    Kivo::SimpleDrone* flying = DroneNamed("PathDrone");
    // Read just before the warp because this drone moves along its path. Its zone hangs in the
    // air, so only x and z are taken and the baby is set down at height 0 beneath it.
    const Vec3 below = flying->DetectCollider()->transform().position();
    ASSERT_TRUE(leader->agent->warp({below.x, 0.0f, below.z}));
    world.run(0.2);
    EXPECT_EQ(flying->CurrentState(), Kivo::SimpleDrone::State::Noticed);
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::BrainStorm);
}

}  // namespace
