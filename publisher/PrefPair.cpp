/*
 * Turns a configuration value into text, whichever type the variant holds.
 */
#include "publisher/PrefPair.h"

#include "platform/text/Text.h"

namespace Zorva {

std::string PrefValueText(const PrefValue& value) {
    return std::visit([](const auto& held) { return platform::text::argumentText(held); }, value);
}

}  // namespace Zorva
