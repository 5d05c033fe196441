/*
 * Runs the object world: it owns the objects, keeps their hierarchy and scene lists in step, and
 * delivers lifecycle hooks to behaviours. Structural edits go through link() and unlink(), after
 * which refreshActive() carries the active state down the tree and fires onCreate, onEnable and
 * onDisable. Enabling queues a behaviour for onStart, and only a started, enabled behaviour takes
 * frame or physics hooks. Destroy calls merely queue a request; flushDestroys() later runs the
 * destroy hooks and frees the memory. Since hooks may call back into the world, the activation
 * code sets its flags before it calls a hook and visits children through a copy.
 */
#include "platform/object/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/time/Clock.h"

namespace platform::detail {
namespace {

World* g_world = nullptr;
// Scene ids stay unique across engines, so a SceneRef kept from an earlier engine names nothing.
std::uint32_t g_nextSceneId = 1;

// Call only from inside a catch handler: the bare throw re-raises the exception in flight, and
// with none in flight it would end the program.
std::string currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Parents come before their children, and siblings keep their order; destroyObjectNow relies on
// this when it frees the list backwards.
void collectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) collectSubtree(t.child(i)->object(), out);
}

}  // namespace

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// ---- HookList ----

void HookList::add(Behaviour& b) {
    Entry entry{b.executionPriority(), b.creationOrder(), &b};
    // Inserting would shift the array under the running walk, so newcomers wait in pending_ until
    // settle() merges them.
    if (walking_ > 0) {
        pending_.push_back(entry);
        return;
    }
    items_.insert(std::upper_bound(items_.begin(), items_.end(), entry), entry);
}

// Finds the entry by priority and creation order, so both must stay as they were when it was
// added. The slot is only emptied, not erased: a walk keeps its positions, and the array stays
// sorted for the next search.
void HookList::remove(const Behaviour& b) {
    Entry key{b.executionPriority(), b.creationOrder(), nullptr};
    auto it = std::lower_bound(items_.begin(), items_.end(), key);
    if (it != items_.end() && it->sequence == key.sequence && it->behaviour) {
        it->behaviour = nullptr;
        holes_ = true;
        return;
    }
    auto pending = std::find_if(pending_.begin(), pending_.end(),
                                [&](const Entry& e) { return e.sequence == key.sequence; });
    if (pending != pending_.end()) pending_.erase(pending);
}

// Must not run during a walk, since it moves entries. Sorting just the newcomers and merging them
// saves a full sort: with 500 items and 3 pending, only the 3 are sorted.
void HookList::settle() {
    if (holes_) {
        std::erase_if(items_, [](const Entry& e) { return e.behaviour == nullptr; });
        holes_ = false;
    }
    if (!pending_.empty()) {
        std::sort(pending_.begin(), pending_.end());
        std::size_t middle = items_.size();
        items_.insert(items_.end(), pending_.begin(), pending_.end());
        std::inplace_merge(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(middle),
                           items_.end());
        pending_.clear();
    }
}

// ---- World: set-up ----

World::World() {
    g_world = this;
    // Must be the first scene added: searchOrder() takes scenes_.front() as the persistent one.
    SceneData& persistent = addScene("Persistent");
    persistent.persistent = true;
    persistent.live = true;
    detachedScene_.detached = true;
}

World::~World() {
    // Objects go first, so World::current() still answers while their destructors run.
    objects_.clear();
    if (g_world == this) g_world = nullptr;
}

World* World::current() {
    return g_world;
}

// ---- objects ----

