#pragma once
// Settings for a whole UI subtree: its alpha multiplies into every graphic below (groups nest, each
// multiplying), `interactable` off disables every control below, `blocksRaycasts` off lets the pointer
// pass through every graphic below. A group that ignores its parents' groups starts the chain afresh.
// A disabled group, or one on an inactive object, counts for nothing.

#include "platform/object/Object.h"

namespace platform::ui {

namespace detail {
struct UiTypes;
}

class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; a non-finite alpha is refused with a warning.
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the groups on `object` and above it say for it.
    static float alphaAt(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksRaycastsAt(const Object& object);

private:
    friend struct detail::UiTypes;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform::ui
