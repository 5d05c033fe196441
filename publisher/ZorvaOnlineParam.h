#pragma once
// One remote parameter of the engine-side stack: its key and current text value, which starts as the
// built-in default, takes the value stored on the device, and takes a remote value whenever one is seen.

#include <string>
#include <utility>

namespace Zorva {

class ZorvaOnlineParam {
public:
    std::string Key;
    // Report every remote change as the event Key + "_" + value.
    bool needUploadDirectly = true;
    // The current value, whatever the name says.
    std::string defaultValue;

    ZorvaOnlineParam(std::string key, std::string defaultValue, bool uploadDirectly = true);

    // The current value, after taking a remote one when the remote configuration has it.
    std::string DefaultValue();
    void SetDefaultValue(std::string value) { defaultValue = std::move(value); }

    // A new value is reported (when asked to) and stored on the device; the same value again is neither.
    void UpdateValueByKey(const std::string& newValue);
    // Takes the value and nothing else.
    void InitValue(std::string newValue) { defaultValue = std::move(newValue); }
};

}  // namespace Zorva
