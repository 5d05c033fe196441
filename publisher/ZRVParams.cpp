/*
 * Turns default values into text for the SDK and holds the single shared table of those defaults.
 */
#include "publisher/ZRVParams.h"

#include "publisher/ZRVEnums.h"

namespace Zorva {

std::string ParamText(const ZRVParamValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

}  // namespace Zorva

const Zorva::ZRVParamDictionary& ZRVParams::OnlineParamDic() {
    using Zorva::EnumName;
    // Built once, on the first call, and shared by reference afterwards, so callers must not
    // expect a copy of their own.
    static const Zorva::ZRVParamDictionary defaults = {
        {EnumName(ZRVParamKey::RemoveAdsShowCount), std::int32_t{4}},
        {EnumName(ZRVParamKey::LevelList), std::string("1,78,72,70,64,65,4,66")},
        {EnumName(ZRVParamKey::HasBlock), std::int32_t{0}},
    };
    return defaults;
}
