#pragma once
// Tests of the engine-side SDK stack: a fresh engine whose preferences live in a temporary data
// directory, the publisher's static state as at the start of a run, no configuration loaded, a
// recording device (language, network) and captures of the log and of the analytics services. The
// facade runs the engine-side implementation, as a selection of it would, so the stack's remote limits
// come from its own parameters and nothing reaches for Java.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/engine/FakeSystemState.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "publisher/AnalyticsServices.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/ZRUniversalFunc.h"
#include "publisher/ZRVSDKEngine.h"
#include "publisher/ZRVSDKManager.h"
#include "publisher/ZorvaAdManager.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace publisher_test {

// The 22 slots the configuration fills, listed here apart from the loader's own table.
inline const std::array<std::string*, 22>& ConfigurationSlots() {
    using S = Zorva::StaticStringsKey;
    static const std::array<std::string*, 22> slots = {&S::AppName,
                                                       &S::BundleId,
                                                       &S::STATS_APPKEY,
                                                       &S::STATS_CHANNELID,
                                                       &S::GameStats_gameKey,
                                                       &S::GameStats_secretKey,
                                                       &S::ATTRIBUTION_KEY,
                                                       &S::Admob_AppID,
                                                       &S::ZORVA_SDK_APPID,
                                                       &S::ZORVA_SDK_APPKEY,
                                                       &S::ZORVA_SDK_INTERID,
                                                       &S::ZORVA_SDK_REWARDID,
                                                       &S::ZORVA_SDK_SPLASHID,
                                                       &S::ZORVA_SDK_NATIVEID,
                                                       &S::ZORVA_SDK_BANNERID,
                                                       &S::ZORVA_SDK_NATIVEBANNERID,
                                                       &S::ZORVA_SDK_NATIVESPLASHID,
                                                       &S::PlayerAge,
                                                       &S::GameTheme,
                                                       &S::PrivacyURL,
                                                       &S::AgreementURL,
                                                       &S::MoreGameURL};
    return slots;
}

// Every configuration slot back to empty, as before the configuration is loaded.
inline void ClearConfiguration() {
    for (std::string* slot : ConfigurationSlots()) slot->clear();
}

inline void ResetEngineSideState() {
    ResetPublisherState();
    ClearConfiguration();
    ZRUniversalFunc::ClearAll();
    Zorva::ZorvaAdManager::isCurrCanShowBanner = true;
}

class EngineSideTest : public core_test::CoreTest {
protected:
    EngineSideTest() {
        ResetEngineSideState();
        platform::MainThread::ensureCreated();
        facade.UseSDKInterface(std::make_unique<Zorva::ZRVSDKEngine>());
    }
    ~EngineSideTest() override { ResetEngineSideState(); }

    // The remote parameters with their defaults and stored values, as the analytics start leaves them.
    void RemoteParameters() {
        Zorva::StaticOnlineParams* params = Zorva::StaticOnlineParams::Instance();
        params->InitData();
        params->Init();
    }

    platform::FakeSystemState device;
    Zorva::ServiceCapture services;
    // Not yet started.
    ZRVSDKManager& facade = *ZRVSDKManager::Instance();
};

}  // namespace publisher_test
