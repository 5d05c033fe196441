/*
 * Forwards static calls to the current detail::UiSystem, which is looked up afresh on each call.
 * Without one, the queries still answer: false, null or the default drag threshold.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

bool EventSystem::isPointerOverUI(int fingerId) {
    detail::UiSystem* ui = detail::UiSystem::current();
    return ui && ui->isPointerOverUI(fingerId);
}

Object* EventSystem::raycast(Vec2 screenPoint) {
    detail::UiSystem* ui = detail::UiSystem::current();
    Graphic* hit = ui ? ui->raycast(screenPoint) : nullptr;
    return hit ? &hit->object() : nullptr;
}

float EventSystem::dragThreshold() {
    detail::UiSystem* ui = detail::UiSystem::current();
    return ui ? ui->dragThreshold() : detail::UiSystem::kDefaultDragThreshold;
}

void EventSystem::setDragThreshold(float pixels) {
    detail::UiSystem* ui = detail::UiSystem::current();
    // Zero is accepted; NaN, infinities and negative values are refused, and so is a call while no
    // UiSystem is current. The old threshold then stays.
    if (!ui || !std::isfinite(pixels) || pixels < 0.0f) {
        log::warning("EventSystem::setDragThreshold: " + std::to_string(pixels) +
                     " is not a distance, or no engine runs");
        return;
    }
    ui->setDragThreshold(pixels);
}

}  // namespace platform::ui
