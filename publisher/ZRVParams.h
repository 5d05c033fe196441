#pragma once
// Built-in defaults of the game's remote values, sent along with every query so that the SDK answers
// something sensible before (or without) its remote configuration.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Zorva {

// An integer or a text, as the defaults hold them.
using ZRVParamValue = std::variant<std::int32_t, std::string>;
// Keys in their given order.
using ZRVParamDictionary = std::vector<std::pair<std::string, ZRVParamValue>>;

// The text the SDK is given: an integer in decimal digits, a text unchanged.
std::string ParamText(const ZRVParamValue& value);

}  // namespace Zorva

class ZRVParams {
public:
    ZRVParams() = delete;

    // Keyed by the names of ZRVParamKey's members, in member order.
    static const Zorva::ZRVParamDictionary& OnlineParamDic();
};
