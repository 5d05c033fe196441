#pragma once
// JVM-free publisher tests: a fresh engine, the publisher's static state as at the start of a run, and a
// recording bridge in place of the Java SDK.

#include <gtest/gtest.h>

#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "publisher/ZRVSDKManager.h"
#include "tests/publisher/PublisherSlots.h"
#include "tests/publisher/RecordingBridge.h"
#include "tests/support/TestWorld.h"

namespace publisher_test {

class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPublisherState();
        auto recording = std::make_unique<RecordingBridge>();
        bridge = recording.get();
        Zorva::ZRVNativeInterface::Replace(std::move(recording));
        platform::MainThread::ensureCreated();
        platform::MainThread::drain();
    }
    void TearDown() override {
        platform::MainThread::drain();
        ResetPublisherState();
    }

    // The facade, started as the game starts it.
    ZRVSDKManager& StartedFacade() {
        ZRVSDKManager* sdk = ZRVSDKManager::Instance();
        sdk->InitSDK();
        bridge->Take();
        return *sdk;
    }

    platform::log::Capture log;
    platform::test::TestWorld world;
    RecordingBridge* bridge = nullptr;
};

}  // namespace publisher_test
