/*
 * Builds tuning rows from a template and moves their values to and from the preference store. Two
 * containers describe the rows: the map finds one by key, and the vector sets the order in which
 * Save and Load visit them. A loaded value goes through the row's slider, so it reaches the
 * owner's callback by the same path as a dragged one. Load covers only the rows present when it is
 * called.
 */
#include "core/UITuning.h"

#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Text.h"

namespace Kivo {

void UITuning::onCreate() {
    const auto self = platform::refTo(this);
    if (platform::ui::Toggle* toggle = toggleHide.get()) {
        // The controls are separate objects, so their listeners hold a checked reference and do
        // nothing once this panel is gone.
        toggle->onValueChanged.addListener([self](bool isOn) {
            if (UITuning* live = self.get()) live->OnValueChanged(isOn);
        });
    }
    if (platform::ui::Button* button = btnSave.get()) {
        button->onClick.addListener([self] {
            if (UITuning* live = self.get()) live->Save();
        });
    }
    if (platform::ui::Button* button = btnLoad.get()) {
        button->onClick.addListener([self] {
            if (UITuning* live = self.get()) live->Load();
        });
    }
    // The listener is already in place, so switching an on toggle off here also hides the panel
    // through OnValueChanged.
    if (platform::ui::Toggle* toggle = toggleHide.get()) toggle->setIsOn(false);
    Load();
}

void UITuning::OnValueChanged(bool isOn) {
    if (platform::Object* panel = TunningPanel.get()) panel->setActive(isOn);
}

void UITuning::AddNewTunningOption(const std::string& id, float value, float min, float max,
                                   UISlider::OnValueChanged onValueChanged) {
    // Tested before anything is made, so a duplicate leaves no stray copy and the first row keeps
    // its range and callback.
    if (dictUISlider.contains(id)) {
        platform::log::error(platform::text::format("Already added this key: {0}", id));
        return;
    }
    const UISlider* model = sliderTemplate.get();
    platform::Transform* parent = content.get();
    if (!model || !parent) {
        platform::log::error("UITuning on \"" + object().name() + "\" has no row template or no content");
        return;
    }
    platform::Object* copy = platform::instantiate(model->object(), &parent->object());
    UISlider* row = copy ? copy->getComponent<UISlider>() : nullptr;
    if (!row) return;
    copy->setName(id);
    // Sets the scale to 1 within the new parent, whatever the copy came with.
    copy->transform().setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
    // The template may be kept hidden in the panel; its rows are meant to be seen and to listen.
    copy->setActive(true);
    row->Init(id, value, min, max, std::move(onValueChanged));
    // Init may already have run the owner's callback by now, at a time when Row(id) still finds
    // nothing.
    listKey.push_back(id);
    dictUISlider[id] = row;
}

UISlider* UITuning::Row(const std::string& key) const {
    const auto found = dictUISlider.find(key);
    // Null covers both an unknown key and a row whose object is gone, so callers need a single
    // test.
    return found == dictUISlider.end() ? nullptr : found->second.get();
}

void UITuning::Save() {
    for (const std::string& key : listKey) {
        const UISlider* row = Row(key);
        if (!row) continue;
        // The key "speed", for example, is stored as "tunning_speed".
        platform::PrefStore::setFloat(PrefKey(key), row->value());
        platform::log::info(platform::text::format("Save {0} = {1}", key, row->value()));
    }
}

void UITuning::Load() {
    for (const std::string& key : listKey) {
        UISlider* row = Row(key);
        if (!row) continue;
        // Asked first because a read alone could not tell a missing key from a stored number.
        if (!platform::PrefStore::hasKey(PrefKey(key))) {
            platform::log::info(platform::text::format("Doesn't has key {0}", key));
            continue;
        }
        row->SetValue(platform::PrefStore::getFloat(PrefKey(key)));
        // Read back after SetValue, so the log shows the row's value rather than the stored
        // number.
        platform::log::info(platform::text::format("Load {0} = {1}", key, row->value()));
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UITuning, "UITuning") {
    type.field("toggleHide", &Kivo::UITuning::toggleHide);
    type.field("btnSave", &Kivo::UITuning::btnSave);
    type.field("btnLoad", &Kivo::UITuning::btnLoad);
    type.field("TunningPanel", &Kivo::UITuning::TunningPanel);
    type.field("sliderTemplate", &Kivo::UITuning::sliderTemplate);
    type.field("content", &Kivo::UITuning::content);
    type.operation("OnValueChanged", &Kivo::UITuning::OnValueChanged);
    type.operation("Save", &Kivo::UITuning::Save);
    type.operation("Load", &Kivo::UITuning::Load);
}
