#pragma once
// One entry of the publisher configuration as a loader read it: a properties line gives a text, a
// property list a text, a number or a flag.

#include <cstdint>
#include <string>
#include <variant>

namespace Zorva {

using PrefValue = std::variant<std::string, std::int32_t, float, bool>;

struct PrefPair {
    std::string Key;
    PrefValue Value;
};

// The value as the configuration slots hold it: a text unchanged, numbers in decimal ("0.5"), flags as
// "True" or "False".
std::string PrefValueText(const PrefValue& value);

}  // namespace Zorva
