#pragma once
// A control that fires onClick when a pointer is pressed and released over it while it is interactable.

#include "platform/assets/WiredEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button final : public Selectable, public PointerClickHandler {
public:
    WiredEvent<> onClick;

    void onPointerClick(PointerEventData& event) override;
};

}  // namespace platform::ui
