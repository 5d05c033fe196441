/*
 * Gives the code compile-time names for the settings it looks up, among them application identity,
 * analytics, advertisement units and page addresses. It holds only the key texts, not the values,
 * and keeps no state, so nothing has to run before a constant is used. The quoted text is what has
 * to agree with the configuration file; the identifier is seen only by code and may differ from
 * it, as KEY_BunldId does from "package_name".
 */
#pragma once
// The keys of the publisher configuration file (zrv_config.properties). The loader matches them without
// regard to letter case.

#include <string_view>

namespace Zorva {

class ConfigKeys {
public:
    ConfigKeys() = delete;

    static constexpr std::string_view KEY_AppName = "app_name";
    static constexpr std::string_view KEY_BunldId = "package_name";
    static constexpr std::string_view KEY_STATS_APPKEY = "stats_app_key";
    static constexpr std::string_view KEY_STATS_CHANNELID = "channel";
    static constexpr std::string_view KEY_GameStats_gameKey = "gamestats_key";
    static constexpr std::string_view KEY_GameStats_secretKey = "gamestats_secretkey";
    static constexpr std::string_view KEY_ATTRIBUTION_KEY = "attribution_api_key";
    static constexpr std::string_view KEY_Admob_AppID = "admob_id";
    static constexpr std::string_view KEY_ZORVA_SDK_APPID = "ad_appid";
    static constexpr std::string_view KEY_ZORVA_SDK_APPKEY = "ad_appkey";
    // The spelling is part of the key, here and in KEY_ZORVA_SDK_NATIVEID: a respelled literal
    // would no longer match files written with this one.
    static constexpr std::string_view KEY_ZORVA_SDK_INTERID = "ad_interstital_id";
    static constexpr std::string_view KEY_ZORVA_SDK_REWARDID = "ad_reward_id";
    static constexpr std::string_view KEY_ZORVA_SDK_SPLASHID = "ad_splash_id";
    static constexpr std::string_view KEY_ZORVA_SDK_NATIVEID = "ad_templete_natvie_id";
    // Fills the same slot as KEY_ZORVA_SDK_NATIVEID.
    static constexpr std::string_view KEY_ZORVA_SDK_RENDERNATIVEID = "ad_render_native_id";
    static constexpr std::string_view KEY_ZORVA_SDK_BANNERID = "ad_banner_id";
    static constexpr std::string_view KEY_ZORVA_SDK_NATIVEBANNERID = "ad_native_banner_id";
    static constexpr std::string_view KEY_ZORVA_SDK_NATIVESPLASHID = "ad_native_splash_id";
    static constexpr std::string_view KEY_PlayerAge = "pyx_age";
    static constexpr std::string_view KEY_GameTheme = "pyx_theme";
    static constexpr std::string_view KEY_PrivacyURL = "pyx_url_privacy";
    static constexpr std::string_view KEY_AgreementURL = "pyx_url_agreement";
    static constexpr std::string_view KEY_MoreGameURL = "pyx_url_moregame";
};

}  // namespace Zorva
