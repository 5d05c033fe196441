// The two lookups behind the engine-side managers: ZorvaSingleton makes a manager again after its object
// is destroyed, while a ZRSingleton tool stays gone for the run instead of dangling or coming twice.
#include <gtest/gtest.h>

#include "platform/scene/Search.h"
#include "publisher/ZRTools.h"
#include "publisher/ZorvaAdManager.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;

class PublisherSingletons : public EngineSideTest {};

TEST_F(PublisherSingletons, AManagerIsMadeOnAHiddenObjectAndAgainAfterItsDestruction) {
    Zorva::ZorvaAdManager* first = Zorva::ZorvaAdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Zorva::ZorvaAdManager::GetInstance(), first);
    EXPECT_EQ(first->object().name(), "Zorva.ZorvaAdManager");
    EXPECT_TRUE(first->object().hidden());
    EXPECT_NE(first->object().scene(), world.firstScene()) << "it outlives scene loads";

    platform::destroy(&first->object());
    world.step();
    Zorva::ZorvaAdManager* second = Zorva::ZorvaAdManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(platform::findAll<Zorva::ZorvaAdManager>().size(), 1u);
}

TEST_F(PublisherSingletons, ADestroyedToolReadsAsNullForTheRestOfTheRun) {
    ZRTools* tools = ZRTools::Instance();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->object().name(), "__ZRTools");
    EXPECT_FALSE(tools->object().hidden());

    platform::destroy(&tools->object());
    world.step();
    EXPECT_EQ(ZRTools::Instance(), nullptr);
    EXPECT_TRUE(platform::findAll<ZRTools>().empty()) << "no second one is made";
    ZRTools::userAgreementAgreeHandle();  // its hooks do nothing now
}
