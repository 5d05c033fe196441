/*
 * Holds an on/off value and mirrors it in the renderer alpha of an optional graphic.
 */
#include "platform/ui/Toggle.h"

namespace platform::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // The value and the graphic change before the event is raised, so listeners see the new state.
    setIsOnWithoutNotify(on);
    onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showGraphic();
}

void Toggle::onPointerClick(PointerEventData& /*event*/) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace platform::ui