Object* World::createObject(std::string name, Transform* parent, SceneData* scene) {
    if (closed_) {
        log::error("Object::create: the engine has shut down; '" + name + "' was not created");
        return nullptr;
    }
    // destroyObjectNow has already listed the subtree it will free, so a child added now would be
    // missed; it becomes a root instead.
    if (parent && parent->object().destroying_) {
        log::warning("Object::create: parent '" + parent->object().name() + "' is being destroyed; '" + name +
                     "' becomes a root of its scene");
        scene = parent->object().scene_;
        parent = nullptr;
    }
    auto owned = std::unique_ptr<Object>(new Object(std::move(name)));
    Object& object = *owned;
    object.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));

    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->object_ = &object;
    transform->sequence_ = nextSequence_++;
    // The transform has no hooks to run, so it counts as created from the start and
    // createComponent skips it.
    transform->created_ = true;
    object.transform_ = transform.get();
    object.components_.push_back(std::move(transform));

    link(object, parent, parent ? parent->object().scene_ : (scene ? scene : &detachedScene_));
    refreshActive(object);
    return &object;
}

// Takes ownership; on refusal the component is freed with the parameter and null comes back. On an
// inactive object no hook runs here: onCreate and onEnable wait for activateComponents.
Component* World::attach(Object& object, std::unique_ptr<Component> component, HookMask hooks) {
    if (object.destroying_) {
        log::warning("addComponent: '" + object.name() + "' is being destroyed; the component was not added");
        return nullptr;
    }
    Component& c = *component;
    c.object_ = &object;
    c.sequence_ = nextSequence_++;
    c.priority_ = ExecutionOrder::of(std::type_index(typeid(c)));
    object.components_.push_back(std::move(component));
    noteStructureChange(*object.transform_);
    auto* behaviour = dynamic_cast<Behaviour*>(&c);
    if (behaviour) {
        behaviour->hooks_ = hooks;
        registerBehaviour(*behaviour);
    }
    if (object.activeInHierarchy_) {
        createComponent(c);
        // Tested again because onCreate may have deactivated the object or disabled the behaviour.
        if (behaviour && behaviour->enabled_ && object.activeInHierarchy_) enableBehaviour(*behaviour);
    }
    return &c;
}

// Stamps one new version on this transform and its ancestors, leaving other branches alone. link()
// calls it after setting the parent and unlink() before clearing it, so both the new and the old
// ancestors see the change.
void World::noteStructureChange(Transform& at) {
    ++structureVersion_;
    for (Transform* t = &at; t; t = t->parent_) t->subtreeVersion_ = structureVersion_;
}

void World::setActive(Object& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    refreshActive(object);
}

void World::setEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // While the object is inactive, storing the flag is enough: activateComponents reads it when
    // the object turns active.
    if (!b.object_ || !b.created_ || b.destroying_ || !b.object_->activeInHierarchy_) return;
    if (enabled) {
        enableBehaviour(b);
    } else {
        disableBehaviour(b);
    }
}

void World::setParent(Transform& t, Transform* parent, bool keepWorldPose) {
    Object& object = t.object();
    if (parent == t.parent_) return;
    if (parent && parent->isChildOf(t)) {
        log::warning("Transform::setParent: '" + parent->object().name() + "' is '" + object.name() +
                     "' or one of its descendants; the parent is unchanged");
        return;
    }
    if (object.destroying_ || (parent && parent->object().destroying_)) {
        log::warning("Transform::setParent: '" + object.name() + "' or its new parent is being destroyed");
        return;
    }
    // Read before unlink(): once parent_ changes, a dirty pose would be computed from the wrong
    // parent.
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    Vec3 scale = t.lossyScale();
    SceneData* scene = parent ? parent->object().scene_ : object.scene_;
    unlink(object);
    link(object, parent, scene);
    if (keepWorldPose) {
        t.setLocalFromWorld(parent, position, rotation, scale);
    } else {
        t.markWorldDirty();
    }
    refreshActive(object);
}

// Meant for roots only, as it links without a parent. The pose needs no marking, because a root's
// world pose equals its local pose in any scene.
void World::moveRootToScene(Object& root, SceneData* scene) {
    if (root.scene_ == scene || root.destroying_) return;
    unlink(root);
    link(root, nullptr, scene);
    refreshActive(root);
}

