/*
 * Copies an object tree in two passes and then brings the copy into the world. The first pass
 * builds detached objects and records each original with its copy in a CloneMap; the second lets
 * the installed copier redirect references through that map. The instantiate functions then set
 * the pose and go live, while copyDetached stops before that. Copying component contents is left
 * entirely to the copier.
 */
#include "platform/object/Clone.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace platform {
namespace {

// Borrowed, not owned: whoever installs a copier must keep it alive until it is replaced. While it
// is null, components are left out of copies with a warning.
ComponentCopier* g_copier = nullptr;

// Remapping waits until the whole tree is copied, because a component may refer to an object or
// component that is visited later.
struct PendingRemap {
    Component* copy;
    const Component* original;
};

// Builds the detached copy of `original` under `parent` (null: a detached root), component by component.
Object* copySubtree(const Object& original, Object* parent, CloneMap& map,
                    std::vector<PendingRemap>& remaps) {
    Object* copy = Object::createDetached(original.name());
    if (parent) copy->transform().setParent(&parent->transform(), false);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setHidden(original.hidden());
    copy->setActive(original.activeSelf());
    const Transform& from = original.transform();
    // Set after parenting, so the values are taken relative to the new parent and the copy keeps
    // the original's local pose.
    copy->transform().setLocalPositionAndRotation(from.localPosition(), from.localRotation());
    copy->transform().setLocalScale(from.localScale());
    map.add(original, *copy);
    map.add(from, copy->transform());

    // Starts at 1 because the transform is handled apart: the new object already has one, and it
    // was filled and mapped above.
    for (int i = 1; i < original.componentCount(); ++i) {
        const Component& c = *original.componentAt(i);
        Component* made = g_copier ? g_copier->copy(c, *copy) : nullptr;
        if (!made) {
            log::warning("instantiate: no copier for a " + detail::typeName(typeid(c)) + " on '" +
                         original.name() + "'; it was left out of the copy");
            // A component left out never enters the map, so references to it keep pointing at the
            // original.
            continue;
        }
        auto* fromBehaviour = dynamic_cast<const Behaviour*>(&c);
        auto* toBehaviour = dynamic_cast<Behaviour*>(made);
        if (fromBehaviour && toBehaviour) toBehaviour->setEnabled(fromBehaviour->enabled());
        map.add(c, *made);
        remaps.push_back({made, &c});
    }
    const Transform& t = original.transform();
    // Children come after the parent's own components and in their original order.
    for (int i = 0; i < t.childCount(); ++i) copySubtree(t.child(i)->object(), copy, map, remaps);
    return copy;
}

Object* detachedCopy(const Object& original) {
    CloneMap map;
    std::vector<PendingRemap> remaps;
    Object* copy = copySubtree(original, nullptr, map, remaps);
    if (g_copier) {
        for (const PendingRemap& r : remaps) g_copier->remap(*r.copy, *r.original, map);
    }
    copy->setName(original.name() + std::string(kCopySuffix));
    return copy;
}

// The local pose under `parent` (null: the world) that gives this world pose.
void placeAt(Transform& t, const Transform* parent, Vec3 position, Quat rotation) {
    if (parent) {
        // Rotation is expressed relative to the parent: under a parent turned 90 degrees about y,
        // a wanted world turn of 90 degrees about y becomes no local turn. Scale is not touched
        // here.
        t.setLocalPositionAndRotation(parent->inverseTransformPoint(position),
                                      Quat::inverse(parent->rotation()) * rotation);
    } else {
        t.setLocalPositionAndRotation(position, rotation);
    }
}

// Going live is the last step, so the hooks see a finished, placed copy.
void goLive(Object& copy, Object* parent) {
    if (parent) {
        // The false keeps the local pose that was just set, instead of recomputing it from the
        // world pose.
        copy.transform().setParent(&parent->transform(), false);
        return;
    }
    // Needs a current world, which callers ensure by checking engineRunning first.
    copy.moveToScene(SceneRef(detail::World::current()->sceneForNewObjects()->id));
}

bool engineRunning() {
    const auto* world = detail::World::current();
    if (world && !world->isClosed()) return true;
    log::error("instantiate: no engine is running");
    return false;
}

const Transform* transformOf(const Object* parent) {
    return parent ? &parent->transform() : nullptr;
}

}  // namespace

// Anything outside the copied tree, and null, comes back unchanged. References within the tree
// move to the copy, and those to outside objects stay shared.
Object* CloneMap::copyOf(Object* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* CloneMap::copyOf(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

// Returns the previous copier so that a caller can put it back later.
ComponentCopier* setComponentCopier(ComponentCopier* copier) {
    ComponentCopier* previous = g_copier;
    g_copier = copier;
    return previous;
}

Object* copyDetached(const Object& original) {
    if (!engineRunning()) return nullptr;
    Object* copy = detachedCopy(original);
    // Undoes the suffix that detachedCopy appended.
    copy->setName(original.name());
    return copy;
}

Object* instantiate(const Object& original, Object* parent, bool worldSpace) {
    if (!engineRunning()) return nullptr;
    Object* copy = detachedCopy(original);
    // Without worldSpace the copied local pose stays as it is and is read relative to the new
    // parent.
    if (worldSpace) {
        const Transform& from = original.transform();
        const Transform* under = transformOf(parent);
        placeAt(copy->transform(), under, from.position(), from.rotation());
        Vec3 scale = from.lossyScale();
        if (under) {
            Vec3 parentScale = under->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
            // parent's scale is zero no local value can work, so the world scale is used
            // undivided.
            auto divide = [](float s, float p) { return p != 0.0f ? s / p : s; };
            scale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                     divide(scale.z, parentScale.z)};
        }
        copy->transform().setLocalScale(scale);
    }
    goLive(*copy, parent);
    return copy;
}

Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    if (!engineRunning()) return nullptr;
    Object* copy = detachedCopy(original);
    // Only position and rotation are replaced; the original's local scale is kept, so a scaled
    // parent also scales the copy.
    placeAt(copy->transform(), transformOf(parent), position, rotation);
    goLive(*copy, parent);
    return copy;
}

}  // namespace platform
