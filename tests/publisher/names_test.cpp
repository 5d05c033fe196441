// What travels to the SDK as text or numbers: member names both ways, the remote defaults, the shake
// length and the banner position; and the publisher log's switch.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVEnums.h"
#include "publisher/ZRVNativeInterfaceAndroid.h"
#include "publisher/ZRVParams.h"
#include "publisher/ZorvaSDKAdapter.h"

using platform::LogSeverity;
using Zorva::EnumName;
using Zorva::EnumParse;

// The names are part of what the SDK is told, so renaming a member changes the request and not
// just the source. The samples come from each enum that is turned into text.
TEST(PublisherNames, MembersTravelAsTheirNames) {
    EXPECT_EQ(EnumName(ZRVRVPositionName::RV_Get_Revive), "RV_Get_Revive");
    EXPECT_EQ(EnumName(ZRVRVPositionName::RV_GetMoreGem), "RV_GetMoreGem");
    EXPECT_EQ(EnumName(ZRVIVAdPositionName::Game_Autoiv), "Game_Autoiv");
    EXPECT_EQ(EnumName(ZRVIVAdPositionName::IV_Retry), "IV_Retry");
    EXPECT_EQ(EnumName(ZRVParamKey::HasBlock), "HasBlock");
    EXPECT_EQ(EnumName(Zorva::ZorvaInnerParamKey::Auto_Show_IV_Counts_OnlineParam),
              "Auto_Show_IV_Counts_OnlineParam");
    EXPECT_EQ(EnumName(Zorva::StageResult::StageRetry), "StageRetry");
    EXPECT_EQ(EnumName(Zorva::TrackingEventType::FirstOperateGame), "FirstOperateGame");
    EXPECT_EQ(EnumName(Zorva::AdShowFailCodeType::AdIsNotReady), "AdIsNotReady");
    EXPECT_EQ(EnumName(Zorva::CommonCallbackCode::FirebaseOnlineParamGet_Failed),
              "FirebaseOnlineParamGet_Failed");
    EXPECT_EQ(EnumName(Zorva::IVADType::MAX), "MAX");
    EXPECT_EQ(EnumName(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterTopAlign),
              "BannerCenterTopAlign");
    // A value without a member gives its digits, so the text is never empty.
    EXPECT_EQ(EnumName(static_cast<Zorva::StageResult>(9)), "9");
}

// The loop walks the name table itself, so a channel added there is covered without a change here.
// It would fail if two entries shared a name, since parsing could return only one of them.
TEST(PublisherNames, EveryChannelNameReadsBackAsItsMember) {
    for (const auto& entry : meadowraidEnumNames(Zorva::AppChannel{})) {
        EXPECT_EQ(EnumParse<Zorva::AppChannel>(entry.name), entry.value) << entry.name;
    }
    EXPECT_EQ(EnumParse<Zorva::AppChannel>("AndroidRoot"), Zorva::AppChannel::AndroidRoot);
    // Parsing is strict: no case folding, no numbers and no trimming of the leading space. The
    // digits that EnumName may produce do not read back.
    EXPECT_EQ(EnumParse<Zorva::AppChannel>("androidroot"), std::nullopt);
    EXPECT_EQ(EnumParse<Zorva::AppChannel>("10000"), std::nullopt);
    EXPECT_EQ(EnumParse<Zorva::AppChannel>(" GooglePlay"), std::nullopt);
}

// The defaults are a sequence of pairs and keep their order, which is why they can be checked by
// index. As text, the last one is "0", not "False".
TEST(PublisherNames, RemoteDefaultsInKeyOrder) {
    const Zorva::ZRVParamDictionary& defaults = ZRVParams::OnlineParamDic();
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0].first, "RemoveAdsShowCount");
    EXPECT_EQ(Zorva::ParamText(defaults[0].second), "4");
    EXPECT_EQ(defaults[1].first, "LevelList");
    EXPECT_EQ(Zorva::ParamText(defaults[1].second), "1,78,72,70,64,65,4,66");
    EXPECT_EQ(defaults[2].first, "HasBlock");
    EXPECT_EQ(Zorva::ParamText(defaults[2].second), "0");
}

