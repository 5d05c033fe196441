/*
 * Turns configuration pairs into the static strings of StaticStringsKey. Android channels get
 * their pairs from the properties loader, iOS channels from the property-list loader. Both routes
 * end in ParseConfigsInner, which looks a key up in a fixed table and overwrites the slot it
 * finds. The slots are global state that no load clears first, so a slot whose key is absent from
 * the new pairs keeps the value of an earlier load.
 */
#include "publisher/ZRVLoadConfig.h"

#include <array>
#include <string_view>

#include "platform/text/Text.h"
#include "publisher/ConfigKeys.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVLoadPlistConfig.h"
#include "publisher/ZRVLoadPropertiesConfig.h"

namespace Zorva {

namespace {

// The key is a view and the slot a borrowed pointer, so both targets must live as long as the
// static table does.
struct ConfigSlot {
    std::string_view key;
    std::string* slot;
};

// Which slot each configuration key fills; both native-identifier keys fill the same one.
const std::array<ConfigSlot, 23>& ConfigSlots() {
    using K = ConfigKeys;
    using S = StaticStringsKey;
    // A new row needs the 23 raised here and in the return type: surplus rows do not compile,
    // while missing ones would become entries with an empty key and a null slot.
    static const std::array<ConfigSlot, 23> slots = {{
        {K::KEY_AppName, &S::AppName},
        {K::KEY_BunldId, &S::BundleId},
        {K::KEY_STATS_APPKEY, &S::STATS_APPKEY},
        {K::KEY_STATS_CHANNELID, &S::STATS_CHANNELID},
        {K::KEY_GameStats_gameKey, &S::GameStats_gameKey},
        {K::KEY_GameStats_secretKey, &S::GameStats_secretKey},
        {K::KEY_ATTRIBUTION_KEY, &S::ATTRIBUTION_KEY},
        {K::KEY_Admob_AppID, &S::Admob_AppID},
        {K::KEY_ZORVA_SDK_APPID, &S::ZORVA_SDK_APPID},
        {K::KEY_ZORVA_SDK_APPKEY, &S::ZORVA_SDK_APPKEY},
        {K::KEY_ZORVA_SDK_INTERID, &S::ZORVA_SDK_INTERID},
        {K::KEY_ZORVA_SDK_REWARDID, &S::ZORVA_SDK_REWARDID},
        {K::KEY_ZORVA_SDK_SPLASHID, &S::ZORVA_SDK_SPLASHID},
        {K::KEY_ZORVA_SDK_NATIVEID, &S::ZORVA_SDK_NATIVEID},
        {K::KEY_ZORVA_SDK_RENDERNATIVEID, &S::ZORVA_SDK_NATIVEID},
        {K::KEY_ZORVA_SDK_BANNERID, &S::ZORVA_SDK_BANNERID},
        {K::KEY_ZORVA_SDK_NATIVEBANNERID, &S::ZORVA_SDK_NATIVEBANNERID},
        {K::KEY_ZORVA_SDK_NATIVESPLASHID, &S::ZORVA_SDK_NATIVESPLASHID},
        {K::KEY_PlayerAge, &S::PlayerAge},
        {K::KEY_GameTheme, &S::GameTheme},
        {K::KEY_PrivacyURL, &S::PrivacyURL},
        {K::KEY_AgreementURL, &S::AgreementURL},
        {K::KEY_MoreGameURL, &S::MoreGameURL},
    }};
    return slots;
}

std::string* SlotOf(const std::string& key) {
    const std::string lowered = platform::text::toLower(key);
    for (const ConfigSlot& entry : ConfigSlots()) {
        // The first match ends the scan, so two table keys differing in letter case alone would
        // leave the second one unreachable.
        if (platform::text::toLower(entry.key) == lowered) return entry.slot;
    }
    return nullptr;
}

}  // namespace

void ZRVLoadConfig::LoadSDKConfig() {
    ParseAndroidConfig();
}

std::vector<PrefPair> ZRVLoadConfig::ParseAndroidConfig() {
    return ParseAndroidConfig(AppChannel::GW002);
}

std::vector<PrefPair> ZRVLoadConfig::ParseAndroidConfig(AppChannel appChannel) {
    std::vector<PrefPair> pairs = ZRVLoadPropertiesConfig::GetZorvaConfig(appChannel);
    ParseConfigsInner(pairs);
    return pairs;
}

void ZRVLoadConfig::ParseiOSConfig() {
    ParseiOSConfigInner(AppChannel::AppStore_CN);
}

std::vector<PrefPair> ZRVLoadConfig::ParseiOSConfigInner(AppChannel iOSChannel) {
    // The folder stays empty for a channel that is neither GB nor CN, and the path then has no
    // region part.
    std::string folder;
    if (iOSChannel == AppChannel::AppStore_GB) folder = zorvaconfigPathGB;
    if (iOSChannel == AppChannel::AppStore_CN) folder = zorvaconfigPathCN;
    std::vector<PrefPair> pairs = ZRVLoadPlistConfig::GetZorvaConfig(folder, zorvaconfigFile);
    ParseConfigsInner(pairs);
    return pairs;
}

std::string ZRVLoadConfig::GetConfigByKey(const std::string& key, AppChannel appChannel) {
    // With a repeated key the first pair is returned here, whereas the slot ends up with the last
    // one.
    for (const PrefPair& pair : ParseAndroidConfig(appChannel)) {
        if (pair.Key == key) return PrefValueText(pair.Value);
    }
    return {};
}

void ZRVLoadConfig::ParseConfigsInner(const std::vector<PrefPair>& configs) {
    ZRVDebugger::LogDebug("----------- config content begin-----------");
    for (const PrefPair& pair : configs) {
        std::string* slot = SlotOf(pair.Key);
        // Unrecognised keys are passed over without a log line; callers still see them in the
        // returned pairs.
        if (!slot) continue;
        *slot = PrefValueText(pair.Value);
        // The values are keys and identifiers of this application: only the key is logged.
        ZRVDebugger::LogDebug(pair.Key + "   -   ");
    }
    ZRVDebugger::LogDebug("----------- config content end -----------");
}

}  // namespace Zorva
