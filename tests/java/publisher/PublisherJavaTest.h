#pragma once
// The publisher facade over the real Java bridge and the stand-in SDK: a fresh engine to hold the facade,
// the publisher's static state as at the start of a run, and the stand-in's call log cleared once the
// facade has started.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "publisher/ZRVSDKManager.h"
#include "tests/java/JavaTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace publisher_java_test {

namespace jni = platform::jni;

// An engine with an empty first scene, for as long as it lives.
class PublisherEngine {
public:
    PublisherEngine() {
        platform::SceneLoader::registerScene("PublisherFirst", {});
        platform::SceneLoader::loadFirst("PublisherFirst");
    }

private:
    platform::Engine engine_;
};

class PublisherJava : public java_test::JavaTest {
protected:
    void SetUp() override {
        JavaTest::SetUp();
        publisher_test::ResetPublisherState();
        engine_ = std::make_unique<PublisherEngine>();
    }
    void TearDown() override {
        platform::MainThread::drain();
        engine_.reset();
        publisher_test::ResetPublisherState();
    }

    // The facade, started as the game starts it, with the stand-in's log of that start cleared.
    ZRVSDKManager& Started(platform::Callback initCallback = nullptr) {
        ZRVSDKManager* sdk = ZRVSDKManager::Instance();
        sdk->InitSDK(std::move(initCallback));
        ClearCalls();
        return *sdk;
    }

    static void ClearCalls() {
        EXPECT_TRUE(
            jni::callStatic<void>(java_test::standIn("com.meadowraid.standin.CallLog"), "clear").ok());
    }
    static void FailOn(const char* call) {
        EXPECT_TRUE(
            jni::callStatic<void>(java_test::standIn("com.meadowraid.standin.CallLog"), "throwOn", call)
                .ok());
    }

    // Calls one of the stand-in's controls; the fire controls answer from a new Java thread and return
    // once the game's proxy has handled the answer.
    template <class R = bool, class... Args>
    static R Control(const char* method, Args&&... args) {
        auto result = jni::callStatic<R>(java_test::control(), method, std::forward<Args>(args)...);
        EXPECT_TRUE(result.ok()) << method << ": " << result.error().describe();
        if constexpr (!std::is_void_v<R>) return std::move(result).value();
    }

private:
    std::unique_ptr<PublisherEngine> engine_;
};

}  // namespace publisher_java_test
