#pragma once
// The publisher configuration as the SDK stack reads it: application name and package, the analytics and
// attribution keys, the advertisement unit identifiers and the legal-page addresses. Every slot is empty
// until ZRVLoadConfig fills it from the configuration file; the values never come from the code, and the
// keys among them are never written to a log.

#include <string>

namespace Zorva {

class StaticStringsKey {
public:
    StaticStringsKey() = delete;

    static inline std::string AppName;
    static inline std::string BundleId;
    static inline std::string STATS_APPKEY;
    static inline std::string STATS_CHANNELID;
    static inline std::string GameStats_gameKey;
    static inline std::string GameStats_secretKey;
    static inline std::string ATTRIBUTION_KEY;
    static inline std::string Admob_AppID;
    static inline std::string ZORVA_SDK_APPID;
    static inline std::string ZORVA_SDK_APPKEY;
    static inline std::string ZORVA_SDK_INTERID;
    static inline std::string ZORVA_SDK_REWARDID;
    static inline std::string ZORVA_SDK_SPLASHID;
    static inline std::string ZORVA_SDK_NATIVEID;
    static inline std::string ZORVA_SDK_BANNERID;
    static inline std::string ZORVA_SDK_NATIVEBANNERID;
    static inline std::string ZORVA_SDK_NATIVESPLASHID;
    static inline std::string PlayerAge;
    static inline std::string GameTheme;
    static inline std::string PrivacyURL;
    static inline std::string AgreementURL;
    static inline std::string MoreGameURL;
};

}  // namespace Zorva
