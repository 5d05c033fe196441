#pragma once
// Copies of live objects and of templates kept in memory (detached objects). The engine copies the
// hierarchy (names, tags, layers, active and hidden flags, local poses) and each behaviour's enabled flag;
// the component registry installs a ComponentCopier that makes each component's copy with its fields and
// then points references into the copied hierarchy at the copies. The copy is assembled detached and goes
// live in one step, so every creation hook sees the complete copy with its references remapped.

#include <string_view>
#include <unordered_map>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace platform {

inline constexpr std::string_view kCopySuffix = " (copy)";

// Original -> copy, for one instantiate call.
class CloneMap {
public:
    // The copy of an object or component inside the copied hierarchy; the original itself for anything
    // outside it (references to outside objects are kept); null for null.
    Object* copyOf(Object* original) const;
    Component* copyOf(Component* original) const;
    template <class T>
    requires std::derived_from<T, Component> T* copyOf(T* original) const {
        return static_cast<T*>(copyOf(static_cast<Component*>(original)));
    }

    void add(const Object& original, Object& copy) { objects_[&original] = &copy; }
    void add(const Component& original, Component& copy) { components_[&original] = &copy; }

private:
    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

class ComponentCopier {
public:
    virtual ~ComponentCopier() = default;
    // A new component on `into` with `original`'s fields (references still pointing at the originals),
    // or null when the type cannot be copied.
    virtual Component* copy(const Component& original, Object& into) = 0;
    // Re-points the copy's references that name something inside the copied hierarchy.
    virtual void remap(Component& copy, const Component& original, const CloneMap& map) = 0;
};

// Not owned. Returns the previous copier. Without one, only the hierarchy and transforms are copied, and
// each other component is skipped with a warning.
ComponentCopier* setComponentCopier(ComponentCopier* copier);

// A detached copy by the same rules, named like the original and never live: templates that hold
// instances of other templates are assembled from these. Null (with an error) when no engine runs.
Object* copyDetached(const Object& original);

// The copy's root is named after the original plus kCopySuffix. With no parent it goes into the scene
// being built, else the first scene. worldSpace keeps the original's world pose instead of its local pose.
// Hooks run inside the call. Null (with an error) when no engine runs.
Object* instantiate(const Object& original, Object* parent = nullptr, bool worldSpace = false);
// At this world position and rotation, keeping the original's local scale.
Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

}  // namespace platform
