/*
 * Keeps each object's local pose and derives its world pose from the parent chain on demand.
 * Setters write only the local fields and then mark the transform and its subtree dirty; the world
 * getters go through updateWorld(), which brings the ancestors up to date first. World-space
 * setters convert through the parent's pose into local values, so the local pose is what is stored
 * and the world values are a cache. Hierarchy edits either reorder the sibling list here or go to
 * the current World, which also handles scenes and activation.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/World.h"

namespace platform {
namespace {

// One total for all transforms: marking a transform with two descendants dirty adds 3.
std::uint64_t g_anyChangeCount = 0;

// A zero parent scale (a scale tween passing through 0) cannot be divided out: keep the wanted value.
float divideScale(float world, float parent) {
    return parent != 0.0f ? world / parent : world;
}

}  // namespace

// ---- hierarchy ----

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    detail::World::current()->setParent(*this, parent, keepWorldPose);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        log::warning("Transform::child: index " + std::to_string(index) + " is out of range on '" +
                     object().name() + "' (" + std::to_string(childCount()) + " children)");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Resolves one path segment per turn, taking the first child with that name in sibling order and
// never backtracking: if two children are called A and only the second holds B, "A/B" gives null.
// An empty segment also gives null, so "", "/A" and "A/" all fail.
Transform* Transform::findChild(std::string_view path) const {
    const Transform* at = this;
    while (true) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (name.empty()) return nullptr;
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [&](const Transform* c) { return c->object().name() == name; });
        if (it == at->children_.end()) return nullptr;
        if (slash == std::string_view::npos) return *it;
        at = *it;
        path.remove_prefix(slash + 1);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Starting at this transform itself lets World::setParent refuse both a self-parent and a cycle
// with one test.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : object().scene_->roots;
}

int Transform::siblingIndex() const {
    const auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = siblings();
    // The index counts the list without this transform, so the erase comes before the clamp: in A
    // B C D, moving A to 2 gives B C A D.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    detail::World::current()->noteStructureChange(*this);
}

void Transform::setAsLastSibling() {
    // With 4 siblings this passes 4, the erase leaves 3, and the clamp turns 4 into 3, which is
    // the end.
    setSiblingIndex(static_cast<int>(siblings().size()));
}

// ---- pose ----

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markWorldDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = Quat::normalize(q);
    markWorldDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markWorldDirty();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = Quat::normalize(q);
    markWorldDirty();
}

Vec3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    updateWorld();
    return lossyScale_;
}

void Transform::setPosition(Vec3 p) {
    // The parent's inverse matrix undoes its scale as well as its rotation and translation: under
    // an unrotated parent at x = 10 with scale 2, world x = 16 is stored as 3.
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().multiplyPoint3x4(p) : p;
    markWorldDirty();
}

void Transform::setRotation(Quat q) {
    q = Quat::normalize(q);
    localRotation_ = parent_ ? Quat::inverse(parent_->rotation()) * q : q;
    markWorldDirty();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    // Both from the parent's pose, which this does not move: one pass over the children, not two.
    q = Quat::normalize(q);
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().multiplyPoint3x4(p) : p;
    localRotation_ = parent_ ? Quat::inverse(parent_->rotation()) * q : q;
    markWorldDirty();
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 direction = worldPoint - position();
    // A squared length below 1e-12 is a distance under 1e-6, too short to give a direction.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat turn = Quat::euler(eulerDegrees);
    if (space == Space::Self) {
        // On the right the turn happens about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat turn = Quat::angleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    Quat turn = Quat::angleAxis(degrees, axis);
    Vec3 offset = position() - worldPoint;
    Quat turned = turn * rotation();
    setPosition(worldPoint + turn * offset);
    setRotation(turned);
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return localToWorldMatrix().multiplyPoint3x4(local);
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return worldToLocalMatrix().multiplyPoint3x4(world);
}
Vec3 Transform::transformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return Quat::inverse(rotation()) * world;
}
Vec3 Transform::transformVector(Vec3 local) const {
    return localToWorldMatrix().multiplyVector(local);
}
Vec3 Transform::inverseTransformVector(Vec3 world) const {
    return worldToLocalMatrix().multiplyVector(world);
}

const Mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return localToWorld_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    updateWorld();
    // The inverse has its own flag, so a moved transform pays for the inversion only when someone
    // asks for it.
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

// ---- caching ----

std::uint64_t Transform::anyChangeCount() {
    return g_anyChangeCount;
}

// Every descendant's world pose depends on this one, so the whole subtree is marked; the cost is the
// subtree's size, paid only by the transform that moved.
void Transform::markWorldDirty() {
    // No early exit when already dirty: changeCount_ has to grow in every descendant on each
    // change, even if nobody read the pose in between.
    worldDirty_ = true;
    inverseDirty_ = true;
    hasChanged_ = true;
    ++changeCount_;
    ++g_anyChangeCount;
    for (Transform* c : children_) c->markWorldDirty();
}

// A clean transform has clean ancestors, since marking covers the whole subtree and updating
// starts with the parent; that is why one flag test is enough here.
void Transform::updateWorld() const {
    if (!worldDirty_) return;
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->updateWorld();
        worldPosition_ = parent_->localToWorld_.multiplyPoint3x4(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = Vec3::scale(parent_->lossyScale_, localScale_);
        localToWorld_ = parent_->localToWorld_ * local;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
        localToWorld_ = local;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

// Reads only the new parent's pose, so the caller must take this transform's world values before
// relinking it, as World::setParent does. A world scale of 6 under a parent scale of 2 is stored
// as 3; under 0 it stays 6.
void Transform::setLocalFromWorld(const Transform* parent, Vec3 position, Quat rotation, Vec3 scale) {
    if (parent) {
        Vec3 parentScale = parent->lossyScale();
        localPosition_ = parent->worldToLocalMatrix().multiplyPoint3x4(position);
        localRotation_ = Quat::normalize(Quat::inverse(parent->rotation()) * rotation);
        localScale_ = {divideScale(scale.x, parentScale.x), divideScale(scale.y, parentScale.y),
                       divideScale(scale.z, parentScale.z)};
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
    }
    markWorldDirty();
}

}  // namespace platform
