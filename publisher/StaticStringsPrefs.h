/*
 * Collects the constant names under which the SDK stack keeps small values on the device, such as
 * first-login marks and advertisement counts. It holds none of the stored values. Changing a
 * literal makes the code look under a new key, so a value saved under the old one is no longer
 * found.
 */
#pragma once
// Names of the SDK stack's preference keys. They are stored after ZORVA_PREFIX (see ZorvaUtils).

#include <string_view>

namespace Zorva {

class StaticStringsPrefs {
public:
    StaticStringsPrefs() = delete;

    static constexpr std::string_view ZORVA_PREFIX = "Zorva_";
    static constexpr std::string_view FirstLoginFlag = "FirstLoginFlag";
    static constexpr std::string_view FirstLoginTime = "FirstLoginTime";
    static constexpr std::string_view HasRemoveAds = "HasRemoveAds";
    static constexpr std::string_view NativeWidthSaved = "NativeWidthSaved";
    static constexpr std::string_view NativeHeightSaved = "NativeHeightSaved";
    static constexpr std::string_view HasInitAttributionFirst = "HasInitAttributionFirst";
    static constexpr std::string_view ZorvaLoginCount = "ZorvaLoginCount";
    static constexpr std::string_view VideoShowCount = "VideoShowCount";
    static constexpr std::string_view IntersitialShowCount = "IntersitialShowCount";
    // ZVInner_ belongs to the identifier only; with the prefix the stored key is
    // "Zorva_HasAttributionUploadADSCount".
    static constexpr std::string_view ZVInner_HasAttributionUploadADSCount = "HasAttributionUploadADSCount";
    static constexpr std::string_view ZVInner_HasAttributionUploadRVCount = "HasAttributionUploadRVCount";
    static constexpr std::string_view ZVInner_HasFirstShowIV1 = "HasFirstShowIV1";
    static constexpr std::string_view ZVInner_HasFirstShowIV2 = "HasFirstShowIV2";
    static constexpr std::string_view ZVInner_IV1ReachTimes = "IV1ReachTimes";
    static constexpr std::string_view ZVInner_IV2ReachTimes = "IV2ReachTimes";

    // Not constexpr, so it can be reassigned; the view owns no text, and whatever it is given has
    // to outlive it.
    static inline std::string_view SavePrefsSampleKey = "SavePrefsSampleKey";
};

}  // namespace Zorva
