/*
 * Builds the fixture the level tests share. Constructing it clears the static play state and
 * points the content root at the small test templates; StartLevel then assembles a gameplay driver
 * by hand and steps the world once. `gameplay` and `squad` are null until StartLevel has run, and
 * Squad reads through `gameplay`, so a test has to start a level before it asks for babies.
 * Destruction gives the earlier content root back for the tests that follow.
 */
#include "tests/level/LevelTest.h"

#include "core/AssetManager.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "level/BabyGroup.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "screens/UILose.h"

namespace level_test {

LevelTest::LevelTest() : shippedRoot_(platform::Resources::contentRoot()) {
    // What outlives a load of the gameplay scene starts as in a fresh run.
    Kivo::Gameplay::StartPlayTime = 0;
    Kivo::Gameplay::FailCountByLevel = 0;
    Kivo::Gameplay::DieCount = 0;
    Kivo::Gameplay::IsBonus = false;
    Kivo::Gameplay::ReplayClicked = false;
    Kivo::GameEventController::Replay = false;
    Kivo::UILose::ReviveCount = 0;
    platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "level" / "Resources");
    Kivo::AssetManager::ReloadLevelList();
}

LevelTest::~LevelTest() {
    // The root goes back first and the reload follows, the same order as in the constructor, so
    // the list is reloaded with the right root in place.
    platform::Resources::setContentRoot(shippedRoot_);
    Kivo::AssetManager::ReloadLevelList();
}

Kivo::Gameplay& LevelTest::StartLevel(int profileLevel) {
    Kivo::Profile::Instance()->SetLevel(profileLevel);
    platform::Object* driver = platform::Object::create("Driver");
    auto* surface = platform::Object::create("NavSurface", driver)->addComponent<platform::NavSurface>();
    platform::Object* optimizing = platform::Object::create("OptimizingNav", &surface->object());
    platform::Object* active = platform::Object::create("ActiveWalkable", optimizing);
    platform::Object* inactive = platform::Object::create("InactiveWalkable", &surface->object());
    squad = platform::Object::create("Squad", driver)->addComponent<Kivo::BabyGroup>();
    gameplay = driver->addComponent<Kivo::Gameplay>();
    // These references are filled in before the step below, so the driver's first frame already
    // has them.
    gameplay->navSurface = platform::Ref<platform::NavSurface>(surface);
    gameplay->optimizingNav = platform::Ref<platform::Transform>(&optimizing->transform());
    gameplay->activeWalkable = platform::Ref<platform::Transform>(&active->transform());
    gameplay->inactiveWalkable = platform::Ref<platform::Transform>(&inactive->transform());
    world.step();
    // The home overlay's part: the level's details show, and with them the squad.
    gameplay->ShowUIDetail();
    return *gameplay;
}

std::vector<Kivo::Baby*> LevelTest::Squad() const {
    std::vector<Kivo::Baby*> babies;
    for (const platform::Ref<Kivo::Baby>& baby : Level().BlueBabies()) babies.push_back(baby.get());
    return babies;
}

std::vector<std::string> LevelTest::Events() {
    // Copied before the clear, so two calls in a row give an empty second list.
    std::vector<std::string> names = analytics.names();
    analytics.clear();
    return names;
}

}  // namespace level_test
