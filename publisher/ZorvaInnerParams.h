#pragma once
// Built-in defaults of the SDK's own remote values (the pacing limits, the automatic interstitials, the
// new-user thresholds). IsShowAuthView has none.

#include "publisher/ZRVParams.h"

namespace Zorva {

class ZorvaInnerParams {
public:
    ZorvaInnerParams() = delete;

    // Keyed by the names of ZorvaInnerParamKey's members, in member order; every value an integer.
    static const ZRVParamDictionary& OnlineParamDic();
};

}  // namespace Zorva
