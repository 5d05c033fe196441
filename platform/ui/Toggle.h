#pragma once
// An on/off control: a click flips it. onValueChanged fires only when the value really changes, whether
// a click or code changed it. The check mark graphic shows while it is on.

#include "platform/assets/WiredEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

namespace detail {
struct UiTypes;
}

class Toggle final : public Selectable, public PointerClickHandler {
public:
    WiredEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    void onPointerClick(PointerEventData& event) override;
    void onEnable() override;

private:
    friend struct detail::UiTypes;

    void showGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace platform::ui
