/*
 * Checks that the game manager starts the game on the first frame, and that managers and config
 * records take their fields from content. For the start, the fixture swaps in a recorder for the
 * publisher's native side, so SDK starts can be counted next to the analytics events. The content
 * tests extend the same fixture with a test content root, load an object or a record by path and
 * compare its fields with the values expected from the data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/ConfigAssets.h"
#include "core/GameManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/object/Clone.h"
#include "publisher/ZRVNativeInterface.h"
#include "publisher/ZRVSDKManager.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using Kivo::AssetManager;
using Kivo::Config;
using Kivo::GameManager;

// Stands in for the publisher's Java side and notes that the SDK was started.
class StartRecorder : public Zorva::ZRVNativeInterfaceDefault {
public:
    explicit StartRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    void Init(platform::Callback initCallback) override {
        // The callback has to be tested before it is moved into the default implementation on the
        // next line.
        calls_.push_back(initCallback ? "Init(callback)" : "Init()");
        ZRVNativeInterfaceDefault::Init(std::move(initCallback));
    }

private:
    // Refers to the fixture's vector, because the recorder itself is handed over to the publisher
    // and the test keeps no pointer to it.
    std::vector<std::string>& calls_;
};

class BootTest : public core_test::CoreTest {
protected:
    BootTest() {
        publisher_test::ResetPublisherState();
        Zorva::ZRVNativeInterface::Replace(std::make_unique<StartRecorder>(sdkCalls));
    }
    // Runs while sdkCalls still exists, as members are destroyed after the destructor body; the
    // recorder's reference is valid until then.
    ~BootTest() override { publisher_test::ResetPublisherState(); }

    std::vector<std::string> sdkCalls;
};

TEST_F(BootTest, TheFirstFrameStartsTheGameOnce) {
    GameManager* boot = platform::Object::create("GameManager")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), boot);
    EXPECT_TRUE(sdkCalls.empty()) << "nothing happens before the first frame";

    world.step();
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    // The manager has switched itself off by the end of its first frame; the longer run below
    // checks that nothing starts again.
    EXPECT_FALSE(boot->enabled());
    EXPECT_TRUE(platform::MainThread::isCreated());
    EXPECT_EQ(sdkCalls, (std::vector<std::string>{"Init()"})) << "started without a completion callback";
    ASSERT_EQ(analytics.names().size(), 1u) << "Config's manager was made once, by Init";
    EXPECT_EQ(analytics.names().front(),
              "Experiment_" + std::to_string(Config::Instance()->ExperiementManager().TestIndex()));

    world.run(0.5);
    EXPECT_EQ(sdkCalls.size(), 1u);
    EXPECT_EQ(analytics.names().size(), 1u);
}

// The managers as the first scene's content names them.
class ManagerContentTest : public BootTest {
protected:
    void SetUp() override {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "core" /
                                            "Resources");
    }
    void TearDown() override { platform::Resources::setContentRoot(shippedRoot_); }

    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
};

TEST_F(ManagerContentTest, TheManagersAreRegisteredUnderTheirOwnNames) {
    for (const char* name : {"GameManager", "EventManager", "Config", "AssetManager", "Preference",
                             "Statistics", "Utils", "GameConfig", "CameraConfig", "FloatData"}) {
        EXPECT_NE(platform::TypeRegistry::find(name), nullptr) << name;
    }
}

TEST_F(ManagerContentTest, EditorSetFieldsComeFromTheContent) {
    platform::Object* managers = platform::Resources::load<platform::Object>("Managers").get();
    ASSERT_NE(managers, nullptr);
    // Placed before Config::Instance() is first called in this test, so the copy from the content
    // becomes the one handed out rather than one made on demand.
    platform::Object* placed = platform::instantiate(*managers);
    ASSERT_NE(placed, nullptr);

    EXPECT_EQ(Config::Instance(), placed->getComponent<Config>())
        << "a manager in a scene is the one handed out";
    EXPECT_EQ(Config::Instance()->shopSkillPrice, 450);
    EXPECT_EQ(Config::Instance()->shopSkillReRollPrice, 200);

    const AssetManager& assets = *AssetManager::Instance();
    EXPECT_EQ(assets.testLevel, 7);
    ASSERT_NE(assets.Walkable(), nullptr);
    EXPECT_EQ(assets.Walkable()->name(), "Level01");
    ASSERT_NE(assets.Side(), nullptr);
    EXPECT_EQ(assets.Side()->name(), "Bonus03");
    // An unset reference reads as null and, as the last check confirms, puts no error in the log.
    EXPECT_EQ(assets.GrassRenderer(), nullptr);
    ASSERT_NE(assets.Quad(), nullptr);
    EXPECT_EQ(assets.Quad()->name(), "Quad");
    ASSERT_EQ(assets.BossAvatars().size(), 1u);
    EXPECT_EQ(assets.GetBossAvatar(), assets.BossAvatars().front()) << "the new player's first chapter";
    ASSERT_EQ(assets.Skins().size(), 2u);
    EXPECT_EQ(assets.Skins()[0]->name(), "Camera");
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}

TEST_F(ManagerContentTest, ConfigAssetsKeepTheirDefaultsWhereTheContentIsSilent) {
    const auto camera = platform::Resources::load<Kivo::CameraConfig>("Config/Camera");
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->skyBackGrounScale, 31.0f);
    EXPECT_FLOAT_EQ(camera->xRange, 12.5f);
    // A second record of the same type: Camera gives 40 and 12.5 where this one falls back to 33
    // and 10, so the values read above cannot be mistaken for defaults.
    const auto defaults = platform::Resources::load<Kivo::CameraConfig>("Config/Defaults");
    ASSERT_TRUE(defaults);
    EXPECT_FLOAT_EQ(defaults->fieldOfView, 33.0f);
    EXPECT_FLOAT_EQ(defaults->xRange, 10.0f);
    const auto tile = platform::Resources::load<Kivo::FloatData>("Config/TileSize");
    ASSERT_TRUE(tile);
    EXPECT_FLOAT_EQ(tile->Value, 0.5f);
}

}  // namespace