// The rows fit 20 * type * type + 10 * (type + 1) * intensity. Type 2 at full strength gives 80 +
// 30 = 110, and at zero strength the 80 remains. For type -1 the second part vanishes, leaving 20.
TEST(PublisherNames, ShakeLength) {
    struct Case {
        int type;
        float intensity;
        long long milliseconds;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1.0f, 10}, {1, 1.0f, 40}, {2, 1.0f, 110}, {3, 1.0f, 220},
        {1, 0.5f, 30},
        {0, 0.25f, 2},    // 2.5 truncates to 2
        {0, -0.15f, -1},  // and -1.5 to -1: toward zero
        {2, 0.0f, 80},
        {-1, 1.0f, 20},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Zorva::ZRVNativeInterfaceAndroid::ShakeMilliseconds(c.type, c.intensity), c.milliseconds)
            << c.type << " x " << c.intensity;
    }
}

// Converting NaN or an out-of-range float to an integer is undefined in C++, as is signed
// overflow, so these inputs need handling of their own. NaN gives 0, and infinity stops at
// 2147483520, the largest float below 2^31.
TEST(PublisherNames, AbsurdShakesStayDefined) {
    using Zorva::ZRVNativeInterfaceAndroid;
    EXPECT_EQ(ZRVNativeInterfaceAndroid::ShakeMilliseconds(0, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ZRVNativeInterfaceAndroid::ShakeMilliseconds(0, std::numeric_limits<float>::infinity()),
              2147483520LL);
    EXPECT_EQ(ZRVNativeInterfaceAndroid::ShakeMilliseconds(std::numeric_limits<int>::max(), 0.0f),
              20);  // (2^31 - 1)^2 wraps to 1
}

// The cast value 0 gets the same position as the bottom alignment, so 1 is reserved for the top.
TEST(PublisherNames, BannerPosition) {
    using Align = Zorva::ZorvaSDKAdapter::ZorvaBannerAlign;
    using Zorva::ZRVNativeInterfaceAndroid;
    EXPECT_EQ(ZRVNativeInterfaceAndroid::BannerPosition(Align::BannerCenterTopAlign), 1);
    EXPECT_EQ(ZRVNativeInterfaceAndroid::BannerPosition(Align::BannerCenterBottomAlign), 2);
    EXPECT_EQ(ZRVNativeInterfaceAndroid::BannerPosition(static_cast<Align>(0)), 2);
}

TEST(PublisherNames, DebugAndWarningLinesNeedTheSwitchErrorsDoNot) {
    // The capture has to exist before the first line is written, as it holds only what is logged
    // during its life.
    platform::log::Capture log;
    StaticOtherConfig::IsDebugLog = false;
    Zorva::ZRVDebugger::LogDebug("quiet debug");
    Zorva::ZRVDebugger::LogWarning("quiet warning");
    Zorva::ZRVDebugger::LogError("loud");
    StaticOtherConfig::IsDebugLog = true;
    Zorva::ZRVDebugger::LogDebug("heard debug");
    Zorva::ZRVDebugger::LogWarning("heard warning");
    // The switch is static and there is no fixture here to restore it, so it is turned off before
    // later tests run.
    StaticOtherConfig::IsDebugLog = false;
    // One word covers both suppressed lines, as each of them contains "quiet".
    EXPECT_FALSE(log.contains("quiet"));
    EXPECT_EQ(log.count(LogSeverity::Error, "[Error] loud"), 1);
    EXPECT_EQ(log.count(LogSeverity::Info, "heard debug"), 1);
    EXPECT_EQ(log.count(LogSeverity::Warning, "heard warning"), 1);
}