void World::link(Object& object, Transform* parent, SceneData* scene) {
    Transform& t = *object.transform_;
    t.parent_ = parent;
    noteStructureChange(t);
    (parent ? parent->children_ : scene->roots).push_back(&t);
    if (object.scene_ != scene) setSceneOfSubtree(object, scene);
}

void World::unlink(Object& object) {
    Transform& t = *object.transform_;
    noteStructureChange(t);
    auto& siblings = t.siblings();
    // From the back: what moves in and out of a crowded parent again and again (the grass walkables a local
    // navigation update gathers) was added last.
    siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), &t)).base());
    t.parent_ = nullptr;
}

void World::setSceneOfSubtree(Object& object, SceneData* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_->children_) setSceneOfSubtree(child->object(), scene);
}

// ---- activation ----

bool World::shouldBeActive(const Object& object) const {
    if (!object.activeSelf_) return false;
    const Transform* parent = object.transform_->parent_;
    return parent ? parent->object().activeInHierarchy_ : object.scene_->live;
}

// Stops where the state does not change, which prunes the whole branch: an object whose own flag
// is off shields its children from a parent's switch.
void World::refreshActive(Object& object) {
    if (object.destroying_) return;
    bool active = shouldBeActive(object);
    if (active == object.activeInHierarchy_) return;
    // Set before the hooks: a component attached by one of them gets its onCreate and onEnable
    // from attach(), which reads this flag.
    object.activeInHierarchy_ = active;
    if (active) {
        activateComponents(object);
    } else {
        deactivateComponents(object);
    }
    // A hook that flipped the object back has already brought the children in line.
    if (object.activeInHierarchy_ != active) return;
    // A copy, since hooks may reparent or add children; one that has left is skipped by the parent
    // check.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) {
        if (child->parent_ == object.transform_) refreshActive(child->object());
    }
}

void World::activateComponents(Object& object) {
    for (Component* c : componentsInOrder(object)) {
        if (!object.activeInHierarchy_) return;
        createComponent(*c);
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && b->enabled_ && object.activeInHierarchy_) enableBehaviour(*b);
    }
}

void World::deactivateComponents(Object& object) {
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // Routines end with the object's stay in the active hierarchy, whether enabled or not.
            b->stopAllRoutines();
        }
    }
    for (Component* c : componentsInOrder(object)) {
        if (object.activeInHierarchy_) return;
        if (auto* b = dynamic_cast<Behaviour*>(c)) disableBehaviour(*b);
    }
}

void World::createComponent(Component& c) {
    if (c.created_) return;
    // Set first, so onCreate runs once even if it deactivates and reactivates its own object.
    c.created_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) invoke(*b, "onCreate", [](Behaviour& x) { x.onCreate(); });
}

void World::enableBehaviour(Behaviour& b) {
    // enableDelivered_ pairs the hooks: no second onEnable without an onDisable between, however
    // the enabled and active flags flip.
    if (b.enableDelivered_) return;
    b.enableDelivered_ = true;
    // Becoming active and enabled is the only way to become eligible for onStart.
    if (!b.started_) {
        awaitingStart_.emplace_back(&b);
        // Frame hooks begin with the next frame: enabled while frameStarts_ is 10, it waits for 11
        // even if another start phase runs within frame 10.
        b.framesFrom_ = frameStarts_ + 1;
    }
    invoke(b, "onEnable", [](Behaviour& x) { x.onEnable(); });
}

void World::disableBehaviour(Behaviour& b) {
    if (!b.enableDelivered_) return;
    b.enableDelivered_ = false;
    invoke(b, "onDisable", [](Behaviour& x) { x.onDisable(); });
}

void World::registerBehaviour(Behaviour& b) {
    allBehaviours_.add(b);
    if (hasHook(b.hooks_, Hook::Frame)) frameHooks_.add(b);
    if (hasHook(b.hooks_, Hook::LateFrame)) lateFrameHooks_.add(b);
    if (hasHook(b.hooks_, Hook::PhysicsStep)) physicsStepHooks_.add(b);
}

