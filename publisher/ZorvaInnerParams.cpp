/*
 * Supplies the fallback table for the SDK's own remote values, built from the enum's names so that
 * a lookup by EnumName finds its entry.
 */
#include "publisher/ZorvaInnerParams.h"

#include "publisher/ZRVEnums.h"

namespace Zorva {

const ZRVParamDictionary& ZorvaInnerParams::OnlineParamDic() {
    using Key = ZorvaInnerParamKey;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The values are spelled as std::int32_t to give the entries one integer type.
    static const ZRVParamDictionary defaults = {
        {EnumName(Key::IV1_PreTimesN), std::int32_t{1}},
        {EnumName(Key::IV1_PerM), std::int32_t{1}},
        {EnumName(Key::IV1_MinTimeL), std::int32_t{3}},
        {EnumName(Key::IV2_PreTimesN), std::int32_t{1}},
        {EnumName(Key::IV2_PerM), std::int32_t{1}},
        {EnumName(Key::IV2_MinTimeL), std::int32_t{3}},
        {EnumName(Key::Auto_Show_IVSwitch_OnlineParam), std::int32_t{0}},
        {EnumName(Key::Auto_Show_IV_MinTime_OnlineParam), std::int32_t{45}},
        {EnumName(Key::Auto_Show_IV_Counts_OnlineParam), std::int32_t{1}},
        {EnumName(Key::NewUserAdsCount), std::int32_t{10}},
        {EnumName(Key::NewUserPassXLevel), std::int32_t{15}},
    };
    return defaults;
}

}  // namespace Zorva
