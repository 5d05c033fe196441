#pragma once
// Set-up of the screens' tests: the game's own first scene (its catalogue, skins and navigator) without
// the boot's first level, a recording bridge in place of the publisher's SDK, and helpers that open a
// screen through the navigator and press its buttons as a player would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Testing.h"
#include "publisher/ZRVProxyCallbacks.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"
#include "tests/publisher/RecordingBridge.h"

namespace screens_test {

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        publisher_test::ResetPublisherState();
        auto recording = std::make_unique<publisher_test::RecordingBridge>();
        bridge = recording.get();
        Zorva::ZRVNativeInterface::Replace(std::move(recording));
        engine = std::make_unique<platform::Engine>();
        platform::MainThread::ensureCreated();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
        // The screens open on their own here: no level behind them.
        for (platform::Object* root : platform::SceneLoader::firstScene().rootObjects())
            if (auto* boot = root->getComponent<Kivo::GameManager>()) boot->setEnabled(false);
        platform::Random::seed(20240601);
        // What the level's start would have taken away.
        Navigator().HideSplash();
        Navigator().HideLoading();
        Run(0.5);
    }
    ~ScreensTest() override {
        platform::MainThread::drain();
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    // What the game asked of the SDK since the last look.
    std::vector<std::string> SdkCalls() { return bridge->Take(); }

    Kivo::SceneManager& Navigator() { return *Kivo::SceneManager::Instance(); }
    Kivo::Profile& Player() { return *Kivo::Profile::Instance(); }
    bool Idle() { return !Navigator().CurrentAction() && Navigator().QueuedActions() == 0; }
    void Settle() {
        for (int i = 0; i < 600 && !Idle(); ++i) platform::TestClock::step();
    }
    void Run(double seconds) { platform::TestClock::run(seconds); }
    template <class Screen>
    Screen* Open(Kivo::SceneID id, platform::Any data = {}) {
        Navigator().OpenScene(id, std::move(data));
        Settle();
        for (const auto& screen : Navigator().VisibleScenes())
            if (auto* shown = dynamic_cast<Screen*>(screen.get())) return shown;
        return nullptr;
    }
    bool Shown(Kivo::SceneID id) {
        for (const auto& screen : Navigator().VisibleScenes())
            if (screen && screen->id == id) return true;
        return false;
    }
    // A path inside a shown screen: "ChestRoom/Canvas/AdsButton".
    static std::string InScreen(const std::string& path) { return "SceneManager/scenes/" + path; }
    static bool Click(const std::string& path) { return platform::ui::testing::click(InScreen(path)); }
    static bool Showing(const std::string& path) {
        const platform::Object* found = platform::ui::testing::find(InScreen(path));
        return found && found->activeInHierarchy();
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    publisher_test::RecordingBridge* bridge = nullptr;
    std::shared_ptr<Zorva::AndroidRewardADZRVAdCallback> reward =
        std::make_shared<Zorva::AndroidRewardADZRVAdCallback>();
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace screens_test
