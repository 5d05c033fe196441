/*
 * Checks requests on scene objects and passes creation, moves, activation, attachment and
 * destruction to the running world. Creation returns null when no world runs; the calls on an
 * existing object use the current world directly, so they need one running. Destruction is only
 * requested here: the delay becomes an absolute game time, and the target stays alive until a
 * flush reaches it.
 */
#include "platform/object/Object.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// Logs the operation's name on failure, so callers only have to return null.
detail::World* worldFor(const char* operation) {
    detail::World* world = detail::World::current();
    if (!world) log::error(std::string(operation) + ": no engine is running");
    return world;
}

// Delays count game seconds from now; a negative or non-finite delay means the next flush.
double dueTime(float delaySeconds) {
    Clock* clock = Clock::current();
    double now = clock ? clock->time() : 0.0;
    // At game time 10, a delay of 2.5 gives 12.5, while -1, NaN or infinity gives 10. An infinite
    // due time must not get through, because destroyDue_ holds infinity while nothing is pending.
    return std::isfinite(delaySeconds) && delaySeconds > 0.0f ? now + delaySeconds : now;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::create(std::string name, Object* parent) {
    detail::World* world = worldFor("Object::create");
    if (!world) return nullptr;
    return world->createObject(std::move(name), parent ? parent->transform_ : nullptr,
                               world->sceneForNewObjects());
}

Object* Object::createDetached(std::string name) {
    detail::World* world = worldFor("Object::createDetached");
    if (!world) return nullptr;
    return world->createObject(std::move(name), nullptr, nullptr);
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warning("Object::setLayer: layer " + std::to_string(layer) + " is outside 0..31 on '" + name_ +
                     "'; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void Object::setActive(bool active) {
    detail::World::current()->setActive(*this, active);
}

SceneRef Object::scene() const {
    // A detached object still points at scene data, marked detached, so scene_ is dereferenced
    // without a null test.
    return scene_->detached ? SceneRef() : SceneRef(scene_->id);
}

void Object::markPersistent() {
    if (transform_->parent()) {
        log::warning("Object::markPersistent works on root objects only; '" + name_ + "' has a parent");
        return;
    }
    detail::World& world = *detail::World::current();
    world.moveRootToScene(*this, &world.persistentScene());
}

void Object::moveToScene(SceneRef scene) {
    if (transform_->parent()) {
        log::warning("Object::moveToScene works on root objects only; '" + name_ + "' has a parent");
        return;
    }
    detail::World& world = *detail::World::current();
    detail::SceneData* target = world.scene(scene.id());
    // An id the world does not know gives null; the persistent scene is accepted even when it is
    // not flagged as loaded.
    if (!target || !(target->loaded || target->persistent)) {
        log::warning("Object::moveToScene: the scene is not loaded; '" + name_ + "' stays where it is");
        return;
    }
    world.moveRootToScene(*this, target);
}

bool Object::isDestroyRequested() const {
    return destroyDue_ != detail::World::kNever;
}

Component* Object::attach(std::unique_ptr<Component> component, HookMask hooks) {
    if (!component) return nullptr;
    return detail::World::current()->attach(*this, std::move(component), hooks);
}

Component* Object::componentAt(int index) const {
    if (index < 0 || index >= componentCount()) {
        log::warning("Object::componentAt: index " + std::to_string(index) + " is out of range on '" + name_ +
                     "'");
        return nullptr;
    }
    // The object keeps ownership; the caller gets a borrowed pointer.
    return components_[static_cast<std::size_t>(index)].get();
}

void destroy(Object* object, float delaySeconds) {
    if (!object) return;
    detail::World::current()->requestDestroy(*object, dueTime(delaySeconds));
}

void destroy(Component* component, float delaySeconds) {
    if (!component) return;
    // The test is on the dynamic type, since a Transform can arrive as a plain Component, for
    // example from componentAt(0). Freeing it alone would leave the object's raw transform_
    // pointer dangling.
    if (dynamic_cast<Transform*>(component)) {
        log::warning("destroy: a Transform cannot be destroyed on its own; destroy '" +
                     component->object().name() + "' instead");
        return;
    }
    detail::World::current()->requestDestroy(*component, dueTime(delaySeconds));
}

}  // namespace platform
