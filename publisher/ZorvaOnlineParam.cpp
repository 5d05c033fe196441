/*
 * Keeps a parameter's current text in step with the remote configuration. Reading is what drives
 * it: DefaultValue looks up the key and passes a found value to UpdateValueByKey, which may send
 * an event and save to the device.
 */
#include "publisher/ZorvaOnlineParam.h"

#include "publisher/StaticOnlineParams.h"
#include "publisher/ZRTools.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaSDKManager.h"

namespace Zorva {

ZorvaOnlineParam::ZorvaOnlineParam(std::string key, std::string defaultValue, bool uploadDirectly)
    : Key(std::move(key)), needUploadDirectly(uploadDirectly), defaultValue(std::move(defaultValue)) {}

std::string ZorvaOnlineParam::DefaultValue() {
    ZRTools* tools = ZRTools::Instance();
    const std::string online = tools ? tools->ConfigValueForKey(Key) : std::string();
    // Empty means no remote value or no ZRTools, and the current value stays.
    if (!online.empty()) UpdateValueByKey(online);
    ZRVDebugger::LogDebug("[StaticOnlineParams] get online value, online: " + online +
                          " , real return value : " + defaultValue);
    return defaultValue;
}

void ZorvaOnlineParam::UpdateValueByKey(const std::string& newValue) {
    // Every read sees the remote value again; only a change is worth an event and a write.
    if (newValue == defaultValue) return;
    // Set before reporting and saving, so a read made during either finds the new value.
    defaultValue = newValue;
    if (needUploadDirectly) {
        if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) sdk->LogEventByStats(Key + "_" + newValue);
    }
    if (StaticOnlineParams* params = StaticOnlineParams::Instance())
        params->SaveOnlineValue2Local(Key, newValue);
}

}  // namespace Zorva
