#pragma once
// Core tests that reach the publisher: the publisher's static state as at the start of a run, and a
// recording bridge in place of the Java SDK, whose answers the test gives through the SDK's own callback
// objects and delivers with a drain of the main-thread queue.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "publisher/ZRVProxyCallbacks.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"
#include "tests/publisher/RecordingBridge.h"

namespace core_test {

class WithPublisher : public CoreTest {
protected:
    WithPublisher() {
        publisher_test::ResetPublisherState();
        auto recording = std::make_unique<publisher_test::RecordingBridge>();
        bridge = recording.get();
        Zorva::ZRVNativeInterface::Replace(std::move(recording));
        platform::MainThread::ensureCreated();
        platform::MainThread::drain();
    }
    ~WithPublisher() override {
        platform::MainThread::drain();
        publisher_test::ResetPublisherState();
    }

    // What the game asked of the SDK since the last look.
    std::vector<std::string> SdkCalls() { return bridge->Take(); }

    publisher_test::RecordingBridge* bridge = nullptr;
    std::shared_ptr<Zorva::AndroidRewardADZRVAdCallback> reward =
        std::make_shared<Zorva::AndroidRewardADZRVAdCallback>();
    std::shared_ptr<Zorva::AndroidInterADZRVAdCallback> interstitial =
        std::make_shared<Zorva::AndroidInterADZRVAdCallback>();
};

}  // namespace core_test
