#pragma once
// The engine-side stack's remote parameters: one per key of ZorvaInnerParams and ZRVParams. A value goes
// from its built-in default (InitData) to the one stored on the device (Init) to any remote value seen
// later, which is stored on the device and reported.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/ZorvaOnlineParam.h"
#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class StaticOnlineParams : public GameLogic::ZorvaSingletonBehaviour<StaticOnlineParams> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.StaticOnlineParams";

    std::vector<ZorvaOnlineParam> onlineParamsList;

    // Builds the list from the defaults, afresh each time.
    void InitData();
    void Init() { InitAllGameParams(); }
    // Every parameter takes its stored value, or keeps its own when none is stored.
    void InitAllGameParams();
    // Every parameter the remote configuration has takes that value.
    void parseGameOnlineConfig();

    // The empty text for an unknown key.
    std::string GetOnlineValue(const std::string& pKey);
    // 0 when the value is not a decimal integer.
    std::int32_t GetOnlineInt(const std::string& pKey);
    // 0 when the value is not a decimal number.
    float GetOnlineFloat(const std::string& pKey);
    // True only for the integer 1.
    bool GetOnlineBool(const std::string& pKey);

    // Under the stack's prefixed preference key.
    void SaveOnlineValue2Local(const std::string& key, const std::string& value);
    std::string GetOnlineValueFromLocal(const std::string& key, const std::string& defaultValue);

private:
    ZorvaOnlineParam* Find(const std::string& key);
};

}  // namespace Zorva
