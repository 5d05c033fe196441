// The device helpers over the stand-in vibration plug-in and device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Preference.h"
#include "core/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Files.h"
#include "tests/java/JavaTest.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Kivo::Utils;
using namespace java_test;

// Runs the helpers inside a real engine. The members are destroyed in reverse order, so the
// temporary directory outlives the engine even if TearDown did not run.
class UtilsOverJava : public JavaTest {
protected:
    void SetUp() override {
        JavaTest::SetUp();
        // The directory is set and the store reset before the engine starts, so that the managers
        // begin without options from an earlier test.
        platform::Files::setDataDirectory(dataDirectory_.path());
        platform::PrefStore::reset();
        startEngine();
    }
    void TearDown() override {
        // The engine goes first, while the store and the data directory its managers may use are
        // still in place.
        engine_.reset();
        platform::PrefStore::reset();
        platform::Files::setDataDirectory({});
    }

    // A new run: a fresh engine, so the managers (and the plug-in) are made anew.
    void startEngine() {
        // The old engine must be gone before the new one is built; the assignment alone would
        // construct the new one while the old still lived.
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>();
        platform::SceneLoader::registerScene("First", {});
        platform::SceneLoader::loadFirst("First");
    }
    static void device(const char* method, auto... args) {
        // ASSERT_TRUE leaves only this helper: a failed call marks the test as failed, but the
        // test itself goes on.
        ASSERT_TRUE(jni::callStatic<void>(standIn("com.meadowraid.standin.Device"), method, args...).ok());
    }
    // The stand-in's record after the plug-in was made from the engine's activity.
    static std::string afterCreation(const std::string& vibrations) {
        return "Utils.createInstance(GameActivity)\n" + vibrations;
    }

    TempDirectory dataDirectory_;
    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(UtilsOverJava, EachLevelSendsItsDurationAndAmplitude) {
    Utils& utils = *Utils::Instance();
    EXPECT_TRUE(utils.vibrationCustomizable);
    utils.VibrateFlash();
    utils.VibrateLight();
    utils.VibrateMedium();
    utils.Vibrate(Utils::VibrationLevel::Heavy);
    // One line for each call in order; heavy, the strongest, sends 80 and 255.
    EXPECT_EQ(callLog(), afterCreation("Utils.Vibrate(6, 20)\nUtils.Vibrate(20, 40)\nUtils.Vibrate(40, 100)\n"
                                       "Utils.Vibrate(80, 255)\n"));
}

TEST_F(UtilsOverJava, SystemVersion25HasNoStrengthsButVersion26Has) {
    // The version must be set before Instance(), because it is read once, when the manager is set
    // up.
    device("setSystemVersion", 25);
    {
        Utils& utils = *Utils::Instance();
        EXPECT_FALSE(utils.vibrationCustomizable);
        utils.VibrateFlash();
        utils.VibrateLight();
        utils.VibrateMedium();
        // The plug-in is still made on version 25, but none of the three calls reaches it.
        EXPECT_EQ(callLog(), afterCreation(""));
    }

    // The reset also empties the call log, so the log below starts with the second creation. The
    // block above ends first because its reference dies with the old engine.
    ASSERT_TRUE(jni::callStatic<void>(control(), "reset").ok());
    device("setSystemVersion", 26);
    startEngine();
    Utils::Instance()->VibrateMedium();
    EXPECT_EQ(callLog(), afterCreation("Utils.Vibrate(40, 100)\n"));
}

TEST_F(UtilsOverJava, WithTheVibrationOptionOffNothingReachesThePlugin) {
    Kivo::Preference::Instance()->SetVibrationOn(false);
    Utils& utils = *Utils::Instance();
    utils.VibrateFlash();
    utils.VibrateLight();
    utils.VibrateMedium();
    EXPECT_EQ(callLog(), afterCreation(""));
}

TEST_F(UtilsOverJava, APluginThatCannotBeMadeLeavesTheGameWithoutVibration) {
    ASSERT_TRUE(
        jni::callStatic<void>(standIn("com.meadowraid.standin.CallLog"), "throwOn", "Utils.createInstance")
            .ok());
    Utils& utils = *Utils::Instance();
    EXPECT_TRUE(utils.plugin.isNull());
    // The set-up stopped there: the system version was not read.
    EXPECT_FALSE(utils.vibrationCustomizable);
    // One warning from the set-up; the vibration calls below then do nothing.
    EXPECT_EQ(log_.count(platform::LogSeverity::Warning, "Utils: no vibration (plug-in)"), 1);
    utils.VibrateMedium();
    utils.Vibrate(Utils::VibrationLevel::Heavy);
    EXPECT_EQ(callLog(), "Utils.createInstance(GameActivity)\n");
}

TEST_F(UtilsOverJava, WithoutAnActivityThereIsNoPlugin) {
    device("setActivityPresent", false);
    Utils& utils = *Utils::Instance();
    EXPECT_TRUE(utils.plugin.isNull());
    EXPECT_TRUE(utils.activityContext.isNull());
    // Without an activity, createInstance is not even tried.
    EXPECT_EQ(callLog(), "");
}

TEST_F(UtilsOverJava, AnAppIsInstalledWhenItHasALaunchIntent) {
    device("install", "com.example.maps");
    Utils& utils = *Utils::Instance();
    EXPECT_TRUE(utils.IsAppInstalled("com.example.maps"));
    EXPECT_FALSE(utils.IsAppInstalled("com.example.none"));
    // An empty name is simply not installed.
    EXPECT_FALSE(utils.IsAppInstalled(""));
}

}  // namespace
