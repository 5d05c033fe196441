/*
 * Keeps one list of remote parameters and answers lookups from it by a linear search on the key.
 * InitData must run first: InitAllGameParams and parseGameOnlineConfig only walk entries that
 * exist, and neither adds one. The typed getters all go through GetOnlineValue and parse the text
 * afresh on each call.
 */
#include "publisher/StaticOnlineParams.h"

#include "platform/text/Text.h"
#include "publisher/ZRTools.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVParams.h"
#include "publisher/ZorvaInnerParams.h"
#include "publisher/ZorvaUtils.h"

namespace Zorva {

void StaticOnlineParams::InitData() {
    onlineParamsList.clear();
    for (const ZRVParamDictionary* table :
         {&ZorvaInnerParams::OnlineParamDic(), &ZRVParams::OnlineParamDic()}) {
        // A key present in both tables gets two entries; Find returns the first, so the
        // ZorvaInnerParams one answers.
        for (const auto& [key, value] : *table) onlineParamsList.emplace_back(key, ParamText(value), true);
    }
}

void StaticOnlineParams::InitAllGameParams() {
    for (ZorvaOnlineParam& param : onlineParamsList) {
        // The value is stored under the prefixed key, so it is read back from there.
        param.InitValue(GetOnlineValueFromLocal(param.Key, param.DefaultValue()));
        ZRVDebugger::LogDebug("[StaticOnlineParams]- InitAllParams, key: " + param.Key +
                              " , value: " + param.DefaultValue());
    }
}

void StaticOnlineParams::parseGameOnlineConfig() {
    ZRVDebugger::LogDebug("[StaticOnlineParams] Begin to Parse Online Config");
    ZRTools* tools = ZRTools::Instance();
    if (!tools) return;
    for (ZorvaOnlineParam& param : onlineParamsList) {
        const std::string value = tools->ConfigValueForKey(param.Key);
        // An empty answer leaves the parameter as it was, so the remote configuration cannot blank
        // one.
        if (value.empty()) continue;
        ZRVDebugger::LogDebug("[StaticOnlineParams] got Online values， key: " + param.Key +
                              " , value: " + value);
        param.UpdateValueByKey(value);
    }
}

ZorvaOnlineParam* StaticOnlineParams::Find(const std::string& key) {
    for (ZorvaOnlineParam& param : onlineParamsList) {
        // The pointer leads into the vector, so it must not be kept across InitData, which
        // rebuilds the list.
        if (param.Key == key) return &param;
    }
    return nullptr;
}

std::string StaticOnlineParams::GetOnlineValue(const std::string& pKey) {
    ZorvaOnlineParam* param = Find(pKey);
    // An unknown key and an empty value look alike to the caller, and become 0 or false in the
    // typed getters.
    return param ? param->DefaultValue() : std::string();
}

std::int32_t StaticOnlineParams::GetOnlineInt(const std::string& pKey) {
    return platform::text::parseIntLenient(GetOnlineValue(pKey));
}

float StaticOnlineParams::GetOnlineFloat(const std::string& pKey) {
    return platform::text::parseFloatInvariant(GetOnlineValue(pKey)).value_or(0.0f);
}

bool StaticOnlineParams::GetOnlineBool(const std::string& pKey) {
    // The text "1" gives true; "2", "true" and an unknown key give false.
    return GetOnlineInt(pKey) == 1;
}

void StaticOnlineParams::SaveOnlineValue2Local(const std::string& key, const std::string& value) {
    ZorvaUtils::SavePrefsStringByKeyValue(key, value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& key,
                                                        const std::string& defaultValue) {
    return ZorvaUtils::GetPrefsStringByKey(key, defaultValue);
}

}  // namespace Zorva
