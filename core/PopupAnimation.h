#pragma once
// The animation a popup may carry. It tells the navigator when its popup has finished animating in or
// out; this base does no animation and reports at once.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class Popup;

class PopupAnimation : public platform::Behaviour {
public:
    // Editor-set: the popup this animates, and the one the reports name.
    platform::Ref<Popup> popup;

    virtual void AnimateIn();
    virtual void AnimateOut();

protected:
    void ReportAnimatedIn();
    void ReportAnimatedOut();
};

}  // namespace Kivo
