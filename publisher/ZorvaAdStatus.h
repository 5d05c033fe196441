#pragma once
// What a show request of the SDK stack hears back. A rewarded video that closes reports CLOSE, then
// SUCCESS for a granted reward or CANCEL without it.

#include <cstdint>

#include "platform/assets/EnumNames.h"

enum class ZorvaVideoStatus : std::int32_t { SUCCESS = 0, FAIL = 1, CANCEL = 2, SHOW = 3, CLOSE = 4 };

enum class ZorvaIntersitialStatus : std::int32_t { SHOW = 0, FAIL = 1, CLOSE = 2 };

MEADOWRAID_ENUM(ZorvaVideoStatus, {"SUCCESS", ZorvaVideoStatus::SUCCESS}, {"FAIL", ZorvaVideoStatus::FAIL},
                {"CANCEL", ZorvaVideoStatus::CANCEL}, {"SHOW", ZorvaVideoStatus::SHOW},
                {"CLOSE", ZorvaVideoStatus::CLOSE})

MEADOWRAID_ENUM(ZorvaIntersitialStatus, {"SHOW", ZorvaIntersitialStatus::SHOW},
                {"FAIL", ZorvaIntersitialStatus::FAIL}, {"CLOSE", ZorvaIntersitialStatus::CLOSE})
