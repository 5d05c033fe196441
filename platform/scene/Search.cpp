/*
 * Turns the tag and name lookups into one walk over the active objects, where each callback's
 * return value decides whether the walk goes on.
 */
#include "platform/scene/Search.h"

#include "platform/object/World.h"

namespace platform {

void detail::visitActiveObjects(const std::function<bool(Object&)>& f) {
    // Without a current world nothing is visited, so the searches give an empty list or null.
    if (const World* world = World::current()) world->visitActiveObjects(f);
}

std::vector<Object*> findWithTag(std::string_view tag) {
    std::vector<Object*> found;
    detail::visitActiveObjects([&](Object& o) {
        if (o.compareTag(tag)) found.push_back(&o);
        return true;
    });
    return found;
}

Object* findFirstWithTag(std::string_view tag) {
    Object* found = nullptr;
    detail::visitActiveObjects([&](Object& o) {
        if (o.compareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

Object* findByName(std::string_view name) {
    Object* found = nullptr;
    detail::visitActiveObjects([&](Object& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

}  // namespace platform
