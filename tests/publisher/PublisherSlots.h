#pragma once
// The publisher's static state, put back to how a run starts: every slot empty, debug lines off, no
// bridge made yet. Shared by the JVM-free and the JVM tests.

#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRVNativeInterface.h"
#include "publisher/ZRVSDKCallback.h"

namespace publisher_test {

inline void ResetPublisherState() {
    using Zorva::ZRVSDKCallback;
    ZRVSDKCallback::mInitCallback = nullptr;
    ZRVSDKCallback::mGameFocusCallback = nullptr;
    ZRVSDKCallback::mInterAdCallback = nullptr;
    ZRVSDKCallback::mRewardCallback = nullptr;
    ZRVSDKCallback::mRewardShowFailedCallback = nullptr;
    ZRVSDKCallback::mZRVUserSourceCallback.Store(nullptr);
    ZRVSDKCallback::mZRVCommonCallback.Store(nullptr);
    StaticOtherConfig::IsDebugLog = false;
    Zorva::ZRVNativeInterface::Replace(nullptr);
}

}  // namespace publisher_test
