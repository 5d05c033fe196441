#pragma once
// Login tracking: the first login time and the next-day return, counted over at most two login days.

#include <string_view>

#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class ZorvaUtilsInner : public GameLogic::ZorvaSingletonBehaviour<ZorvaUtilsInner> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaUtilsInner";

    // This run counts as a first-day run.
    bool isFirstDayLogin = false;

    // Counts this day of the year once; the next calendar day after the first sends "next_day_login".
    void Check2DaysLogin();
    // Stores the first login time, once per installation.
    void SaveFirstLoginTime();
};

}  // namespace Zorva