void World::unregisterBehaviour(Behaviour& b) {
    // Its routines' frames are freed while the behaviour and its object are still whole.
    b.stopAllRoutines();
    allBehaviours_.remove(b);
    if (hasHook(b.hooks_, Hook::Frame)) frameHooks_.remove(b);
    if (hasHook(b.hooks_, Hook::LateFrame)) lateFrameHooks_.remove(b);
    if (hasHook(b.hooks_, Hook::PhysicsStep)) physicsStepHooks_.remove(b);
}

// Lower priority first, then creation order: priorities 0, -10, 0 with sequences 5, 7, 9 give 7,
// 5, 9. The result is a snapshot, so hooks may attach components while it is walked.
std::vector<Component*> World::componentsInOrder(const Object& object) {
    std::vector<Component*> order;
    order.reserve(object.components_.size());
    for (const auto& c : object.components_) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
        if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
        return a->sequence_ < b->sequence_;
    });
    return order;
}

// ---- destruction ----

void World::requestDestroy(Object& object, double due) {
    // Only an earlier time gets through: with 5.0 queued, 8.0 is ignored and 2.0 adds a second
    // request. The old one stays queued, and process() later finds the object gone.
    if (object.destroying_ || due >= object.destroyDue_) return;
    object.destroyDue_ = due;
    destroyQueue_.push_back({Ref<Object>(&object), {}, due});
}

void World::requestDestroy(Component& component, double due) {
    if (component.destroying_ || due >= component.destroyDue_) return;
    component.destroyDue_ = due;
    destroyQueue_.push_back({{}, Ref<Component>(&component), due});
}

void World::flushDestroys(double now) {
    sweepUnloadingScenes();
    while (true) {
        // Requests come due in the order they were made; hooks may add more, which this loop takes too.
        auto firstDue =
            std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                  [&](const DestroyRequest& r) { return r.due > now + Clock::kTimeLeeway; });
        if (firstDue == destroyQueue_.end()) return;
        // Taken out of the queue before any hook runs, since hooks append to destroyQueue_ and
        // could reallocate it.
        std::vector<DestroyRequest> due(std::make_move_iterator(firstDue),
                                        std::make_move_iterator(destroyQueue_.end()));
        destroyQueue_.erase(firstDue, destroyQueue_.end());
        for (const DestroyRequest& r : due) process(r);
    }
}

void World::sweepUnloadingScenes() {
    for (auto& scene : scenes_) {
        if (!scene->unloading || scene->unloadSwept) continue;
        scene->unloadSwept = true;
        for (Transform* root : scene->roots) requestDestroy(root->object(), 0.0);
    }
}

void World::process(const DestroyRequest& r) {
    if (Object* object = r.object.get()) {
        // A later request for the same object may have moved its time earlier; that one frees it.
        if (!object->destroying_) destroyObjectNow(*object);
    } else if (Component* component = r.component.get()) {
        if (!component->destroying_ && !component->object().destroying_) destroyComponentNow(*component);
    }
}

void World::destroyObjectNow(Object& object) {
    std::vector<Object*> subtree;
    collectSubtree(object, subtree);
    // The whole subtree is flagged before the first hook, so attach, setParent and refreshActive
    // leave it alone and the collected list stays complete.
    for (Object* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    for (Object* o : subtree) {
        for (Component* c : componentsInOrder(*o)) runDestroyHooks(*c);
    }
    // Only the top is unlinked, from a parent or root list that lives on; links inside the subtree
    // vanish with it.
    unlink(object);
    // Children first, so no freed object is ever reached through a parent that is still alive.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) freeObject(**it);
}

void World::destroyComponentNow(Component& component) {
    component.destroying_ = true;
    // Hooks run while the component is still registered and attached; unregistering comes before
    // the erase, or the hook lists would keep a dangling pointer.
    runDestroyHooks(component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) unregisterBehaviour(*b);
    Object& owner = *component.object_;  // the erase frees the component
    auto& list = owner.components_;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }));
    noteStructureChange(*owner.transform_);
}

