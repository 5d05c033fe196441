#pragma once
// The developer tuning panel: named sliders, each added by code with a range and a callback, whose values
// are kept in the preference store as "tunning_" + key. A toggle shows and hides the panel; Save writes
// every row's value and Load puts the stored ones back (at creation too).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/UISlider.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Kivo {

class UITuning : public platform::Behaviour {
public:
    static constexpr std::string_view kPrefPrefix = "tunning_";

    // Editor-set.
    platform::Ref<platform::ui::Toggle> toggleHide;
    platform::Ref<platform::ui::Button> btnSave;
    platform::Ref<platform::ui::Button> btnLoad;
    platform::Ref<platform::Object> TunningPanel;
    platform::Ref<UISlider> sliderTemplate;  // one row, copied for every key
    platform::Ref<platform::Transform> content;

    // The rows by key, and the keys in the order they were added.
    std::map<std::string, platform::Ref<UISlider>> dictUISlider;
    std::vector<std::string> listKey;

    // The panel shows exactly while the toggle is on.
    void OnValueChanged(bool isOn);
    // A new row for `id`; a key already added logs "Already added this key: <id>" and changes nothing.
    void AddNewTunningOption(const std::string& id, float value, float min, float max,
                             UISlider::OnValueChanged onValueChanged);
    void Save();
    // A key with a stored value moves its row there (which runs the row's callback); one without is
    // logged and left as it is.
    void Load();

    // Wires the toggle and buttons, hides the panel and loads the stored values.
    void onCreate() override;

    static std::string PrefKey(const std::string& key) { return std::string(kPrefPrefix) + key; }

private:
    UISlider* Row(const std::string& key) const;
};

}  // namespace Kivo
