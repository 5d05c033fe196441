#pragma once
// The scene object: a name, a tag, a layer, an active flag, a Transform and components. Objects are owned
// by the engine; game code keeps a raw pointer only within a frame and a Ref<Object> across frames.
//
// Hooks run synchronously: addComponent on an active object runs onCreate (and onEnable) inside the
// call, setActive runs the enable/disable hooks of the whole subtree inside the call. A component on an
// inactive object gets onCreate at the object's first activation.

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneRef.h"

namespace platform {

namespace detail {
struct SceneData;
}

class Object final : public RefTarget {
public:
    // Under parent (in its scene), or as a root of the scene being built, else of the first scene.
    // Null (with an error) when no engine runs.
    static Object* create(std::string name, Object* parent = nullptr);
    // Outside every scene: never active, never searched, no hooks. Templates kept in memory live like this,
    // and a copy is assembled like this before it goes live (moveToScene or Transform::setParent).
    static Object* createDetached(std::string name);

    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // This object only; 0..31, anything else is refused with a warning.
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Accepted and kept; the engine does not act on it.
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Invalid for a detached object.
    SceneRef scene() const;
    // Moves this root (with its subtree) into the persistent scene. On a child: a warning, nothing else.
    void markPersistent();
    // Moves this root into a loaded scene (a detached root comes alive there). On a child: a warning.
    void moveToScene(SceneRef scene);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Ref<Object> ref() { return Ref<Object>(this); }

    // Requested for destruction (it stays fully alive until the flush that frees it).
    bool isDestroyRequested() const;

    template <class T, class... Args>
    requires std::derived_from<T, Component> &&(!std::same_as<T, Transform>)T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return attach(std::move(component), hookMaskOf<T>()) ? raw : nullptr;
    }
    // For factories that make components by type name; `hooks` says which per-frame hooks the type has
    // (hookMaskOf<T>()), all of them when unknown. Null (with a warning) on an object being destroyed.
    Component* attach(std::unique_ptr<Component> component, HookMask hooks = kAllHooks);

    // In attachment order, the Transform first; disabled components included.
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const;

    // The object's own components; base classes match; disabled ones included.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Itself, then its ancestors. Objects inactive in the hierarchy are skipped unless includeInactive.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // Itself, then its descendants depth-first in pre-order, in child order. Objects inactive in the
    // hierarchy (itself included) are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

private:
    friend class Transform;
    friend class detail::World;

    explicit Object(std::string name);

    // Visits this object and its descendants in pre-order; f returns false to stop. Returns false when
    // stopped.
    template <class F>
    bool visitSubtree(bool includeInactive, F&& f) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hidden_ = false;
    bool destroying_ = false;  // its destroy hooks are running: the subtree is frozen
    double destroyDue_ = std::numeric_limits<double>::infinity();  // game time of a pending destroy request
    detail::SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;
};

// Deferred to the next destroy flush, or to the first flush at least delaySeconds of game time later.
// Children go with their parent. A second request for the same target keeps the earlier time.
// A Transform cannot be destroyed on its own (a warning); destroy its object instead.
void destroy(Object* object, float delaySeconds = 0.0f);
void destroy(Component* component, float delaySeconds = 0.0f);
template <class T>
void destroy(const Ref<T>& target, float delaySeconds = 0.0f) {
    if (T* p = target.get()) destroy(p, delaySeconds);
}

// ---- template definitions ----

template <class F>
bool Object::visitSubtree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (const Transform* child : transform_->children_) {
        if (!child->object().visitSubtree(includeInactive, f)) return false;
    }
    return true;
}

template <class T>
T* Object::getComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* Object::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const Object& o = t->object();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* found = o.getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitSubtree(includeInactive, [&](const Object& o) {
        found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitSubtree(includeInactive, [&](const Object& o) {
        for (T* t : o.getComponents<T>()) found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return object_->getComponents<T>();
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return object_->getComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return object_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