void World::runDestroyHooks(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    disableBehaviour(*b);
    // onDisable comes first if it is still owed, and a behaviour that never had onCreate gets no
    // onDestroy.
    if (b->created_) invoke(*b, "onDestroy", [](Behaviour& x) { x.onDestroy(); });
}

void World::freeObject(Object& object) {
    for (auto& c : object.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) unregisterBehaviour(*b);
    }
    std::size_t index = object.worldIndex_;
    std::unique_ptr<Object> doomed = std::move(objects_[index]);
    // The last object fills the gap, so nothing else has to shift: freeing index 1 of 5 puts the
    // object from slot 4 into slot 1 and renumbers it. doomed is destroyed at the end of the
    // function, when objects_ is consistent again.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

// Each pass queues the roots of the loaded scenes, then of the others, then the detached ones, and
// kNever makes even delayed requests due. closed_ is set only at the end, so destroy hooks can
// still create objects, which fall to the next pass; after 8 passes the rest is freed without
// hooks.
void World::destroyEverything() {
    // Destroy hooks may create objects; a few passes take those too.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses && !objects_.empty(); ++pass) {
        std::vector<SceneData*> order = loadedScenes();
        for (auto& scene : scenes_) {
            if (!scene->loaded) order.push_back(scene.get());
        }
        order.push_back(&detachedScene_);
        for (SceneData* scene : order) {
            for (Transform* root : scene->roots) requestDestroy(root->object(), 0.0);
        }
        flushDestroys(kNever);
    }
    if (!objects_.empty()) {
        log::error("teardown: " + std::to_string(objects_.size()) +
                   " objects kept being created by destroy hooks; freed without hooks");
        objects_.clear();
    }
    closed_ = true;
}

// ---- scenes ----

SceneData& World::addScene(std::string name) {
    auto scene = std::make_unique<SceneData>();
    scene->id = g_nextSceneId++;
    scene->name = std::move(name);
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

SceneData* World::scene(std::uint32_t id) {
    for (auto& scene : scenes_) {
        if (scene->id == id) return scene.get();
    }
    return nullptr;
}

std::vector<SceneData*> World::loadedScenes() const {
    std::vector<SceneData*> list;
    list.reserve(scenes_.size());
    for (const auto& scene : scenes_) {
        if (scene->loaded) list.push_back(scene.get());
    }
    return list;
}

std::vector<SceneData*> World::searchOrder() const {
    // The persistent scene, then loadedScenes(), in one allocation.
    std::vector<SceneData*> list;
    list.reserve(scenes_.size() + 1);
    list.push_back(scenes_.front().get());
    for (const auto& scene : scenes_) {
        if (scene->loaded) list.push_back(scene.get());
    }
    return list;
}

SceneData* World::sceneForNewObjects() {
    if (buildTarget_) return buildTarget_;
    if (firstScene_) return firstScene_;
    if (!warnedNoScene_) {
        log::warning("Object::create: no first scene is loaded; objects go into the persistent scene");
        warnedNoScene_ = true;
    }
    return &persistentScene();
}

void World::makeLive(SceneData& scene) {
    // Set before refreshing, because shouldBeActive reads it for roots. The copy and the check
    // below cover hooks that add, reparent or move roots meanwhile.
    scene.live = true;
    std::vector<Transform*> roots = scene.roots;
    for (Transform* root : roots) {
        if (!root->parent_ && root->object().scene_ == &scene) refreshActive(root->object());
    }
}

namespace {

// False from f ends the whole walk; an inactive object only prunes its branch, since nothing below
// it can be active.
bool visitActive(Object& object, const std::function<bool(Object&)>& f) {
    if (!object.activeInHierarchy()) return true;
    if (!f(object)) return false;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (!visitActive(t.child(i)->object(), f)) return false;
    }
    return true;
}

}  // namespace

