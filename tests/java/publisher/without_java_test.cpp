// Run in a process where no JVM can start (see tests/java/CMakeLists.txt): the game's start-up and every
// publisher request go on without Java.
#include "platform/engine/MainThread.h"
#include "publisher/ZRVNativeInterface.h"
#include "tests/java/publisher/PublisherJavaTest.h"

using platform::LogSeverity;
using publisher_java_test::PublisherEngine;

TEST(PublisherWithoutJava, TheFacadeStartsAndEveryRequestFailsSoft) {
    platform::log::Capture log;
    if (platform::jni::available()) GTEST_SKIP() << "a JVM loaded; this test needs a process without one";
    // State is reset before the engine is made and again after the inner scope has destroyed it,
    // so neither reset runs while this engine is alive.
    publisher_test::ResetPublisherState();
    {
        PublisherEngine engine;
        platform::MainThread::ensureCreated();
        ZRVSDKManager* sdk = ZRVSDKManager::Instance();
        ASSERT_NE(sdk, nullptr);
        // One flag serves the callbacks of all three requests, so a single answer from any of them
        // fails the check below.
        bool answered = false;
        sdk->InitSDK([&] { answered = true; });
        EXPECT_EQ(log.count(LogSeverity::Error, "[Error] the publisher SDK cannot be reached"), 1);
        EXPECT_TRUE(log.contains("Java bridge unavailable"));

        sdk->ShowRewardAd(
            ZRVRVPositionName::RV_Get_Skip, [&](bool) { answered = true; }, [&] { answered = true; });
        sdk->ShowInterstitialAd(ZRVIVAdPositionName::IV_Success, [&] { answered = true; });
        sdk->LevelStart(1);
        EXPECT_TRUE(sdk->LevelEnd(1, Zorva::StageResult::StageSucc));
        EXPECT_FALSE(sdk->IsReadyRewardAd());
        // A failed Java call would give 0, so the 4 shows that this setting has a value without
        // Java.
        EXPECT_EQ(sdk->GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 4);
        EXPECT_EQ(sdk->GetChannel(), Zorva::AppChannel::None);
        // Draining first gives a queued answer its chance to run; otherwise the flag could be
        // false merely because the answer was still waiting.
        platform::MainThread::drain();
        EXPECT_FALSE(answered);
        // Still one: the requests after InitSDK add no error line of their own.
        EXPECT_EQ(log.count(LogSeverity::Error, "[Error] "), 1);
    }
    publisher_test::ResetPublisherState();
}
