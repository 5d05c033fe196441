#pragma once
// Searches over the loaded scenes: the persistent scene first, then the loaded scenes in load order, each
// in hierarchy pre-order. Only objects active in the hierarchy are visited; a disabled component counts.
// A component is findable from inside its own onCreate.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/object/Object.h"

namespace platform {

namespace detail {
// Visits every active object in search order; f returns false to stop.
void visitActiveObjects(const std::function<bool(Object&)>& f);
}  // namespace detail

template <class T>
T* findFirst() {
    T* found = nullptr;
    detail::visitActiveObjects([&](Object& o) {
        found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> findAll() {
    std::vector<T*> found;
    detail::visitActiveObjects([&](Object& o) {
        for (T* t : o.getComponents<T>()) found.push_back(t);
        return true;
    });
    return found;
}

// Every active object with that tag, in search order.
std::vector<Object*> findWithTag(std::string_view tag);
Object* findFirstWithTag(std::string_view tag);
// The first active object of that name.
Object* findByName(std::string_view name);

}  // namespace platform
