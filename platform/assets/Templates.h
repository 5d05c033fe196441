#pragma once
// Templates: object trees kept in memory, loaded by path (Resources::load<Object>("Characters/Guard"))
// and copied into the world. A template itself is never live: no hook runs on it, no search finds it, and
// its components can be read as they are (templateComponent) without making a copy.
//
// A copy's root is named after the template plus " (copy)", active states are the template's, references
// to objects and components inside the template point at their copies (references to assets, other
// templates and outside objects are kept), and creation hooks run inside the call. Live objects copy by
// the same rules (cloneObject). The file format is in FORMAT.md.

#include <concepts>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform {

// Under `parent` (null: the first scene) at the template's local pose; with worldSpace, at the
// template's world pose instead. Null (with an error) for a null template.
Object* instantiate(const Ref<Object>& source, Object* parent = nullptr, bool worldSpace = false);
// At this world position and rotation, keeping the template's local scale.
Object* instantiate(const Ref<Object>& source, Vec3 position, Quat rotation, Object* parent = nullptr);

// The copy's matching component, when a field holds a template by one of its components
// (`Ref<Bullet> bulletTemplate`).
template <std::derived_from<Component> C>
C* instantiate(const Ref<C>& source, Object* parent = nullptr, bool worldSpace = false);
template <std::derived_from<Component> C>
C* instantiate(const Ref<C>& source, Vec3 position, Quat rotation, Object* parent = nullptr);

// A copy of a live object (list rows, tuning rows) by the same rules as a template's.
Object* cloneObject(const Object& live, Object* parent = nullptr);

// A component of the template's root, read without instantiating; null when absent.
template <class C>
C* templateComponent(const Ref<Object>& source) {
    return source ? source->getComponent<C>() : nullptr;
}
// The local scale of the template's root ("back to its template scale"); one for a null template.
Vec3 templateScale(const Ref<Object>& source);

namespace detail {
// The position of `c` among its object's components of type C, to find its twin in a copy.
template <class C>
C* twinIn(Object* copy, const C& original) {
    if (!copy) return nullptr;
    const auto originals = original.object().template getComponents<C>();
    const auto copies = copy->getComponents<C>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == &original) return copies[i];
    }
    return nullptr;
}
}  // namespace detail

template <std::derived_from<Component> C>
C* instantiate(const Ref<C>& source, Object* parent, bool worldSpace) {
    C* original = source.get();
    Object* copy = instantiate(Ref<Object>(original ? &original->object() : nullptr), parent, worldSpace);
    return original ? detail::twinIn(copy, *original) : nullptr;
}

template <std::derived_from<Component> C>
C* instantiate(const Ref<C>& source, Vec3 position, Quat rotation, Object* parent) {
    C* original = source.get();
    Object* copy =
        instantiate(Ref<Object>(original ? &original->object() : nullptr), position, rotation, parent);
    return original ? detail::twinIn(copy, *original) : nullptr;
}

}  // namespace platform
