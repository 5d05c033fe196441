#pragma once
// Showing and hiding the parts of a screen that its editor data may leave unset.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo::screen {

inline void Show(platform::Object* object, bool shown) {
    if (object) object->setActive(shown);
}

inline void Show(const platform::Ref<platform::Object>& object, bool shown) {
    Show(object.get(), shown);
}

// The object a component sits on.
template <class C>
void ShowOwner(const platform::Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->object().setActive(shown);
}

template <class C>
bool OwnerShowing(const platform::Ref<C>& component) {
    const C* c = component.get();
    return c && c->object().activeSelf();
}

}  // namespace Kivo::screen
