#pragma once
// Every object's pose and place in the hierarchy. The world pose is cached and recomputed lazily: a local
// change only marks the subtree dirty, so re-parenting hundreds of walkables a frame stays cheap.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace platform {

enum class Space { Self, World };

class Transform final : public Component {
public:
    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // keepWorldPose = false keeps the local pose instead. A parent in another scene moves this object (and
    // its subtree) into that scene. Null makes it a root of its current scene. Parenting under itself or a
    // descendant is refused with a warning.
    void setParent(Transform* parent, bool keepWorldPose = true);
    // Counts inactive children too, in sibling order.
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null (with a warning) outside 0..childCount()-1.
    Transform* child(int index) const;
    // A direct child by name, or a path "A/B/C" through the children; inactive ones included. Null if none.
    Transform* findChild(std::string_view nameOrPath) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    // Grows whenever the structure at or below this transform changes (see World::structureVersion): it
    // joins or leaves a parent or moves among its siblings, or so does one of its descendants, or one of
    // them gains or loses a component. A cache of one subtree's order (the UI's draw order of a canvas)
    // compares it, so grass or coins coming and going elsewhere leave that cache standing.
    std::uint64_t subtreeVersion() const { return subtreeVersion_; }

    // Among the parent's children, or among the scene's roots for a root.
    int siblingIndex() const;
    // Removes this transform, then inserts it at index clamped to 0..(number of siblings left).
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // --- pose ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    // Canonical read-back (see Quat::eulerAngles); writing stores a quaternion only.
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    void setLocalPositionAndRotation(Vec3 p, Quat q);

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The product of the local scales up the chain (exact while scaled axes are not rotated against each
    // other, which is all the game does).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 back() const { return -forward(); }
    Vec3 left() const { return -right(); }
    Vec3 down() const { return -up(); }
    // Points +Z at the point (no change when it is the current position).
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
    void translate(Vec3 offset, Space space = Space::Self);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Rotation only, no scale.
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    // Rotation and scale, no translation.
    Vec3 transformVector(Vec3 local) const;
    Vec3 inverseTransformVector(Vec3 world) const;
    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;

    // --- change tracking (physics sync, culling) ---
    // Grows whenever this transform's world pose may have changed (own or an ancestor's change).
    std::uint64_t changeCount() const { return changeCount_; }
    // Grows whenever any transform's world pose may have changed: a cheap "did anything move?" before a
    // walk over many transforms (the physics sync before each query).
    static std::uint64_t anyChangeCount();
    bool hasChanged() const { return hasChanged_; }
    void setHasChanged(bool changed) { hasChanged_ = changed; }

private:
    friend class Object;
    friend class detail::World;
    Transform() = default;

    void markWorldDirty();
    void updateWorld() const;
    // Local pose that gives this world pose under `parent` (null: the world).
    void setLocalFromWorld(const Transform* parent, Vec3 position, Quat rotation, Vec3 scale);
    std::vector<Transform*>& siblings() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t subtreeVersion_ = 0;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();

    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 lossyScale_ = Vec3::one();
    mutable Mat4 localToWorld_{};
    mutable Mat4 worldToLocal_{};

    std::uint64_t changeCount_ = 0;
    bool hasChanged_ = true;
};

}  // namespace platform