// f must not add or remove roots: the scene's own list is walked, not a copy.
void World::visitActiveObjects(const std::function<bool(Object&)>& f) const {
    for (SceneData* scene : searchOrder()) {
        for (Transform* root : scene->roots) {
            if (!visitActive(root->object(), f)) return;
        }
    }
}

// ---- dispatch ----

void World::runFrameStartPhase() {
    // Raised before the starts, so a behaviour enabled last frame takes its frame hooks in this
    // one.
    ++frameStarts_;
    runStartPhase();
}

void World::runStartPhase() {
    if (awaitingStart_.empty()) return;
    std::vector<Ref<Behaviour>> batch;
    batch.swap(awaitingStart_);
    std::vector<Behaviour*> due;
    due.reserve(batch.size());
    for (const Ref<Behaviour>& ref : batch) {
        if (Behaviour* b = ref.get()) due.push_back(b);
    }
    std::stable_sort(due.begin(), due.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
        return a->sequence_ < b->sequence_;
    });
    // Behaviours enabled by these hooks wait for the next start phase. Nothing is freed inside this loop
    // (only flushes free), so the pointers stay valid; one disabled by an earlier onStart is skipped and
    // queued again by its next onEnable.
    for (Behaviour* b : due) {
        // Enabling, disabling and enabling again before a start phase queues a behaviour twice;
        // started_ makes the second entry do nothing.
        if (b->started_ || !b->enableDelivered_) continue;
        b->started_ = true;
        if (hasHook(b->hooks_, Hook::Start)) invoke(*b, "onStart", [](Behaviour& x) { x.onStart(); });
    }
}

bool World::takesFrameHooks(const Behaviour& b) const {
    return b.started_ && b.enableDelivered_ && b.framesFrom_ <= frameStarts_;
}

void World::runFrameHooks() {
    frameHooks_.forEach([this](Behaviour& b) {
        if (takesFrameHooks(b)) invoke(b, "onFrame", [](Behaviour& x) { x.onFrame(); });
    });
}

void World::runLateFrameHooks() {
    lateFrameHooks_.forEach([this](Behaviour& b) {
        if (takesFrameHooks(b)) invoke(b, "onLateFrame", [](Behaviour& x) { x.onLateFrame(); });
    });
}

void World::runPhysicsStepHooks() {
    physicsStepHooks_.forEach([](Behaviour& b) {
        // framesFrom_ is not consulted: a behaviour started within the current frame takes physics
        // steps at once, while its onFrame waits for the next frame.
        if (b.started_ && b.enableDelivered_) {
            invoke(b, "onPhysicsStep", [](Behaviour& x) { x.onPhysicsStep(); });
        }
    });
}

void World::sendApplicationQuit() {
    allBehaviours_.forEach([](Behaviour& b) {
        // enabled_ does not matter here: a disabled behaviour on an active object is told too, as
        // long as onCreate has run. Focus and pause use the same test.
        if (b.created_ && b.object().activeInHierarchy()) {
            invoke(b, "onApplicationQuit", [](Behaviour& x) { x.onApplicationQuit(); });
        }
    });
}

void World::sendApplicationFocus(bool focused) {
    allBehaviours_.forEach([focused](Behaviour& b) {
        if (b.created_ && b.object().activeInHierarchy()) {
            invoke(b, "onApplicationFocus", [focused](Behaviour& x) { x.onApplicationFocus(focused); });
        }
    });
}

void World::sendApplicationPause(bool paused) {
    allBehaviours_.forEach([paused](Behaviour& b) {
        if (b.created_ && b.object().activeInHierarchy()) {
            invoke(b, "onApplicationPause", [paused](Behaviour& x) { x.onApplicationPause(paused); });
        }
    });
}

// To be called from a catch handler, as currentExceptionText needs the exception in flight;
// typeid(b) gives the derived class's name.
void World::logHookFailure(const Behaviour& b, const char* hook) {
    log::exception(typeName(typeid(b)) + "." + hook + " on '" + b.object().name() +
                   "' threw: " + currentExceptionText());
}

}  // namespace platform::detail
